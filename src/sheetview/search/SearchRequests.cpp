/*
 * Decides whether a cell's text or style matches a search, and builds the style that a replacement
 * leaves behind. Style matching and style replacement share one helper, which lays the flagged
 * parts of one style over a copy of another. A match means that this changes nothing; a
 * replacement is needed when it changes something.
 */
#include "sheetview/search/SearchRequests.h"

namespace {

tbStyle WithPartsOf(tbStyle style, const tbStyle& source, const tbSearchStyleFlags& parts)
{
    // `font`, like `format` below, refers into the by-value copy, so the caller's style stays as
    // it was.
    tbFont& font = style.GetFont();
    if (parts.fFont)
        font.SetFontID(source.GetFont().GetFontID());
    if (parts.fSize)
        font.SetSize(source.GetFont().GetSize());
    if (parts.fFace)
        font.SetFace(source.GetFont().GetFace());

    for (const bool even : {true, false}) {
        if (even ? parts.fEvenTextColor : parts.fOddTextColor)
            font.GetNormalColor().SetColor(source.GetFont().GetNormalColor().GetColor(even), even);
        if (even ? parts.fEvenBackColor : parts.fOddBackColor)
            style.GetBackColor().SetColor(source.GetBackColor().GetColor(even), even);
    }

    tbFormat& format = style.GetFormat();
    if (parts.fNumericFormat)
        format.SetNumericFormat(source.GetFormat().GetNumericFormat());
    if (parts.fStringFormat)
        format.SetStringFormat(source.GetFormat().GetStringFormat());
    if (parts.fDateTimeFormat)
        format.SetDateTimeFormat(source.GetFormat().GetDateTimeFormat());
    if (parts.fBooleanFormat)
        format.SetBooleanFormat(source.GetFormat().GetBooleanFormat());
    if (parts.fPictureFormat)
        format.SetPictureFormat(source.GetFormat().GetPictureFormat());
    return style;
}

} // namespace

tbSearchText::tbSearchText(const VString& find, tbSearchTextFlags flags)
    : fFlags(flags)
{
    fFind += find;
}

void tbSearchText::CompleteFormula()
{
    // Positions count from 1. A second call adds nothing, as the "=" is then there: "A1+B1"
    // becomes "=A1+B1" and stays so.
    if (IsFormulas() && !IsContains() && GetFindString()[1] != u'=')
        fFind.Insert(u'=', 1);
}

bool tbSearchText::Matches(const VString& text) const
{
    return IsContains() ? text.Contains(fFind) : text == GetFindString();
}

tbReplaceText::tbReplaceText(const VString& find, const VString& replacement, tbSearchTextFlags flags)
    : tbSearchText(find, flags)
{
    fReplacement += replacement;
}

bool tbSearchStyle::Matches(const tbStyle& style, bool evenRow) const
{
    tbSearchStyleFlags parts = fFlags;
    (evenRow ? parts.fOddTextColor : parts.fEvenTextColor) = false;
    (evenRow ? parts.fOddBackColor : parts.fEvenBackColor) = false;
    // With only odd-row colours flagged, an even row has nothing left to compare, and the
    // comparison below would match every such cell.
    if (parts != fFlags && parts == tbSearchStyleFlags{.fActive = fFlags.fActive})
        return false;
    // Only what the search sets is compared: a part or a face attribute that it leaves unset takes the cell's.
    tbStyle sought = fStyle;
    sought.Merge(style);
    return WithPartsOf(style, sought, parts) == style;
}

bool tbReplaceStyle::GetReplaceStyle(const tbStyle& style, tbStyle& changed) const
{
    // No row is given, so flagged colours of both parities are taken over, unlike in `Matches`.
    // `changed` is written even when the answer is false.
    changed = WithPartsOf(style, fReplacement, fFlags);
    return changed != style;
}
