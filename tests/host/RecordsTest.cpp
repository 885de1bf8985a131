// Tables, fields and selections through the bridge.
#include "core/values/VBlob.h"
#include "core/values/VDate.h"
#include "core/values/VHour.h"
#include "core/values/VScalars.h"
#include "graphics/images/VPictData.h"
#include "host/records/VRecordStream.h"
#include "host/requests/HostSorts.h"
#include "host/requests/VSelectionToArrayRequest.h"
#include "system/geometry/VPoint.h"
#include "tests/support/host/HostTest.h"
#include "ui/menus/VMenuItemSub.h"
#include "ui/menus/VTextMenu.h"

#include <gmock/gmock.h>

namespace {

// The numbers follow the order in which the constructor creates the tables, so `kOrders` is 2.
enum Table : int16_t { kItems = 1, kOrders };
// The numbers follow the order of the columns in the CREATE TABLE statement, from 1 for Name to 10
// for Sheet. A column added in the middle would shift those after it.
enum ItemField : int16_t { kName = 1, kPrice, kNotes, kPhoto, kMade, kSold, kShelf, kStock, kOpens, kSheet };

class RecordsTest : public HostTest {
protected:
    RecordsTest()
    {
        data.database.Execute(
            "CREATE TABLE Items (Name VARCHAR(80), Price REAL, Notes TEXT, Photo PICTURE, Made DATE, Sold BOOLEAN,"
            "  Shelf SMALLINT, Stock INTEGER, Opens TIME, Sheet BLOB);"
            "CREATE TABLE Orders (Remark TEXT);"
            "INSERT INTO Items (Name, Price, Notes) VALUES ('pear', 3, 'a'), ('apple', 5, 'b'), ('fig', 1, 'c');");
        // Field reads and writes work on the current record, so one has to be loaded before a test
        // begins. It is the pear, at 3.
        gEngine->GotoRecordInSelection(kItems, 1);
    }

    /// The value as it reads after it was saved and the record was loaded again.
    static std::unique_ptr<VValue> RoundTrip(ItemField field, const VValue& value)
    {
        EXPECT_TRUE(gEngine->SetField(value, kItems, field)) << field;
        gEngine->SaveRecord(kItems);
        // Moving to another record and back forces a load, so the value comes from the saved
        // record and not from the one still in memory.
        gEngine->GotoRecordInSelection(kItems, 2);
        gEngine->GotoRecordInSelection(kItems, 1);
        return gEngine->GetField(kItems, field);
    }

