/*
 * Paints a command's string as static text on a sunken panel, cutting it at tabs and starting the
 * pieces a fixed distance apart; that distance comes from the control record or, in a clone, from
 * the source.
 */
#include "ui/controls/VTextBox.h"

#include "ui/controls/ControlRecord.h"
#include "ui/controls/ControlSizes.h"

namespace {

constexpr size_t kColumnWidthOffset = 22;
constexpr int32_t kLeftMargin = 5;
constexpr int32_t kBelowBaseline = 3;

} // namespace

VTextBox::VTextBox(VView* parent, VPainter*, VResourceFile* file, int16_t id, int32_t command)
    : VControl(parent, command)
{
    fID = id;
    const ControlRecord record(file, kTextBoxRecord, id);
    if (!TakeRecord(record, command, kDefaultControlWidth, kDefaultControlHeight))
        return;
    fColumnWidth = record.Short(kColumnWidthOffset);
    PlaceAsRecorded(record);
}

VFrame* VTextBox::Clone(VView* parent, VPainter* painter)
{
    auto* clone = new VTextBox(parent, painter, nullptr, 0);
    clone->fColumnWidth = fColumnWidth;
    return CopyInto(clone, painter);
}

void VTextBox::DoPaint(VPainter* painter)
{
    StandardPaint(painter, PaintMethod::kPanel, PaintStatus::kNormal);
    StandardPaint(painter, PaintMethod::kSunkenBorder, PaintStatus::kNormal);
    if (!fCommand)
        return;
    VText text;
    fCommand->GetString(text);
    painter->SetTextStdColor(fEnabled ? StdColor::kText : StdColor::kDisabledText);
    painter->SetStdFont(StdFont::kSmallMenu);

    double x = kLeftMargin;
    // The step is the same whatever a piece measures. With a column width of 60, "a", a tab and
    // "bc" put "a" at 5 and "bc" at 65.
    for (std::u16string_view rest = text.View(); !rest.empty(); x += fColumnWidth) {
        const std::u16string_view column = rest.substr(0, rest.find(u'\t'));
        painter->SetTextPos(x, fHeight - kBelowBaseline);
        painter->DrawText(VText(column));
        // A piece is removed together with its tab. The last piece has none, so the minimum keeps
        // the removal within the text: for "bc" it takes 2, not 3.
        rest.remove_prefix(std::min(column.size() + 1, rest.size()));
    }
}
