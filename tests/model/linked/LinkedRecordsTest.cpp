// The stored records of the linked range and its columns, and what a document finds when it is read again.
#include "core/memory/VMemoryMgr.h"
#include "core/streams/VHandleStream.h"
#include "core/values/VArrayNumbers.h"
#include "core/values/VArrayString.h"
#include "model/linked/tbLinkedColumn.h"
#include "model/linked/tbLinkedRange.h"
#include "tests/support/model/SheetTest.h"

using test::ErrorOf;
using test::PlainArea;

namespace {

class LinkedRecordsTest : public SheetTest {
protected:
    LinkedRecordsTest()
    {
        data.database.Execute(R"(
            CREATE TABLE Stock (Item VARCHAR(20), Count INTEGER);
            INSERT INTO Stock VALUES ('nails', 100), ('screws', 250), ('bolts', 40))");
        data.variables.Set("Shelf", workbench::Value(1));
    }

    void LinkStock(tbTabulon& view)
    {
        VArrayLong tables(3);
        VArrayLong fields(3);
        VArrayString methods(3);
        const int32_t pairs[][2] = {{kStock, 1}, {kStock, 2}, {0, 1}};
        for (int32_t k = 1; k <= 3; ++k) {
            tables.FromLong(pairs[k - 1][0], k);
            fields.FromLong(pairs[k - 1][1], k);
        }
        methods.FromString(VText("Weight"), 3);
        view.SetLinkedFieldColumns(2, 1, kStock, tables, fields, &methods);
    }

    /// The bytes that `write` puts on a stream.
    template <class Write>
    VHandle Stored(Write write)
    {
        VHandle bytes = nullptr;
        VHandleStream stream(&bytes);
        stream.OpenWriting();
        write(stream);
        stream.CloseWriting();
        return bytes;
    }

    template <class Read>
    void ReadBack(VHandle bytes, Read read)
    {
        VHandleStream stream(&bytes);
        stream.OpenReading();
        read(stream);
        stream.CloseReading();
        gMemory->DisposeHandle(bytes);
    }

    static constexpr int16_t kStock = 1;
};

TEST_F(LinkedRecordsTest, AStoredRangeComesBackWithoutMovingTheRowsThatTheSheetHolds)
{
    LinkStock(sheet);
    Enter("A6", "below");
    ASSERT_EQ(sheet.GetLinkedRowsCount(), 3);
    const VHandle bytes = Stored([&](VStream& stream) { sheet.WriteLinkedRange(&stream); });

    // The stored sheet holds its rows already: the document reader puts the cells back first, and then the range
    // follows the host.
    PlainArea& other = package.NewArea();
    tbTabulon& copy = *other.sheet;
    copy.SetCellValue(1, 6, std::make_unique<VText>("below"));
    ReadBack(bytes, [&](VStream& stream) { copy.ReadLinkedRange(&stream); });
    copy.FollowHostAfterReading();

    ASSERT_TRUE(copy.GetLinkedRange());
    EXPECT_EQ(copy.GetFirstLinkedRow(), 2);
    EXPECT_EQ(copy.GetLinkedRowsCount(), 3);
    EXPECT_EQ(copy.GetLinkedRange()->GetLinkedColumns().size(), 3u);
    EXPECT_TRUE(copy.GetLinkedColumn(3)->IsCallBack());
    const std::unique_ptr<VValue> item = copy.GetCellValue(1, 3);
    VText text;
    item->ToString(text);
    EXPECT_EQ(text.ToUTF8(), "screws");
    double count = 0;
    EXPECT_TRUE(copy.GetCellReal(count, 2, 4));
    EXPECT_EQ(count, 40);
    copy.GetCellString(text, 1, 6);
    EXPECT_EQ(text.ToUTF8(), "below");

    // The host has more records now than the stored sheet has rows for: the grid grows by the rows that it gains.
    data.database.Execute("INSERT INTO Stock VALUES ('pins', 7)");
    data.database.Select(kStock);
    PlainArea& third = package.NewArea();
    third.sheet->SetCellColCount(3, true);
    third.sheet->SetCellRowCount(4, true);
    ReadBack(Stored([&](VStream& stream) { sheet.WriteLinkedRange(&stream); }),
             [&](VStream& stream) { third.sheet->ReadLinkedRange(&stream); });
    third.sheet->FollowHostAfterReading();
    EXPECT_EQ(third.sheet->GetLinkedRowsCount(), 4);
    EXPECT_EQ(third.sheet->GetCellRowCount(), 5);
}

TEST_F(LinkedRecordsTest, DamagedOrNewerRecordsAreRefused)
{
    const auto errorOf = [&](std::initializer_list<int32_t> longs, int16_t version = 1) {
        VHandle bytes = Stored([&](VStream& stream) {
            stream.PutLong(static_cast<int32_t>(tbLinkedRange::kTag));
            stream.PutWord(version);
            for (const int32_t value : longs)
                stream.PutLong(value);
        });
        TBLanguageErrorKind error = TBLanguageErrorKind::kNone;
        ReadBack(bytes, [&](VStream& stream) { error = ErrorOf([&] { sheet.ReadLinkedRange(&stream); }); });
        return error;
    };
    const auto field = static_cast<int32_t>(tbLinkedColumn::kFieldTag);
    EXPECT_EQ(errorOf({1, 0, 0, 0}, 2), TBLanguageErrorKind::kNewerVersion);
    EXPECT_EQ(errorOf({1, 0, 0, 1, FourCC("DYNX")}), TBLanguageErrorKind::kDamagedDocument);
    EXPECT_EQ(errorOf({1, 0, 0, -1}), TBLanguageErrorKind::kDamagedDocument);
    EXPECT_EQ(errorOf({0, 0, 0, 0}), TBLanguageErrorKind::kDamagedDocument);
    // A field column in grid column 0: the version word, then the column, then words.
    EXPECT_EQ(errorOf({1, 0, kStock, 1, field, 0x00010000, 0x00000001, 0x00010001, 0}),
              TBLanguageErrorKind::kDamagedDocument);
    EXPECT_EQ(sheet.GetLinkedRange(), nullptr);

    // A range without columns is gone at once.
    EXPECT_EQ(errorOf({1, 0, 0, 0}), TBLanguageErrorKind::kNone);
    EXPECT_EQ(sheet.GetLinkedRange(), nullptr);
}

} // namespace
