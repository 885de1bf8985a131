/*
 * Opens a control's resource only when both a file and an id are given, and reads each field
 * through a fresh reader, so the fields can be asked for in any order.
 */
#include "ui/controls/ControlRecord.h"

ControlRecord::ControlRecord(VResourceFile* file, OSType kind, int16_t id)
    : fFile(file)
{
    if (file && id != 0)
        fData.emplace(*file, kind, id);
}

ByteReader ControlRecord::At(size_t offset) const
{
    ByteReader reader = fData ? fData->Reader() : ByteReader();
    reader.Skip(offset);
    return reader;
}

std::string_view ControlRecord::Characters(size_t offset, size_t fieldSize) const
{
    ByteReader reader = At(offset);
    // A record that ends within the field shortens it: with 10 bytes left, a size of 32 becomes
    // 10.
    return reader.PString(std::min(fieldSize, reader.Remaining()));
}

VText ControlRecord::Text(size_t offset, size_t fieldSize) const
{
    VText text;
    if (*this)
        fFile->MakeString(text, Characters(offset, fieldSize));
    return text;
}
