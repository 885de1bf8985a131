/*
 * Stores a sheet as its named record followed by its style, and finds sheets by id to read or
 * replace that style.
 */
#include "model/styles/tbStyleSheetList.h"

void tbStyleSheet::ToStream(VStream* stream) const
{
    tbNamedRecord::ToStream(stream);
    // No version word precedes the style, so FromStream must pass false too.
    fStyle.ToStream(stream, false);
}

void tbStyleSheet::FromStream(VStream* stream)
{
    tbNamedRecord::FromStream(stream);
    fStyle.FromStream(stream, false);
}

void tbStyleSheetList::SetStyleSheetStyle(uint16_t id, const tbStyle& style)
{
    if (tbStyleSheet* sheet = FindRecord(id))
        sheet->SetStyle(style);
}

bool tbStyleSheetList::GetStyleSheetStyle(uint16_t id, tbStyle& style) const
{
    const tbStyleSheet* sheet = FindRecord(id);
    if (sheet)
        style = sheet->GetStyle();
    return sheet;
}
