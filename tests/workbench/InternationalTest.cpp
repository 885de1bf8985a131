/*
 * Checks what a host answers about keyboard tables and text conversion when International serves
 * it. A table that has been set is lent out as a record in a handle, counted while it is out, and
 * has to be given back through the same block. Where there is nothing to give, the answer is an
 * error or a null handle.
 */
#include "workbench/environment/International.h"
#include "platform/memory/Handles.h"
#include "wire/ConverterPackage.h"
#include "wire/KeyboardSettings.h"
#include "wire/Selectors.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace workbench;
using wire::EngineBlock;

namespace {

TEST(InternationalTest, AKeyboardTableIsLentAsARecordAndComesBack)
{
    Host host;
    International international(host);
    EngineBlock block{};
    host.Call(wire::kReadKeyboardSettings, block);
    EXPECT_NE(block.error, 0); // none kept: the plug-in then asks for the older table, of which there is none
    host.Call(wire::kReadKeyboardMapping, block);
    EXPECT_EQ(std::pair(block.error, block.handle), (std::pair<int16_t, void*>(0, nullptr)));

    // At 300 characters the name is longer than the entry's field, so the copy has to be cut.
    const std::u16string longName(300, u'x');
    international.SetKeyboardTable(International::KeyboardTable{
        1, true, 1036, {{u"French", 1, 1036, u"DC_FRENCH", 1}, {longName, 7, 1033, {}, 2}}});
    block = {};
    host.Call(wire::kReadKeyboardSettings, block);
    ASSERT_EQ(block.error, 0);
    // The record is reached through two pointers, as the block holds a handle, and its entries sit
    // in a second handle. This reference points into the lent memory and must not be used once the
    // record is given back.
    const auto& record = *reinterpret_cast<const wire::KeyboardSettings*>(*static_cast<platform::Handle>(block.handle));
    EXPECT_EQ(std::tuple(record.version, record.enabled, record.dialect, record.entryCount), std::tuple(1, 1, 1036, 2));
    const std::span<const uint8_t> bytes = platform::HandleBytes(static_cast<platform::Handle>(record.entries));
    // The record states the size of its own entries. The check has to come before the copy, which
    // reads two whole entries from those bytes.
    ASSERT_EQ(bytes.size(), 2 * size_t(record.entrySize));
    wire::KeyboardEntry entries[2];
    std::memcpy(entries, bytes.data(), sizeof entries);
    EXPECT_EQ(std::u16string(entries[0].layoutName), u"French");
    EXPECT_EQ(std::u16string(entries[0].dialectName), u"DC_FRENCH");
    EXPECT_EQ(std::tuple(entries[1].layoutID, entries[1].dialect, entries[1].kind), std::tuple(7, 1033, int16_t(2)));
    EXPECT_EQ(std::u16string(entries[1].layoutName), longName.substr(0, 254)); // cut to its field, with its zero

    EXPECT_EQ(international.CountLentRecords(), 1u);
    host.Call(wire::kDisposeKeyboardSettings, block);
    EXPECT_EQ(block.error, 0);
    EXPECT_EQ(international.CountLentRecords(), 0u);
    host.Call(wire::kDisposeKeyboardSettings, block); // given back twice: refused, not freed again
    EXPECT_NE(block.error, 0);
}

TEST(InternationalTest, AHostWithoutConversionTablesSaysSoAndLeavesThePackageAlone)
{
    Host host;
    International international(host);
    wire::_UniConverterPackageBlk package{};
    EngineBlock block{};
    block.param1 = 1;
    block.handle = &package;
    host.Call(wire::kGetConverter, block);
    EXPECT_NE(block.error, 0);
    // The error alone isn't enough: the caller's package has to stay untouched, with its null
    // pointers.
    EXPECT_EQ(package.macToUnicode, nullptr);
    host.Call(wire::kWriteKeyboardMapping, block);
    EXPECT_NE(block.error, 0);
}

} // namespace
