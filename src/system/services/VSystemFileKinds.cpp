// The map between the toolbox's file kinds, file types and extensions.

#include "core/intl/VIntlMgr.h"
#include "core/values/VArrayNumbers.h"
#include "system/resources/VResourceFile.h"
#include "system/services/VSystem.h"

namespace {

constexpr OSType kFileKindsResource = FourCC("FMAP");
constexpr uint8_t kTemplateFlag = 0x80;
constexpr char16_t kTemporaryKindMark = 0x08;
constexpr size_t kCodeLength = 4;
constexpr size_t kMaxExtensionLength = 5;

/// The first four characters, padded with zeros.
OSType PackCode(std::u16string_view text)
{
    OSType code = 0;
    for (size_t index = 0; index < kCodeLength; ++index) {
        const char16_t character = index < text.size() ? text[index] : 0;
        // Text shorter than four characters is filled up with zero bytes, so "TXT" gives
        // 0x54585400. A character above 0xFF doesn't fit a byte and becomes a question mark.
        code = code << 8 | (character <= UINT8_MAX ? character : u'?');
    }
    return code;
}

std::u16string UnpackCode(OSType code)
{
    std::u16string text;
    // Takes the highest byte first and yields four characters every time, zero bytes included.
    for (int shift = 24; shift >= 0; shift -= 8)
        text += static_cast<char16_t>(code >> shift & 0xFF);
    return text;
}

bool IsDigitOrCapital(char16_t character)
{
    return (character >= u'0' && character <= u'9') || (character >= u'A' && character <= u'Z');
}

} // namespace

void VSystem::BuildKindList()
{
    // This also drops the temporary kinds, so their codes are no longer valid after a rebuild.
    fFileKinds.clear();
    const auto ids = gResFile ? gResFile->GetResourceListIDs(kFileKindsResource) : nullptr;
    for (const int16_t id : ids ? ids->Items() : std::span<int16_t>()) {
        const ResourceData map(*gResFile, kFileKindsResource, id);
        ByteReader reader = map.Reader();
        // A map is a 16-bit count followed by rows of 14 bytes: three 32-bit codes, a byte of
        // flags and one byte that is skipped. A count of zero or less gives no rows.
        for (int16_t left = reader.I16(); left > 0; --left) {
            // Braces guarantee that the reads run from left to right, in the order of the
            // resource's fields.
            FileKindRow row{reader.U32(), reader.U32(), reader.U32(), (reader.U8() & kTemplateFlag) != 0};
            reader.Skip(1);
            // A map that ends too early loses its incomplete row and ends this loop only. Its
            // earlier rows stay, and the next resource is still read.
            if (reader.Failed())
                break;
            // Lookups by extension compare whole codes, so the rows need the same form that
            // GetWinKindFromExtension produces.
            AdjustWinKind(row.winKind);
            fFileKinds.push_back(row);
        }
    }
    // Comes after the resources' rows, so that those win in a search from the front.
    fFileKinds.push_back({kAnyFileKind, kAnyFileKind, 0, false});
}

const VSystem::FileKindRow* VSystem::FindRow(OSType FileKindRow::*column, OSType value, const FileKindRow* after) const
{
    const FileKindRow* end = fFileKinds.data() + fFileKinds.size();
    // Passing the previous hit as `after` continues the search behind it. The pointers lead into
    // the vector, so adding or removing a row makes them invalid.
    const FileKindRow* found = std::ranges::find(after ? after + 1 : fFileKinds.data(), end, value, column);
    return found == end ? nullptr : found;
}

bool VSystem::IsValidFileKind(OSType kind) const
{
    return FindRow(&FileKindRow::virtualKind, kind) != nullptr;
}

bool VSystem::IsTemplateFileKind(OSType kind) const
{
    const FileKindRow* row = FindRow(&FileKindRow::virtualKind, kind);
    return kind != kAnyFileKind && row && row->isTemplate;
}

OSType VSystem::GetMacKindFromVirtualKind(OSType kind) const
{
    const FileKindRow* row = FindRow(&FileKindRow::virtualKind, kind);
    return kind == kAnyFileKind ? kind : row ? row->macKind : 0;
}

OSType VSystem::GetWinKindFromVirtualKind(OSType kind) const
{
    const FileKindRow* row = FindRow(&FileKindRow::virtualKind, kind);
    return kind == kAnyFileKind ? kind : row ? row->winKind : 0;
}

