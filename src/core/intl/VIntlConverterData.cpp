/*
 * Builds the four tables that convert between Unicode and the Mac and Ansi bytes of one script
 * group, and converts single characters with them. Create asks the host first; an object made
 * without the host tries a converter file and then the resources. Each of the three sources ends
 * in UseTables, which fills fTables with four tables or leaves it empty. Decode and Encode look at
 * HasTables on each call and fall back to Mac Roman and Windows Latin-1, so a failed load still
 * gives a working converter.
 */
#include "core/intl/VIntlConverterData.h"

#include "core/CoreStartup.h"
#include "platform/base/BigEndian.h"
#include "platform/base/Location.h"
#include "platform/files/Files.h"
#include "platform/files/Fork.h"
#include "platform/intl/Encodings.h"
#include "platform/intl/TextOrder.h"
#include "platform/resources/Resources.h"
#include "wire/EngineBlock.h"

#include <algorithm>

namespace {

// A converter file: the magic, an unused long, the script group, four table offsets and 16 unused bytes.
constexpr OSType kFileMagic = FourCC("UCVT");
// The magic takes bytes 0 to 3 and the unused long 4 to 7, so the group starts at 8. The four
// offsets fill 12 to 27, and the 16 unused bytes bring the header to 44.
constexpr size_t kFileGroup = 8;
constexpr size_t kFileOffsets = 12;
constexpr size_t kFileHeaderSize = 44;

/// Well above any table that the formats allow for. The host doesn't tell how long its tables are.
constexpr size_t kMaxTablesSize = 16 << 20;

/// The header of a file; none when it can't be read whole.
std::vector<uint8_t> ReadHeader(const platform::FSRef& file)
{
    platform::Fork fork;
    std::vector<uint8_t> bytes(kFileHeaderSize);
    auto count = static_cast<uint32_t>(bytes.size());
    // A file that can't be opened or read gives an empty vector, which ServesGroup then refuses
    // for its size. One bad file in the folder therefore doesn't end the search.
    if (fork.Open(file, false, platform::ForkPermission::kRead) != platform::noErr
        || fork.Read(bytes.data(), count) != platform::noErr)
        return {};
    return bytes;
}

bool ServesGroup(std::span<const uint8_t> file, MultiByteCode group)
{
    // The size is tested first, because the two loads read the bytes up to the end of the group
    // without a check of their own.
    return file.size() >= kFileHeaderSize && LoadBig<OSType>(file.data()) == kFileMagic
           && LoadBig<MultiByteCode>(&file[kFileGroup]) == group;
}

bool HasPreferredName(const platform::FSRef& file)
{
    constexpr std::string_view kPrefix = "mac_";
    const std::string name = platform::UTF16ToMacRoman(platform::GetItemName(file));
    // Something must follow the prefix: a file called just "mac_" isn't preferred, while "mac_x"
    // is.
    return name.size() > kPrefix.size()
           && platform::RelString(name.substr(0, kPrefix.size()), kPrefix, false, true) == 0;
}

/// The converter file of the group: the first with a preferred name, or else the first.
std::optional<platform::FSRef> _GetDataFileName(MultiByteCode group, const std::string& applicationFolder)
{
    platform::FSRef folder;
    if (platform::FSPathMakeRef(applicationFolder + "/../Qx Extensions/Language Support", folder) != platform::noErr)
        return std::nullopt;
    std::optional<platform::FSRef> first;
    // With the files "a", "mac_b" and "mac_c" all serving the group, "a" is remembered, "mac_b" is
    // returned at once and "mac_c" isn't looked at. Without the two preferred files the answer is
    // "a".
    for (const platform::FSRef& item : platform::ListFolder(folder)) {
        if (!ServesGroup(ReadHeader(item), group))
            continue;
        if (HasPreferredName(item))
            return item;
        if (!first)
            first = item;
    }
    return first;
}

std::span<const uint8_t> HostTable(const void* table)
{
    // A null table becomes an empty span; other tables get the ceiling as their length.
    return {static_cast<const uint8_t*>(table), table ? kMaxTablesSize : 0};
}

/// True when there is a host and it agrees.
bool CallHost(int16_t selector, MultiByteCode group, wire::_UniConverterPackageBlk* package)
{
    // No host and a host that refuses give the same answer, so callers need no separate test for
    // running alone.
    if (!gCallQx)
        return false;
    wire::EngineBlock block{};
    block.param1 = static_cast<intptr_t>(group);
    block.handle = package;
    gCallQx(selector, &block);
    return block.error == 0;
}

} // namespace

std::string VIntlConverterData::sApplicationFolder;

VIntlConverterData::VIntlConverterData(MultiByteCode group, const std::string& applicationFolder)
    : fGroup(group)
{
    // The answer of _InitFromResource isn't needed: if it fails too, fTables stays empty and the
    // object converts without tables. fFromHost stays false here, so the destructor won't hand
    // back something the host never gave.
    if (!_InitFromFile(applicationFolder))
        _InitFromResource();
}

// fFromHost is set before the tables are read and stays set when UseTables refuses them. The host
// has handed out its package by then, and the destructor must give it back either way.
VIntlConverterData::VIntlConverterData(MultiByteCode group, const wire::_UniConverterPackageBlk& package)
    : fGroup(group)
    , fFromHost(true)
{
    UseTables({HostTable(package.macToUnicode), HostTable(package.unicodeToMac), HostTable(package.ansiToUnicode),
               HostTable(package.unicodeToAnsi)},
              package.isNewFormat != 0);
}

VIntlConverterData::~VIntlConverterData()
{
    if (fFromHost)
        CallHost(wire::kReleaseConverter, fGroup, nullptr);
}

