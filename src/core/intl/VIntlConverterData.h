// The conversion tables of one script group, shared by the managers of its dialects.
#pragma once

#include "core/VObject.h"
#include "core/intl/ConversionTable.h"
#include "core/intl/DialectCode.h"
#include "core/strings/CharSet.h"
#include "platform/files/MappedFile.h"
#include "wire/ConverterPackage.h"

#include <array>
#include <memory>
#include <string>

/// Without all four tables it converts Mac Roman and Windows Latin-1, and writes '?' for what those lack.
class VIntlConverterData : public VObject, public IRefCountable {
public:
    /// No tables.
    VIntlConverterData() = default;
    /// The tables of a converter file in "Qx Extensions/Language Support", which lies beside the application's folder
    /// (an ordinary path); failing that, those of the resources.
    VIntlConverterData(MultiByteCode group, const std::string& applicationFolder);
    /// The host's tables, which go back to the host with this object.
    VIntlConverterData(MultiByteCode group, const wire::_UniConverterPackageBlk& package);
    VIntlConverterData(const VIntlConverterData&) = delete;
    VIntlConverterData& operator=(const VIntlConverterData&) = delete;
    ~VIntlConverterData() override;

    /// The host's tables when it has some, else our own. The caller owns the one reference.
    static VIntlConverterData* Create(MultiByteCode group);

    /// The folder of the running application, beside which "Qx Extensions" lies. Empty, as it starts, means the
    /// folder of the installed binaries.
    static std::string sApplicationFolder;

    bool HasTables() const { return !fTables.empty(); }
    /// The most bytes that a character takes.
    int32_t GetCharSize() const { return HasTables() ? fTables[kUnicodeToMac].GetCharSize() : 1; }

    /// One character of Mac or Ansi text; see ConversionTable.
    std::optional<char16_t> Decode(CharSet set, const uint8_t*& source, const uint8_t* end) const;
    ConversionTable::Sequence Encode(CharSet set, char16_t unit) const;
    /// Whether the set's bytes below 0x80 and the units below 0x80 stand for each other one for one, so that text of
    /// them may be copied unit by unit. Worked out on first asking.
    bool KeepsAscii(CharSet set) const
    {
        const int8_t keeps = fKeepsAscii[set == CharSet::kMac ? 0 : 1];
        return keeps < 0 ? FindKeepsAscii(set) : keeps != 0;
    }

private:
    /// In the order of a converter file's header.
    enum TableIndex { kMacToUnicode, kUnicodeToMac, kAnsiToUnicode, kUnicodeToAnsi, kTableCount };
    using TableBytes = std::array<std::span<const uint8_t>, kTableCount>;

    bool FindKeepsAscii(CharSet set) const;
    bool _InitFromFile(const std::string& applicationFolder);
    bool _InitFromResource();
    bool UseTables(const TableBytes& bytes, bool isNewFormat);

    MultiByteCode fGroup = MultiByteCode::kNone;
    bool fFromHost = false;
    std::unique_ptr<platform::MappedFile> fFile;
    std::array<std::vector<uint8_t>, kTableCount> fResources;
    std::vector<ConversionTable> fTables;                 // all four, or none
    mutable std::array<int8_t, 2> fKeepsAscii = {-1, -1}; // Mac, Ansi; -1 until asked
};
