/*
 * Ties an area to the table field that can keep its document, and checks the header of stored
 * properties. Init starts out unlinked and sets the link just when the named field has a kind that
 * the manager can save in.
 */
#include "host/areas/VPlugInDocMgr.h"

#include "host/VEngine.h"
#include "platform/base/BigEndian.h"

namespace {

/// The last field of that name, or 0.
int16_t FindField(int16_t table, const VString& wanted)
{
    VText name;
    int16_t field = gEngine->CountFields(table);
    for (; field > 0; --field) {
        gEngine->GetFieldName(name, table, field);
        if (name.CompareTo(wanted) == 0)
            break;
    }
    return field;
}

} // namespace

void VPlugInDocMgr::Init(int16_t table, const VString& variableName, bool interprocess)
{
    fTable = table;
    fField = 0;
    fLinked = false;
    if (table <= 0 || interprocess || !(CanSaveInPictField() || CanSaveInBlobField()))
        return;

    VText fieldName;
    fieldName.AppendVString(variableName);
    fieldName.AppendUniChar(u'_');
    fField = FindField(table, fieldName);
    if (fField <= 0)
        return;
    const TypeKind kind = gEngine->GetFieldKind(table, fField);
    fLinked =
        (kind == TypeKind::kPictureField && CanSaveInPictField()) || (kind == TypeKind::kBlob && CanSaveInBlobField());
}

bool VPlugInDocMgr::AcceptsProperties(const char* data, int32_t size)
{
    return IsPropertiesHeaderKnown(data, size, GetSignature(), GetCurrentVersion());
}

bool IsPropertiesHeaderKnown(const char* data, int32_t size, OSType signature, int32_t currentVersion)
{
    if (!data || size < VPlugInDocMgr::kPropertiesHeaderSize)
        return false;
    ByteReader reader(data, static_cast<size_t>(size));
    const OSType stored = reader.U32();
    const int32_t version = reader.I32();
    // With current version 3, a stored version 2 passes and 4 fails. In the other byte order the
    // signature and the version are both swapped before the same test, so a mixed header doesn't
    // match.
    return (stored == signature && version <= currentVersion)
           || (ByteSwapped(stored) == signature && ByteSwapped(version) <= currentVersion);
}
