// File kinds and file dialogs.
//
//   [[file_kinds]]   'FMAP'   rows = [{ kind, type (the kind), extension (none), template (false) }]
//   [[open_dialog]]  'FGET'   message, default (1), by_extension (false), entries = [{ name, kind, types }]
//   [[save_dialog]]  'FPUT'   the same, with entries = [{ name, kind, creator }]

#include "tools/rescomp/Output.h"

namespace rescomp {

namespace {

constexpr uint8_t kTemplateFlag = 0x80;
constexpr uint8_t kByExtensionFlag = 0x40;
constexpr int16_t kAnyPosition = -1;
constexpr size_t kNameWidth = 32;
constexpr size_t kExtensionWidth = 4;

// A missing key gives an empty text. The maximum itself is still allowed.
std::string TextWithin(const Entry& entry, std::string_view key, size_t maximum)
{
    const std::string text = entry.Text(key, "");
    if (text.size() > maximum)
        entry.Fail(std::string(key) + " has more than " + std::to_string(maximum) + " characters");
    return text;
}

void WriteName(ByteWriter& bytes, const Entry& entry, std::string_view key)
{
    // One of the 32 bytes holds the length, which leaves 31 for characters.
    bytes.PString(TextWithin(entry, key, kNameWidth - 1), kNameWidth);
}

// The part that both dialogs share. It ends with the number of entries, so the caller must append
// exactly that many, straight after it.
ByteWriter DialogHeader(const Entry& dialog)
{
    ByteWriter bytes;
    bytes.U8(dialog.Flag("by_extension") ? kByExtensionFlag : 0).U8(0).I16(kAnyPosition).I16(kAnyPosition);
    WriteName(bytes, dialog, "message");
    bytes.I16(dialog.Int("default", 1)).I16(dialog.List("entries").size());
    return bytes;
}

const Encoder kFileKinds("file_kinds", [](const Entry& map, Output& out) {
    ByteWriter bytes;
    bytes.I16(map.List("rows").size());
    for (const Entry& row : map.List("rows")) {
        const std::string extension = TextWithin(row, "extension", kExtensionWidth);
        // A row without `type` repeats its kind here.
        bytes.U32(row.Code("kind")).U32(row.Code(row.Has("type") ? "type" : "kind"));
        // The extension has no length byte, only zeros up to four bytes: "txt" is followed by one.
        // TextWithin has already refused longer ones, so the subtraction can't wrap round.
        bytes.Text(extension).Zeros(kExtensionWidth - extension.size());
        // The flag byte is followed by a zero byte, as in DialogHeader.
        bytes.U8(row.Flag("template") ? kTemplateFlag : 0).U8(0);
    }
    out.Add(FourCC("FMAP"), map, bytes);
});

// Each entry carries the count of its own types, so entries differ in length and an entry's
// position depends on those before it.
const Encoder kOpenDialogs("open_dialog", [](const Entry& dialog, Output& out) {
    ByteWriter bytes = DialogHeader(dialog);
    for (const Entry& entry : dialog.List("entries")) {
        WriteName(bytes, entry, "name");
        bytes.U32(entry.Code("kind")).I16(entry.List("types").size());
        for (const Entry& type : entry.List("types"))
            bytes.U32(type.Code());
    }
    out.Add(FourCC("FGET"), dialog, bytes);
});

const Encoder kSaveDialogs("save_dialog", [](const Entry& dialog, Output& out) {
    // Fills the first of an entry's three codes, ahead of the kind and creator from the source.
    // Unlike those of an open dialog, these entries have no list of types and so no count.
    constexpr OSType kReportTheSavedKind = 0;
    ByteWriter bytes = DialogHeader(dialog);
    for (const Entry& entry : dialog.List("entries")) {
        WriteName(bytes, entry, "name");
        bytes.U32(kReportTheSavedKind).U32(entry.Code("kind")).U32(entry.Code("creator"));
    }
    out.Add(FourCC("FPUT"), dialog, bytes);
});

} // namespace

} // namespace rescomp
