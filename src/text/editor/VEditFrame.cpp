#include "text/editor/VEditFrame.h"

#include "graphics/painters/VPainter.h"
#include "platform/textedit/ClassicText.h"
#include "ui/events/StPortSetter.h"

VEditFrame::VEditFrame(VView* parent, const VRect* rect)
    : VFrame(parent, rect)
    , fText(std::make_unique<platform::ClassicText>(platform::Box{}, platform::CharStyle{}, true))
{
    // The engine calls it from its own frames, which nothing may unwind through: a repaint that can't be asked for
    // leaves the screen as it was until the next.
    fText->SetRedrawHandler([this]() noexcept {
        try {
            Redraw(RedrawMode::kLater);
        } catch (...) {
        }
    });
}

VEditFrame::~VEditFrame() = default;

void VEditFrame::FromUnfilteredString(const VString& text)
{
    fText->ReplaceBytes(platform::kWholeText, text.ToBytes());
    fText->Select(0, 0);
}

void VEditFrame::ToUnfilteredString(VString& text) const
{
    text.FromMacBytes(fText->GetBytes());
}

void VEditFrame::Select(int32_t start, int32_t end)
{
    if (fFocused && VFrame::IsVisible())
        fText->Select(start, end);
}

void VEditFrame::DoPaint(VPainter* painter)
{
    painter->SetEraseStdColor(StdColor::kContentBack);
    painter->EraseVRect(0, 0, fWidth, fHeight);
    const StPortSetter port(painter->GetPort());
    fText->SetFrame(platform::ToBox(painter->ToPortRect(0, 0, fWidth, fHeight)));
    fText->SetActive(fFocused);
    fText->Draw();
}
