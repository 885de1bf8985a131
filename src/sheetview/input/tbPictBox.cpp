#include "sheetview/input/tbPictBox.h"

#include "graphics/images/VPictData.h"
#include "graphics/painters/VPainter.h"
#include "graphics/pictures/VPicture.h"
#include "model/tbTabulon.h"
#include "system/clipboard/VClipScrap.h"
#include "system/services/VSystem.h"
#include "text/editor/EditStatus.h"
#include "ui/events/VKeySwitch.h"

namespace {

constexpr OSType kPictureKind = FourCC("PICT");

} // namespace

tbPictBox::tbPictBox(VView* parent, tbTabulon& view)
    : VFrame(parent)
    , fView(view)
    , fBlinkTime(VSystem::GetCurrentTicks())
{
    SetFocusable(true);
}

tbPictBox::~tbPictBox() = default;

void tbPictBox::DoDispose()
{
    fView.ForgetInputBox(this);
    VFrame::DoDispose();
}

void tbPictBox::SetSize(int32_t width, int32_t height, RedrawMode mode)
{
    VFrame::SetSize(width - 1, height - 1, mode);
}

void tbPictBox::DoPaint(VPainter* painter)
{
    painter->SetEraseStdColor(StdColor::kWhite);
    painter->EraseVRect(0, 0, fWidth, fHeight);
    if (!fPicture || fEmpty)
        return;
    VPicture picture(*fPicture);
    picture.SetCoords(0, 0, fWidth, fHeight);
    painter->SaveClip();
    painter->ClipVRectInClip({0, 0, fWidth, fHeight});
    painter->DrawVPicture(picture);
    painter->RestoreClip();
    fMarksShown = false;
}

KeyResult tbPictBox::DoKey(VKeySwitch& key)
{
    const TBArrowKeys mode = fView.GetInputAK();
    switch (key.GetKeyCode()) {
    case kKeyTab:
    case kKeyReturn:
    case kKeyEnter: return KeyResult::kNotHandled;
    case kKeyLeft:
    case kKeyRight:
        return mode == TBArrowKeys::kLeftRight || mode == TBArrowKeys::kAll ? KeyResult::kHandled
                                                                            : KeyResult::kNotHandled;
    case kKeyUp:
    case kKeyDown:
        return mode == TBArrowKeys::kUpDown || mode == TBArrowKeys::kAll ? KeyResult::kHandled : KeyResult::kNotHandled;
    case kKeyBackspace:
    case kKeyForwardDelete: return KeyResult::kHandled;
    default: return key.GetCtrlKey() ? KeyResult::kNotHandled : KeyResult::kHandled;
    }
}

void tbPictBox::MakeEmpty()
{
    fPicture = std::make_unique<VPictData>();
    fEmpty = true;
    fChanged = true;
}

bool tbPictBox::DoCommand(VObject* sender, int32_t command, intptr_t parameter)
{
    switch (command) {
    case kUndoCommand:
    case kRedoCommand: return true;
    case kCutCommand:
        gScrap->EmptyData();
        if (fPicture && !fEmpty)
            gScrap->PutImage(*fPicture);
        MakeEmpty();
        Redraw(RedrawMode::kInvalidate);
        return true;
    case kCopyCommand:
        gScrap->EmptyData();
        if (fPicture && !fEmpty)
            gScrap->PutImage(*fPicture);
        return true;
    case kPasteCommand:
        if (auto image = gScrap->GetImage()) {
            fPicture = std::move(image);
            fEmpty = false;
            fChanged = true;
            Redraw(RedrawMode::kInvalidate);
        }
        return true;
    case kClearCommand:
        MakeEmpty();
        Redraw(RedrawMode::kInvalidate);
        return true;
    // The picture is all there is to select. Passed up, the command would reach the view, which gives every edit
    // command to the open editor, and so come back here without end.
    case kSelectAllCommand: return true;
    default: return VFrame::DoCommand(sender, command, parameter);
    }
}

bool tbPictBox::CanPaste(OSType kind) const
{
    return kind == kPictureKind;
}

int32_t tbPictBox::GetEditCommandsStatus() const
{
    if (!fPicture || fEmpty)
        return kCanPaste;
    return kCanCut | kCanCopy | kCanPaste | kCanClear;
}

std::unique_ptr<VValue> tbPictBox::GetInput()
{
    if (!fChanged || !fPicture)
        return nullptr;
    return fPicture->CloneImage();
}

void tbPictBox::SetValue(tbTabulon&, const tbStyle&, const VValue& value)
{
    fPicture = static_cast<const VImageData&>(value).CloneImage();
    fEmpty = false;
}

void tbPictBox::DoIdleChildren(bool flag)
{
    if (flag ? fMarksShown : VSystem::GetCurrentTicks() - fBlinkTime > VSystem::GetCaretTicks())
        ToggleMarks();
}

/// Eight short strokes at the corners, drawn in xor: a second time takes them away.
void tbPictBox::ToggleMarks()
{
    fBlinkTime = VSystem::GetCurrentTicks();
    fMarksShown = !fMarksShown;
    const StPainter painter(*this);
    if (!painter)
        return;
    const TransferMode old = painter->SetDrawingTransferMode(TransferMode::kXor);
    painter->SetLineStdColor(StdColor::kBlack);
    painter->SetLineWidth(2);
    const int32_t w = fWidth;
    const int32_t h = fHeight;
    painter->DrawVLine(0, 1, 5, 1);
    painter->DrawVLine(w - 5, 1, w, 1);
    painter->DrawVLine(0, h - 1, 5, h - 1);
    painter->DrawVLine(w - 5, h - 1, w, h - 1);
    painter->DrawVLine(1, 2, 1, 5);
    painter->DrawVLine(1, h - 5, 1, h - 3);
    painter->DrawVLine(w - 1, 2, w - 1, 5);
    painter->DrawVLine(w - 1, h - 5, w - 1, h - 3);
    painter->SetLineWidth(1);
    painter->SetDrawingTransferMode(old);
}