    static std::string ReadStream(ItemField field)
    {
        VRecordStream stream(kItems, field);
        EXPECT_EQ(stream.OpenReading(), kNoError);
        // A plain read of the same field comes between opening the stream and reading from it, and
        // must not disturb the stream's bytes.
        gEngine->GetField(kItems, field);
        int32_t size = stream.GetSize();
        // The filler shows up in a comparison if the stream delivers fewer bytes than it
        // announced.
        std::string bytes(size, '?');
        stream.GetBytes(bytes.data(), &size);
        EXPECT_EQ(stream.CloseReading(), kNoError);
        return bytes;
    }
};

// The pattern repeats after 251 bytes, which doesn't divide 65536, so data that is cut off or
// shifted by a 64 KB block is noticed. Byte 0 is 0, for example, while byte 65536 is 175.
std::string Pattern(size_t size)
{
    std::string bytes(size, 0);
    for (size_t index = 0; index < size; ++index)
        bytes[index] = static_cast<char>(index * 7 % 251);
    return bytes;
}

TEST_F(RecordsTest, EveryScalarFieldGoesThereAndBack)
{
    const auto check = [](ItemField field, const VValue& value) {
        const auto read = RoundTrip(field, value);
        ASSERT_TRUE(read) << field;
        EXPECT_EQ(read->GetValueKind(), value.GetValueKind()) << field;
        EXPECT_EQ(read->CompareTo(value, true), 0) << field;
    };
    check(kName, VText(u"Crème"));
    // 80 characters fill the column to its declared width.
    check(kName, VText(std::u16string(80, u'é')));
    check(kPrice, VReal(-2.5));
    check(kNotes, VText(std::u16string(5000, u'ü')));
    // Empty text follows 5000 characters in the same field, so leftovers of the longer value would
    // be seen.
    check(kNotes, VText());
    check(kMade, VDate({29, 2, 2024}));
    check(kSold, VBoolean(true));
    check(kShelf, VWord(-12));
    check(kStock, VLong(123456789));
    check(kOpens, VHour(3723));

    // Counting starts here. An empty value for a number, a number for a BLOB and field 0 are all
    // turned down before the host is called, hence no calls.
    const auto writes = CountCalls(wire::kSetField);
    EXPECT_FALSE(gEngine->SetField(VEmpty(), kItems, kPrice));
    EXPECT_FALSE(gEngine->SetField(VLong(1), kItems, kSheet));
    EXPECT_FALSE(gEngine->SetField(VLong(1), kItems, 0));
    EXPECT_EQ(*writes, 0);
}

TEST_F(RecordsTest, LargePicturesAndBlobsKeepEveryByte)
{
    // The last two sizes are those whose low 16 bits are zero, without and with a picture's trailer.
    for (const int32_t size : {10, 40000, 65536, 65530}) {
        const std::string bytes = Pattern(size);
        const auto blob = RoundTrip(kSheet, VBlob(bytes.data(), size));
        const auto& readBlob = dynamic_cast<const VBlob&>(*blob);
        // Comparing inside `EXPECT_TRUE` keeps a failure from printing tens of thousands of bytes.
        EXPECT_TRUE(std::string_view(readBlob.LockAndGetData(), readBlob.GetLength()) == bytes) << size;
        EXPECT_TRUE(ReadStream(kSheet) == bytes) << size;

        const auto picture = RoundTrip(kPhoto, VPictData(bytes.data(), size));
        EXPECT_TRUE(platform::HandleText(dynamic_cast<const VPictData&>(*picture).GetData()) == bytes) << size;
    }
    // An empty value is accepted for a picture, unlike for a price, and removes it: what is read
    // back is still a picture value, but not a valid one.
    EXPECT_FALSE(dynamic_cast<const VPictData&>(*RoundTrip(kPhoto, VEmpty())).IsValid());
}

TEST_F(RecordsTest, AStreamZeroesGapsAndNeverOutgrowsItsHandle)
{
    VRecordStream stream(kItems, kSheet);
    ASSERT_EQ(stream.OpenWriting(), kNoError);
    stream.PutCString("abcdef");
    // Shrinking cuts the data to "ab" but leaves the position at 6. The "z" lands there, and bytes
    // 2 to 5 have to be zeros, not the old "cdef".
    stream.SetSize(2);
    EXPECT_EQ(stream.GetSize(), 2);
    stream.PutCString("z");
    EXPECT_EQ(stream.CloseWriting(), kNoError);
    EXPECT_EQ(ReadStream(kSheet), std::string("ab\0\0\0\0z", 7));

    ASSERT_EQ(stream.OpenReading(), kNoError);
    // The result is the position after the byte found: "z" is at 6, so 7 comes back.
    EXPECT_EQ(stream.FindByte('z'), 7);
    stream.SetPos(3);
    char bytes[10];
    uint32_t count = sizeof bytes;
    // From position 3, four of the seven bytes are left. Ten are asked for, so the call reports
    // the end, and `count` says how many were delivered.
    EXPECT_EQ(stream.GetData(bytes, &count), kErrEndOfData);
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(stream.SetPos(0), kNoError);
    EXPECT_EQ(stream.PutData("x", 1), kErrReadOnly);
}

TEST_F(RecordsTest, AStreamReportsWhatAFieldCannotTake)
{
    const auto write = [](ItemField field, size_t size, bool truncate) {
        VRecordStream stream(kItems, field);
        stream.OpenWriting();
        stream.PutCString(std::string(size, 'x').c_str());
        return stream.CloseWriting(truncate);
    };
    // An integer field can't take the stream's bytes, whether truncating is allowed or not.
    EXPECT_EQ(write(kStock, 10, true), kErrCannotClose);
    EXPECT_EQ(write(kSheet, 100000, true), kNoError);
    EXPECT_EQ(ReadStream(kSheet).size(), 100000u);
    EXPECT_EQ(write(kNotes, 3, false), kNoError);
    // 70000 characters are too many for a text field, and allowing truncation doesn't help. The
    // failed close leaves the earlier "xxx" in place.
    EXPECT_EQ(write(kNotes, 70000, true), kErrCannotClose);
    EXPECT_EQ(ReadStream(kNotes), "xxx");
    EXPECT_EQ(VRecordStream(kItems, kPhoto).OpenReading(), kErrNotFound);
    EXPECT_EQ(VRecordStream(kItems, kPrice).OpenReading(), kErrNotFound);
}

TEST_F(RecordsTest, BothNumberingsReachTheSameField)
{
    for (const bool useVirtual : {false, true}) {
        data.tables.UseVirtualStructure(useVirtual);
        int16_t table = 0;
        int16_t field = 0;
        gEngine->GetTableField(VText("[Items]Price"), table, field, true);
        // The virtual number of the table has to differ from the true one, or the second pass
        // would prove nothing.
        EXPECT_EQ(table != kItems, useVirtual);
        EXPECT_EQ(gEngine->GetTableFromName(VText("Items"), true), table);
        EXPECT_EQ(gEngine->GetField(table, field, true)->GetReal(), 3);
        VText name;
        gEngine->GetTableFieldName(name, table, field, true);
        EXPECT_EQ(name.ToUTF8(), "[Items]Price");
        // `name` still holds "[Items]Price" here, so an unknown field must actively empty it.
        gEngine->GetTableFieldName(name, table, 99, true);
        EXPECT_TRUE(name.IsEmpty());

        EXPECT_TRUE(gEngine->GetTrueTableField(table, field));
        // The plus signs turn the numbers and the enumerators into plain ints, so that both pairs
        // have the same type.
        EXPECT_EQ(std::pair(+table, +field), std::pair(+kItems, +kPrice));
        EXPECT_TRUE(gEngine->GetVirtualTable(table));
        EXPECT_TRUE(gEngine->GetTrueTable(table));
        EXPECT_EQ(table, kItems);
    }
    EXPECT_EQ(gEngine->GetFieldKind(kItems, 99), TypeKind::kUnknown);
}

TEST_F(RecordsTest, PickersOfferTheFittingFields)
{
    // Leaving out text and alpha takes Name and Notes from the ten fields of Items, which leaves
    // 8. Orders has a single text field, so the whole table drops out.
    const TypeKind excluded[] = {TypeKind::kText, TypeKind::kAlpha};
    const std::vector<VTableFields> tables = gEngine->ListTablesAndFields(excluded, false);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].fFields.size(), 8u);
    EXPECT_EQ(tables[0].fFields[0].fName.ToUTF8(), "Price");

    const auto menu = gEngine->NewTableFieldMenu(nullptr, VText("Fields"), 1002, excluded, false);
    ASSERT_EQ(menu->GetItemsCount(), 1);
    const VMenu& fields = *dynamic_cast<VMenuItemSub&>(*menu->GetNthItem(1)).GetSubMenu();
    EXPECT_EQ(fields.GetItemsCount(), 8);
    // The table number sits in the upper 16 bits and the field in the lower ones: 1 * 65536 + 2 =
    // 65538 for the price.
    EXPECT_EQ(fields.GetNthItem(1)->GetUserData(), kItems * 65536 + kPrice);

    // Orders has no Price, so the field becomes 0. Table 9 doesn't exist, and there the popup
    // still leads to the price. Starting at field 5 makes sure that neither result is a leftover.
    for (const auto& [start, chosen] : {std::pair<int16_t, int16_t>{kOrders, 0}, {kItems, kPrice}, {9, kPrice}}) {
        int16_t table = start;
        int16_t field = 5;
        user.answers = {"Price"};
        gEngine->TableAndFieldPopup(VPoint(), table, field);
        EXPECT_EQ(field, chosen) << start;
    }
}

