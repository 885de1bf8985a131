// The members of VString and VArrayString that read string lists.

#include "core/values/VArrayString.h"
#include "system/resources/VResourceFile.h"

void VString::FromStrListResource(VResourceFile& file, int16_t listID, int32_t index, VString* listName)
{
    // A list name, when given, overrides `listID` with whatever ID the file finds for it.
    if (listName)
        listID = file.GetResourceID(kStringListResource, *listName);
    ClearString();
    SetNull(false);
    // A negative index reads item 0. No list, or an index above 32767, leaves the string empty but
    // not null.
    if (listID != kNoResourceID && index <= INT16_MAX)
        file.GetString(*this, listID, static_cast<int16_t>(std::max(index, 0)));
}

void VString::AppendStrListResource(VResourceFile& file, int16_t listID, int32_t index, VString* listName)
{
    // Reading into a temporary item is needed because FromStrListResource clears its target, which
    // would lose the text already here.
    VStr<255> item;
    item.FromStrListResource(file, listID, index, listName);
    AppendVString(item);
}

void VArrayString::FromStrListResource(VResourceFile& file, int16_t listID)
{
    file.FillStringList(listID, *this);
}

void VArrayString::AppendStrListResource(VResourceFile& file, int16_t listID)
{
    file.AppendStringList(listID, *this);
}