OSType VSystem::GetVirtualKindFromMacKind(OSType type, bool isTemplate, const VString* fileName) const
{
    if (type == kAnyFileKind)
        return kAnyFileKind;
    if (type == kTextFileKind && fileName) {
        // Many kinds of file can share the text type, so the extension picks the row, and the
        // template flag has to agree as well. Without such a row the file counts as plain text.
        const OSType extension = GetWinKindFromExtension(*fileName);
        const FileKindRow* row = extension ? FindRow(&FileKindRow::winKind, extension) : nullptr;
        while (row && row->isTemplate != isTemplate)
            row = FindRow(&FileKindRow::winKind, extension, row);
        return row ? row->virtualKind : kTextFileKind;
    }
    const FileKindRow* row = FindRow(&FileKindRow::macKind, type);
    if (row && row->isTemplate != isTemplate)
        row = FindRow(&FileKindRow::macKind, type, row);
    return row ? row->virtualKind : 0;
}

OSType VSystem::GetVirtualKindFromExtension(const VString& fileName) const
{
    const OSType extension = GetWinKindFromExtension(fileName);
    const FileKindRow* row = extension ? FindRow(&FileKindRow::winKind, extension) : nullptr;
    return row ? row->virtualKind : 0;
}

bool VSystem::AdjustWinKind(OSType& code)
{
    std::u16string text = UnpackCode(code);
    // Codes may come padded with spaces or with a leading dot: ".txt" ends up as "TXT" and a zero
    // byte.
    while (text.ends_with(u' '))
        text.pop_back();
    if (text.starts_with(u'.'))
        text.erase(0, 1);
    // The view made from c_str() stops at the first zero, so the padding of a short code doesn't
    // count as a character to convert.
    const bool needsUpperCase = !std::ranges::all_of(std::u16string_view(text.c_str()), IsDigitOrCapital);
    if (needsUpperCase)
        VIntlMgr::GetDefault().ToUpperCase(text.data(), static_cast<int32_t>(text.size()), true);
    code = PackCode(text);
    return needsUpperCase;
}

OSType VSystem::GetWinKindFromExtension(const VString& fileName)
{
    const std::u16string name = fileName.ToUTF16();
    // The search starts one before the last character, so a final dot starts no extension:
    // "notes." has none. Names under two characters are kept out because the unsigned subtraction
    // would wrap.
    const size_t dot = name.size() < 2 ? name.npos : name.rfind(u'.', name.size() - 2);
    if (dot == name.npos || name.size() - dot - 1 > kMaxExtensionLength)
        return 0;
    // Five characters are accepted but only four are kept: "page.xhtml" gives "XHTM".
    OSType code = PackCode(name.substr(dot + 1));
    AdjustWinKind(code);
    return code;
}

/// Made from the new row's number, or from the next one that is free when rows were removed out of turn.
OSType VSystem::NewTemporaryKind() const
{
    // The mark and three digits fill the four bytes of a code.
    constexpr size_t kLastNumber = 999;
    for (size_t number = fFileKinds.size() + 1;; ++number) {
        const std::string digits = std::to_string(number);
        // With 11 rows the first try is number 12, packed as 0x08, '1', '2' and a zero byte:
        // 0x08313200.
        const OSType kind = PackCode(kTemporaryKindMark + std::u16string(digits.begin(), digits.end()));
        if (!IsValidFileKind(kind) || number >= kLastNumber)
            return kind;
    }
}

OSType VSystem::AddTemporaryMacKind(OSType type)
{
    const OSType kind = NewTemporaryKind();
    // The new kind also fills the Windows column, so GetWinKindFromVirtualKind answers the kind
    // itself and not 0.
    fFileKinds.push_back({kind, type, kind, false});
    return kind;
}

OSType VSystem::AddTemporaryWinKind(OSType extension)
{
    const OSType kind = NewTemporaryKind();
    // Without this, a lower-case extension would never match the upper-case codes that lookups by
    // file name use.
    AdjustWinKind(extension);
    fFileKinds.push_back({kind, kind, extension, false});
    return kind;
}

void VSystem::RemoveTemporaryFileKind(OSType kind)
{
    // Removes the first row with this kind, and does nothing for an unknown one. Later rows move
    // up, which is why a new kind's number may already be taken.
    if (const auto row = std::ranges::find(fFileKinds, kind, &FileKindRow::virtualKind); row != fFileKinds.end())
        fFileKinds.erase(row);
}
