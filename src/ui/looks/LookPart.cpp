#include "ui/looks/LookPart.h"

#include "graphics/look/VLookHandler.h"
#include "graphics/pictures/VIcon.h"

using enum PaintStatus;

void LookPart::ResetBrushes() const
{
    painter.SetFillStdPattern(PatternStyle::kSolid);
    painter.SetLineStdPattern(PatternStyle::kSolid);
    painter.SetLineWidth(1);
    painter.SetDrawingTransferMode(TransferMode::kCopy);
}

void LookPart::PaintAs(PaintMethod other, const LookBox& where) const
{
    look.Paint(&painter, other, status, where.x, where.y, where.w, where.h, title, nullptr);
}

bool LookPart::IsMarkOn() const
{
    return status == kOn || status == kPressedOn || status == kDisabledOn;
}

bool LookPart::IsMarkMixed() const
{
    return status == kMixed || status == kPressedMixed || status == kDisabledMixed;
}

bool LookPart::IsMarkPressed() const
{
    return status == kPressed || status == kPressedOn || status == kPressedMixed;
}

bool LookPart::IsMarkDisabled() const
{
    return status == kDisabled || status == kDisabledOn || status == kDisabledMixed;
}

bool LookPart::IsRaised() const
{
    return !IsFlat()
           && (status == kNormal || status == kMixed || status == kHot || status == kHotMixed || status == kDisabled
               || status == kPressedMixed);
}

bool LookPart::IsSunken() const
{
    return status == kOn || status == kHotOn || status == kPressedOn || status == kPressed;
}

bool LookPart::IsFlat() const
{
    return method == PaintMethod::kToolButton && (status == kNormal || status == kDisabled);
}

void LookPart::SetFill(StdColor color) const
{
    painter.SetFillColor(look.GetStdColor(color));
}

void LookPart::SetLine(StdColor color) const
{
    painter.SetLineColor(look.GetStdColor(color));
}

void LookPart::Fill(StdColor color, const LookBox& where) const
{
    SetFill(color);
    painter.FillVRect(where.x, where.y, where.w, where.h);
}

void LookPart::Dither(StdColor color, StdColor back, const LookBox& where) const
{
    painter.SetEraseColor(look.GetStdColor(back));
    painter.SetFillStdPattern(PatternStyle::kGray);
    Fill(color, where);
    painter.SetFillStdPattern(PatternStyle::kSolid);
}

void LookPart::Frame(StdColor color, const LookBox& where) const
{
    SetLine(color);
    painter.FrameVRect(where.x, where.y, where.w, where.h);
}

void LookPart::FillAndFrame(StdColor fill, StdColor frame, const LookBox& where) const
{
    SetFill(fill);
    SetLine(frame);
    painter.DrawVRect(where.x, where.y, where.w, where.h);
}

void LookPart::Lines(StdColor color, std::initializer_list<std::array<int32_t, 4>> lines) const
{
    SetLine(color);
    for (const auto& [x1, y1, x2, y2] : lines)
        painter.DrawVLine(x1, y1, x2, y2);
}

void LookPart::TopLeft(StdColor color, const LookBox& where) const
{
    SetLine(color);
    painter.DrawVCornerRel(where.x, where.Bottom() - 1, 0, 1 - where.h, where.w - 1, 0);
}

void LookPart::BottomRight(StdColor color, const LookBox& where) const
{
    SetLine(color);
    painter.DrawVCornerRel(where.x, where.Bottom() - 1, where.w - 1, 0, 0, 1 - where.h);
}

void LookPart::DefaultBox() const
{
    FillAndFrame(StdColor::kWhite, StdColor::kBlack, box);
}

void LookPart::Title(StdColor color, AlignStyle align, const LookBox& where) const
{
    if (!title)
        return;
    painter.SetTextColor(look.GetStdColor(color));
    painter.DrawTextBox(*title, align, AlignStyle::kCenter, where.x, where.y, where.w, where.h);
}

void LookPart::EmbossedTitle(AlignStyle align, const LookBox& where, const LookBox& light) const
{
    Title(StdColor::kLightEdge, align, light);
    Title(StdColor::kDisabledText, align, where);
}

void LookPart::FieldTitle(const LookBox& where) const
{
    if (!title)
        return;
    const StdColor color = IsDisabled() ? StdColor::kDisabledText : IfPressed(StdColor::kSelectedText, StdColor::kText);
    painter.SetTextColor(look.GetStdColor(color));
    // A box that shortens its text centres it by itself.
    painter.DrawTextBox(*title, AlignStyle::kLeft, AlignStyle::kTop, where.x, where.y, where.w, where.h, true);
}

void LookPart::ButtonTitle(const LookBox& where) const
{
    if (IsDisabled())
        EmbossedTitle(AlignStyle::kCenter, where);
    else
        Title(status == kMixed ? StdColor::kDisabledText : StdColor::kText, AlignStyle::kCenter,
              where.Moved(status == kOn || IsPressed()));
}

void LookPart::MarkTitle(int32_t indent) const
{
    if (!title)
        return;
    painter.SetStdFont(StdFont::kButton);
    if (IsDisabled())
        EmbossedTitle(AlignStyle::kLeft, box.WithoutLeft(indent));
    else
        Title(StdColor::kText, AlignStyle::kLeft, box.WithoutLeft(indent));
}

void LookPart::Arrow(VIcon& icon, int32_t x, int32_t y) const
{
    icon.SetPos(x, y);
    if (IsDisabled())
        painter.DrawVIconShadow(icon);
    else if (status == kNormal || IsPressed())
        painter.DrawVIcon(icon);
}

void LookPart::DropDownArrow(VIcon& icon) const
{
    const LookBox where = box.Moved(IsPressed());
    Arrow(icon, where.x + (box.w - icon.GetWidth()) / 2, where.y + (box.h - icon.GetHeight()) / 2);
}
