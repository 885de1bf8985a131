// [[strings]], [[string]] and [[data]], as resources/README.md shows them.

#include "tools/rescomp/Output.h"

#include <cstdlib>

namespace rescomp {

namespace {

// Items may be a table keyed by item number or an array numbered from 1. Nothing is added as a
// resource here: Output::Finish does that, so tables with the same id merge into one list.
// Declaring the list first makes an empty one count too.
void EncodeStringList(const Entry& entry, Output& out)
{
    const int64_t id = entry.Int("id");
    out.DeclareStringList(id, entry.Text("name", ""), entry);
    const Entry items = entry["items"];
    if (items.IsTable()) {
        // A key that doesn't start with a number becomes 0, which SetString refuses.
        for (const auto& [number, item] : items.Members())
            out.SetString(id, std::atoi(number.c_str()), item.Text(), item);
        return;
    }
    int64_t number = 0;
    for (const Entry& item : items.List())
        out.SetString(id, ++number, item.Text(), item);
}

void EncodeString(const Entry& entry, Output& out)
{
    out.Add(FourCC("STR "), entry, ByteWriter().PString(entry.Text("text")));
}

void WriteHex(const Entry& field, ByteWriter& data)
{
    std::string digits = field.Utf8();
    std::erase_if(digits, [](char character) { return character == ' ' || character == '\n'; });
    // Checked before conversion so that std::stoi always gets two real digits. "0A ff" becomes the
    // bytes 0x0A and 0xFF.
    if (digits.size() % 2 != 0 || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        field.Fail("pairs of hexadecimal digits are expected");
    for (size_t at = 0; at < digits.size(); at += 2)
        data.U8(uint8_t(std::stoi(digits.substr(at, 2), nullptr, 16)));
}

// Values are written in the order of the tests below, not in the order of the source: { word = 1,
// byte = 2 } puts the byte first. Another order needs separate fields.
void WriteField(const Entry& field, ByteWriter& data)
{
    if (!field.IsTable())
        field.Fail("a field is a table such as { word = 1 }");
    for (const Entry& value : field.List("byte"))
        data.U8(uint8_t(value.Int()));
    // The casts keep the low bits, so -1 is written as 0xFFFF.
    for (const Entry& value : field.List("word"))
        data.U16(uint16_t(value.Int()));
    for (const Entry& value : field.List("long"))
        data.U32(uint32_t(value.Int()));
    for (const Entry& value : field.List("code"))
        data.U32(value.Code());
    for (const Entry& value : field.List("text"))
        data.Text(value.Text());
    // One `width` applies to every string of the field.
    for (const Entry& value : field.List("pstring"))
        field.Has("width") ? data.PString(value.Text(), field.Int("width")) : data.PString(value.Text());
    for (const Entry& value : field.List("hex"))
        WriteHex(value, data);
    data.Zeros(field.Int("zeros", 0));
}

void EncodeData(const Entry& entry, Output& out)
{
    ByteWriter data;
    for (const Entry& field : entry.List("fields"))
        WriteField(field, data);
    out.Add(entry.Code("type"), entry, data);
}

const Encoder kStringLists("strings", EncodeStringList);
const Encoder kStrings("string", EncodeString);
const Encoder kData("data", EncodeData);

} // namespace

} // namespace rescomp