TEST_F(RecordsTest, SelectionsAreSortedSummedAndFetchedAsArrays)
{
    VSelectionSort sort(kItems);
    // Stock was never set, so the three records tie on it and the name decides: apple, fig, pear.
    sort.AddField(kItems, kStock, false);
    sort.AddField(kItems, kName, true);
    sort.Run();
    EXPECT_EQ(gEngine->GetFieldSum(kItems, kPrice), 9);
    EXPECT_EQ(gEngine->GetFieldMin(kItems, kPrice), 1);
    EXPECT_EQ(gEngine->GetFieldMax(kItems, kPrice), 5);
    EXPECT_EQ(gEngine->GotoRecordInSelection(kItems, 3), 0);
    EXPECT_EQ(gEngine->GetRecordInSelectionNumber(kItems), 3);
    EXPECT_EQ(gEngine->GetRecordInSelectionNumber(99), 0);
    EXPECT_FALSE(gEngine->CanModifyTableData(99));

    VSelectionToArrayRequest request(kItems);
    for (const ItemField field : {kName, kPrice, kNotes, kPhoto})
        request.AddField(kItems, field);
    // Starts at the second record and takes two, fig and pear. Values come column by column:
    // names, prices, then notes.
    const VHandle result = request.Run(2, 2);
    std::vector<std::string> texts;
    // The photo column was requested as well but isn't read, as it has no text to compare.
    for (int32_t n = 1; n <= 3; ++n) {
        VariableBlock column{};
        request.GetNthArray(result, n, column.type, column.array);
        for (int32_t row = 1; row <= column.array.count; ++row) {
            VText text;
            text.FromValue(*VEngine::GetArrayValue(column, row));
            texts.push_back(text.ToUTF8());
        }
    }
    // The columns are taken out of `result`, so it is disposed of after the last value has been
    // read.
    request.DisposeData(result);
    EXPECT_THAT(texts, testing::ElementsAre("fig", "pear", "1", "3", "c", "a"));

    request.SetMasterTable(99);
    request.AddField(99, 1);
    EXPECT_FALSE(request.Run(1, 1));
}

} // namespace