VIntlConverterData* VIntlConverterData::Create(MultiByteCode group)
{
    wire::_UniConverterPackageBlk package{};
    // Agreement alone isn't enough: the package starts out zeroed, and a host that leaves
    // macToUnicode null counts as having no tables.
    if (CallHost(wire::kGetConverter, group, &package) && package.macToUnicode)
        return new VIntlConverterData(group, package);
    return new VIntlConverterData(group,
                                  sApplicationFolder.empty() ? platform::InstalledPath(".") : sApplicationFolder);
}

bool VIntlConverterData::_InitFromFile(const std::string& applicationFolder)
{
    const auto file = _GetDataFileName(fGroup, applicationFolder);
    if (!file)
        return false;
    // The spans made below point into this mapping, so it is a member and stays open as long as
    // the object when the tables are accepted.
    fFile = std::make_unique<platform::MappedFile>(*file);
    const std::span<const uint8_t> bytes = fFile->Bytes();

    // The file may have changed since its header was read.
    TableBytes tables;
    if (ServesGroup(bytes, fGroup)) {
        ByteReader header(bytes);
        header.Seek(kFileOffsets);
        for (auto& table : tables)
            table = bytes.subspan(std::min<size_t>(header.U32(), bytes.size()));
        if (UseTables(tables, true))
            return true;
    }
    // Reached when the header no longer fits or a table is refused. The mapping is dropped, and
    // the constructor goes on to the resources.
    fFile.reset();
    return false;
}

bool VIntlConverterData::_InitFromResource()
{
    // These kinds must stand in the order of TableIndex, since the loop uses one index for both.
    // The group's number is the resource id.
    constexpr OSType kKinds[kTableCount] = {FourCC("macu"), FourCC("umac"), FourCC("winu"), FourCC("uwin")};
    TableBytes tables;
    for (size_t index = 0; index < kTableCount; ++index) {
        const platform::Handle resource = platform::GetResource(kKinds[index], static_cast<int16_t>(fGroup));
        if (!resource)
            return false;
        const auto bytes = platform::HandleBytes(resource);
        // The bytes are copied into a member before ReleaseResource, as the handle can't be used
        // after it. The span is then taken from the copy and not from the resource.
        fResources[index].assign(bytes.begin(), bytes.end());
        tables[index] = fResources[index];
        platform::ReleaseResource(resource);
    }
    // Resources are read in the old format, without asking a table for it.
    return UseTables(tables, false);
}

bool VIntlConverterData::UseTables(const TableBytes& bytes, bool isNewFormat)
{
    using enum ConversionTable::Direction;
    // Only the Unicode-to-Mac table is asked for the format, and its answer is applied to all
    // four. A table set with mixed formats can't be expressed.
    const auto format =
        isNewFormat ? ConversionTable::ReadNewFormat(bytes[kUnicodeToMac]) : ConversionTable::Format::kOld;
    if (!format)
        return false;
    // The tables are gathered in a local vector and moved over once the fourth has been read.
    // HasTables tests only for emptiness and the other methods then index freely, so a partly
    // filled fTables must not be seen.
    std::vector<ConversionTable> tables;
    for (size_t index = 0; index < kTableCount; ++index) {
        const bool decodes = index == kMacToUnicode || index == kAnsiToUnicode;
        auto table = ConversionTable::Read(bytes[index], decodes ? kToUnicode : kFromUnicode, *format);
        if (!table)
            return false;
        tables.push_back(std::move(*table));
    }
    fTables = std::move(tables);
    return true;
}

std::optional<char16_t> VIntlConverterData::Decode(CharSet set, const uint8_t*& source, const uint8_t* end) const
{
    const bool isMac = set == CharSet::kMac;
    if (HasTables())
        return fTables[isMac ? kMacToUnicode : kAnsiToUnicode].Decode(source, end);
    // Without tables one byte is consumed and end isn't looked at, so the caller must have at
    // least one byte left.
    return isMac ? platform::MacRomanToUnicode(*source++) : platform::WindowsLatinToUnicode(*source++);
}

ConversionTable::Sequence VIntlConverterData::Encode(CharSet set, char16_t unit) const
{
    const bool isMac = set == CharSet::kMac;
    if (HasTables())
        return fTables[isMac ? kUnicodeToMac : kUnicodeToAnsi].Encode(unit);
    const auto byte = isMac ? platform::UnicodeToMacRoman(unit) : platform::UnicodeToWindowsLatin(unit);
    // The length is always 1 here, in step with GetCharSize, which answers 1 without tables.
    return {{byte.value_or('?')}, 1};
}

bool VIntlConverterData::FindKeepsAscii(CharSet set) const
{
    constexpr uint8_t kFirstNonAscii = 0x80;
    // Refers to the cache slot itself, so the result is stored as the loop runs and KeepsAscii
    // needn't call again. A set other than kMac uses the Ansi slot, as in Decode and Encode.
    int8_t& keeps = fKeepsAscii[set == CharSet::kMac ? 0 : 1];
    keeps = 1;
    for (uint8_t byte = 0; byte < kFirstNonAscii && keeps; ++byte) {
        const uint8_t* source = &byte;
        const std::optional<char16_t> unit = Decode(set, source, source + 1);
        const ConversionTable::Sequence sequence = Encode(set, byte);
        // Both directions must hold, and the loop ends at the first byte that fails. If a table
        // decodes 0x5C as U+00A5, the unit differs from the byte, the slot becomes 0, and text of
        // that set may not be copied unit by unit.
        keeps = unit == byte && source == &byte + 1 && sequence.length == 1 && sequence.bytes[0] == byte;
    }
    return keeps != 0;
}
