// Setting a manager up for its dialect.

#include "core/intl/VIntlMgr.h"

#include "core/intl/VIntlConverterData.h"
#include "core/intl/VIntlManagerRoot.h"
#include "core/memory/VMemoryMgr.h"
#include "platform/intl/Scripts.h"
#include "platform/resources/Resources.h"

#include <utility>

VIntlMgr* gDefaultIntl = nullptr;

namespace {

/// The id of the case tables that serve every dialect without its own.
constexpr uint16_t kCommonTables = 0;

constexpr int32_t kArabicLanguage = 0x01;
constexpr int32_t kHebrewLanguage = 0x0D;
constexpr int32_t kUrduLanguage = 0x20;
constexpr int32_t kFarsiLanguage = 0x29;
constexpr int32_t kHindiLanguage = 0x39;

} // namespace

VIntlMgr::~VIntlMgr()
{
    DeInitUnicode();
}

VIntlMgr& VIntlMgr::GetDefault()
{
    if (gDefaultIntl)
        return *gDefaultIntl;
    // This manager never goes through InitUnicode, so it has no case or class tables, and
    // GetConverter gives it the Western converter.
    static VIntlMgr withoutTables;
    return withoutTables;
}

int32_t VIntlMgr::InitUnicode(DialectCode dialect)
{
    fDialect = dialect;
    // The adjustment comes first because script, converter, direction and case tables are all
    // chosen by fDialect. A second call, as Register makes with its fallback, chooses the first
    // three anew.
    _AdjustDialect();
    // The lookup stores nothing for a dialect it lacks, so Roman set beforehand is what remains.
    fScript = platform::kRomanScript;
    GetMacScriptFromDialectCode(fDialect, &fScript);
    ChooseConverter();
    ChooseDirection();
    return LoadCharacterTables() ? kNoError : kErrIntlTableMissing;
}

void VIntlMgr::DeInitUnicode()
{
    // The field is cleared as the reference is given up, so a second call, such as the
    // destructor's after an explicit one, releases nothing twice.
    if (fConverter)
        std::exchange(fConverter, nullptr)->Release();
    fCaseTables = {};
    fClassTables = {};
}

VHandle VIntlMgr::LoadData(OSType kind, uint16_t id)
{
    const platform::Handle resource = platform::GetResource(kind, static_cast<int16_t>(id));
    if (!resource)
        return nullptr;
    // The copy belongs to the caller, who disposes of it through gMemory as LoadTable does. The
    // resource itself is released here.
    const VHandle copy = gMemory->NewHandle(*resource, platform::GetHandleSize(resource));
    platform::ReleaseResource(resource);
    return copy;
}

bool VIntlMgr::IsDoubleByte() const
{
    return GetConverter().GetCharSize() == 2;
}

const VIntlConverterData& VIntlMgr::GetConverter() const
{
    if (fConverter)
        return *fConverter;
    static const VIntlConverterData western;
    return western;
}

void VIntlMgr::ChooseConverter()
{
    // Three steps: the dialect's own group, then that of the default dialect for its language,
    // then Western. The root is thus never asked for kNone.
    MultiByteCode group = INTL_GetDialectScriptCode(fDialect);
    if (group == MultiByteCode::kNone)
        group = INTL_GetDialectScriptCode(PrimaryDefaultOf(fDialect));
    if (group == MultiByteCode::kNone)
        group = MultiByteCode::kWestern;

    VIntlManagerRoot* root = VIntlManagerRoot::sIntlManagerRoot;
    // The new converter is retained before the former is released. Without a root the field
    // becomes null and GetConverter falls back to its Western one.
    if (VIntlConverterData* former = std::exchange(fConverter, root ? root->RetainConverterData(group) : nullptr))
        former->Release();
}

void VIntlMgr::ChooseDirection()
{
    const int32_t language = PrimaryLanguageOf(fDialect);
    fRightToLeft = language == kArabicLanguage || language == kHebrewLanguage || language == kUrduLanguage
                   || language == kFarsiLanguage;
    // Hindi is the one language here that is bidi without being right to left.
    fBidi = fRightToLeft || language == kHindiLanguage;
}

/// Fills an empty slot. A resource that is too short for what it declares counts as missing.
template <class Table>
bool VIntlMgr::LoadTable(std::optional<Table>& table, OSType kind, uint16_t id)
{
    // A filled slot is kept, so a second InitUnicode with a fallback dialect fills only the gaps.
    if (table)
        return true;
    const VHandle data = LoadData(kind, id);
    if (!data)
        return false;
    {
        // The inner block ends the lock before the handle is disposed of.
        const VHandleLock lock(data);
        table = Table::Read({reinterpret_cast<const uint8_t*>(lock.GetData()), lock.GetSize()});
    }
    gMemory->DisposeHandle(data);
    return table.has_value();
}

bool VIntlMgr::LoadCharacterTables()
{
    constexpr OSType kCaseKinds[kCaseMappingCount] = {FourCC("lwrn"), FourCC("lwra"), FourCC("uprn"), FourCC("upra")};
    for (size_t mapping = 0; mapping < kCaseMappingCount; ++mapping) {
        // The dialect's own table is tried first: dialect 9 without an 'lwrn' 9 gets 'lwrn' 0.
        // When both are missing the loading stops, and the slots after it stay as they were.
        if (!LoadTable(fCaseTables[mapping], kCaseKinds[mapping], static_cast<uint16_t>(fDialect))
            && !LoadTable(fCaseTables[mapping], kCaseKinds[mapping], kCommonTables))
            return false;
    }
    // Class tables don't depend on the dialect: their ids are the values of CharacterClass, 0 to
    // 3.
    for (uint16_t id = 0; id < kClassCount; ++id) {
        if (!LoadTable(fClassTables[id], FourCC("uset"), id))
            return false;
    }
    return true;
}
