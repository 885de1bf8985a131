// Ranges, names, document information, cell records and tagged blocks: their rules and their stored bytes.
#include "core/memory/VMemoryMgr.h"
#include "core/streams/VHandleStream.h"
#include "core/streams/VPtrStream.h"
#include "core/values/VScalars.h"
#include "model/Conversions.h"
#include "model/cells/tbCellEmpty.h"
#include "model/cells/tbCellField.h"
#include "model/cells/tbCellValue.h"
#include "model/cells/tbCellVariable.h"
#include "model/document/tbDocInfo.h"
#include "model/names/tbCellNameList.h"
#include "model/ranges/tbRangeList.h"
#include "model/streams/TaggedBlocks.h"
#include "model/styles/tbStyle.h"
#include "tests/support/model/SheetTest.h"

#include <cmath>

using namespace std::string_literals;
using test::ErrorOf;

namespace {

using RecordTest = SheetTest;

// Collects in a string what write puts into a stream. The stream's handle is still there after
// closing, so the bytes are copied out and the handle is disposed of here.
template <class Write>
std::string BytesOf(Write write)
{
    VHandleStream stream;
    stream.OpenWriting();
    write(&stream);
    stream.CloseWriting();
    std::string bytes;
    {
        // The lock has a scope of its own, so it is released before the handle is disposed of.
        const VHandleLock lock(stream.GetHandle());
        bytes.assign(static_cast<const char*>(lock.GetData()), gMemory->GetHandleSize(stream.GetHandle()));
    }
    gMemory->DisposeHandle(stream.GetHandle());
    return bytes;
}

// Gives the bytes of whatever has a ToStream, so that records can be compared by their stored
// form.
template <class Record>
std::string Stored(const Record& record)
{
    return BytesOf([&](VStream* stream) { record.ToStream(stream); });
}

// A stream that is open for reading as soon as it is made. It is given a pointer into bytes, and
// the tests keep that string in a variable while they read.
struct Input : VPtrStream {
    explicit Input(const std::string& bytes)
        : VPtrStream(bytes.data(), static_cast<int32_t>(bytes.size()))
    {
        OpenReading();
    }
};

std::string StoredText(const char* text)
{
    return BytesOf([&](VStream* stream) { stream->PutValue(VText(text)); });
}

// Writes each entry as name=column,row with a space after it, in the order of the list, so
// "Net=2,3 " is one name and "" an empty list.
std::string Describe(const tbCellNameList& names)
{
    std::string text;
    for (const auto& [column, row, name] : names)
        text += name.ToUTF8() + '=' + std::to_string(column) + ',' + std::to_string(row) + ' ';
    return text;
}

} // namespace

TEST(RangeTest, FollowsInsertionsAndDeletions)
{
    constexpr int32_t kOpen = kOpenBound;
    // Top and bottom: at first, after inserting two rows at 5, and after deleting rows 3 and 4.
    constexpr int32_t cases[][6] = {
        {5, 7, 5, 9, 3, 5},   {6, 7, 8, 9, 4, 5}, {6, kOpen, 8, kOpen, 4, kOpen}, {1, 4, 1, 4, 1, 2},
        {1, 10, 1, 12, 1, 8}, {3, 4, 3, 4, 0, 0}, {4, 10, 4, 12, 3, 8},           {1, 2, 1, 2, 1, 2},
    };
    for (const auto& c : cases) {
        // The same numbers serve for rows and columns, so both directions must follow the same
        // rule. Rows 4 to 10 lose row 4 when 3 and 4 go, and what were rows 5 to 10 become 3 to 8.
        // Rows 3 to 4 vanish and give 0 to 0, and an open end stays open.
        tbRange grown(c[0], c[0], c[1], c[1]), shrunk = grown;
        grown.InsertRows(5, 2);
        grown.InsertCols(5, 2);
        shrunk.DelRows(3, 2);
        shrunk.DelCols(3, 2);
        EXPECT_EQ(grown, tbRange(c[2], c[2], c[3], c[3])) << c[0] << ".." << c[1];
        EXPECT_EQ(shrunk, tbRange(c[4], c[4], c[5], c[5])) << c[0] << ".." << c[1];
    }

    tbRange range(2, 2, kOpen, 3);
    // Columns move by 5 and rows by -1, so column 2 becomes 7 and rows 2 to 3 become 1 to 2. The
    // open right side does not move.
    range.SetPosByOffset(5, -1);
    EXPECT_EQ(range, tbRange(7, 1, kOpen, 2));
    // The range starts at column 7 and the other ends at 6. Nothing is shared, so the result is
    // the empty range.
    range.Intersect({1, 1, 6, 9});
    EXPECT_EQ(range, tbRange());
}

TEST_F(RecordTest, ARangeListDropsDeletedRangesAndStopsAtDamage)
{
    tbRangeList list;
    for (const tbRange& range : {tbRange(1, 1, 2, 2), tbRange(1, 3, 1, 4), tbRange(3, 5, 4, kOpenBound)})
        list.Add(range);
    // The second range covers just rows 3 and 4 and drops out of the list. The third moves up from
    // row 5 to 3 and keeps its open end.
    list.DelRows(3, 2);
    // Two ranges, each as left, top, right and bottom in four bytes with the high byte first. The
    // s suffix keeps the zero bytes, which would otherwise end the string.
    const std::string ranges = "\0\0\0\1\0\0\0\1\0\0\0\2\0\0\0\2\0\0\0\3\0\0\0\3\0\0\0\4\x7F\xFF\xFF\xFF"s;
    EXPECT_EQ(Stored(list), "\0\1\0\0\0\2"s + ranges);

    // Claims far more ranges than the two that follow, and ends in two bytes that make no range.
    const std::string overstated = "\0\1\x7F\xFF\xFF\xFF"s + ranges + "\0\0"s;
    Input damaged(overstated);
    list.FromStream(&damaged);
    // Reading adds to the list, so the two ranges it had and the two that could be read make four.
    EXPECT_EQ(list.GetCount(), 4);

    const std::string version2 = "\0\2\0\0\0\0"s;
    Input newer(version2);
    EXPECT_EQ(ErrorOf([&] { list.FromStream(&newer); }), TBLanguageErrorKind::kNewerVersion);
}

TEST_F(RecordTest, CellsAreStoredAndReadBack)
{
    // The kind that a cell tells without a call is the one that its calls tell, however it was made.
    const auto kindAgrees = [](const tbCellData& cell) {
        const auto kind = cell.IsAValue() ? tbCellData::Kind::kValue : tbCellData::Kind::kOther;
        return !cell.IsAFormula() && cell.GetKind() == kind;
    };
    // Stores a cell, a copy of it, the cell read back and a copy of that, and expects the same
    // bytes from them.
    const auto check = [&]<class Cell>(const Cell& cell, const std::string& bytes) {
        EXPECT_EQ(Stored(cell), bytes);
        EXPECT_EQ(Stored(*cell.Clone()), bytes) << "a copy";
        // The constructor that reads a cell starts behind the tag, so its four characters are cut
        // off.
        std::string body = bytes.substr(4);
        Input input(body);
        const Cell read(1, 1, &input);
        EXPECT_EQ(Stored(read), bytes);
        EXPECT_EQ(Stored(*read.Clone()), bytes) << "a copy of what was read";
        EXPECT_TRUE(kindAgrees(cell) && kindAgrees(*cell.Clone()) && kindAgrees(read) && kindAgrees(*read.Clone()))
            << bytes.substr(0, 4);
        // This is the low byte of the version. It is changed after the good read, and version 2
        // must then be refused.
        body[1] = 2;
        Input newer(body);
        EXPECT_EQ(ErrorOf([&] { Cell(1, 1, &newer); }), TBLanguageErrorKind::kNewerVersion);
    };
    // The last eight bytes are the double 2.0 with its high byte first. A real made from a number
    // and one handed over as a value must be stored alike.
    check(tbCellValue(std::make_unique<VReal>(2.0)), "VVAL\0\1\0\0\0\5\x40\0\0\0\0\0\0\0"s);
    check(tbCellValue(2.0), "VVAL\0\1\0\0\0\5\x40\0\0\0\0\0\0\0"s);
    // 258 is 1 * 256 + 2, so its last two bytes are 1 and 2, which shows the byte order.
    check(tbCellValue(std::make_unique<VLong>(258)), "VVAL\0\1\0\0\0\3\0\0\1\2"s);
    // A cell without a value is stored with the mark NONE in place of one.
    check(tbCellValue(nullptr), "VVAL\0\1NONE"s);
    const std::string text = BytesOf([](VStream* stream) { stream->PutValue(VText("ab"), true); });
    check(tbCellValue(std::make_unique<VText>("ab")), "VVAL\0\1"s + text);
    const std::string boolean = BytesOf([](VStream* stream) { stream->PutValue(VBoolean(1), true); });
    check(tbCellValue(std::make_unique<VBoolean>(1)), "VVAL\0\1"s + boolean);
    check(tbCellEmpty(), "EMPT\0\1"s);
    // Table 3 and field 258 take two bytes each. The column and row of the cell are not stored.
    check(tbCellField(1, 1, 3, 258), "FILD\0\1\0\3\1\2"s);
    const std::string name = BytesOf([](VStream* stream) { stream->PutValue(VStr<31>("total")); });
    // The prefix is not stored with the name. A number before it tells the scope: 0 for local, 1
    // for process and 2 for interprocess.
    check(tbCellVariable(1, 1, VText("$total")), "VAR4\0\1\0\0"s + name);
    check(tbCellVariable(1, 1, VText("total")), "VAR4\0\1\0\1"s + name);
    check(tbCellVariable(1, 1, VText("<>total")), "VAR4\0\1\0\2"s + name);
}

TEST_F(RecordTest, ATextCellGivesBackTheTextThatCameInWhateverItsCharacters)
{
    // Lengths lie closely on both sides of 8 and of 30, with characters inside and outside
    // Latin-1. The text with a zero in it is given its length of 12, since it would otherwise end
    // after "before".
    const std::u16string texts[] = {u"ab",
                                    u"caf\u00E9 \u00FF",
                                    u"20 \u20AC",
                                    std::u16string(u"before\0after", 12),
                                    u"",
                                    u"lanterns",
                                    u"lanterns.",
                                    std::u16string(8, u'\u00E9'),
                                    std::u16string(9, u'\u00E9'),
                                    std::u16string(8, u'\u0416'),
                                    std::u16string(29, u'y'),
                                    std::u16string(30, u'y'),
                                    std::u16string(31, u'\u00E9'),
                                    std::u16string(32, u'y'),
                                    std::u16string(200, u'x'),
                                    std::u16string(90, u'\u0416')};
    const tbStyle& style = sheet.GetDefaultStyle();
    for (const std::u16string& units : texts) {
        const VText text(units);
        SCOPED_TRACE(text.ToUTF8());
        tbCellValue cell(std::make_unique<VText>(units));
        ASSERT_TRUE(cell.GetText());
        EXPECT_EQ(cell.GetText()->GetLength(), text.GetLength());
        // The copy is made from the cell itself, so it must carry the text whichever way the cell
        // holds it.
        const tbCellValue copy(cell);
        EXPECT_EQ(Stored(copy), Stored(cell)) << "a copy";

        // Stored as the text itself is, and read back to the same bytes.
        const std::string stored = "VVAL\0\1"s + BytesOf([&](VStream* stream) { stream->PutValue(text, true); });
        EXPECT_EQ(Stored(cell), stored);
        std::string body = stored.substr(4);
        Input input(body);
        EXPECT_EQ(Stored(tbCellValue(1, 1, &input)), stored);

        EXPECT_EQ(cell.GetValueKind(sheet, 1, 1), kValueString);
        const std::unique_ptr<VValue> clone = cell.GetValueClone(sheet, 1, 1);
        ASSERT_EQ(typeid(*clone), typeid(VText));
        EXPECT_EQ(static_cast<const VText&>(*clone).View(), text.View());
        // GetValue is given held for its answer, and held stays alive while the returned pointer
        // is used.
        tbCellValue::Scratch held;
        EXPECT_EQ(static_cast<const VText*>(cell.GetValue(held))->View(), text.View());
        double real = 0;
        EXPECT_FALSE(cell.GetValueReal(real, sheet, 1, 1));

        // What is edited and shown ends at a zero, as the text's own string form does.
        VText expected;
        expected.FromValue(text);
        VText edited;
        EXPECT_TRUE(cell.GetEditString(edited, sheet, 1, 1));
        EXPECT_EQ(edited.View(), expected.View());
        // Starts with other content, so a display string that was not replaced would be noticed.
        VText shown("old");
        cell.GetDisplayString(shown, sheet, 1, 1, style);
        EXPECT_EQ(shown.View(), expected.View());
        for (const CharSet set : {CharSet::kMac, CharSet::kUTF8}) {
            std::string bytes;
            ASSERT_TRUE(cell.AppendShownBytes(bytes, set, sheet, style));
            EXPECT_EQ(bytes, expected.ToBytes(set));
        }
    }

    // SYLK's texts of ASCII come as their bytes, on either side of the room in the cell.
    for (const std::string bytes : {"", "ferries", "lanterns", "lanterns.", "say \"a\" to row 1"}) {
        const std::unique_ptr<tbCellValue> cell = tbCellValue::AsciiText(bytes);
        EXPECT_EQ(Stored(*cell), Stored(tbCellValue(std::make_unique<VText>(bytes.c_str())))) << bytes;
        EXPECT_EQ(Stored(*cell->Clone()), Stored(*cell)) << bytes;
        ASSERT_TRUE(cell->GetText());
        EXPECT_TRUE(cell->GetText()->IsAscii());
        EXPECT_EQ(cell->GetText()->Narrow(), bytes);
    }

    // A style that lays texts into a pattern shows them through it, and has no bytes without a string.
    tbCellValue word(std::make_unique<VText>("word"));
    // The pattern is set on a copy, so the sheet's default style stays as it is. The # stands for
    // the text, which turns word into <word>.
    tbStyle patterned = style;
    patterned.GetFormat().SetStringFormat(sheet.AddCustomFormat(VText("<#>")));
    VText shown;
    word.GetDisplayString(shown, sheet, 1, 1, patterned);
    EXPECT_EQ(shown.ToUTF8(), "<word>");
    // When no bytes can be given, the call answers false and must leave what the string already
    // held.
    std::string bytes = "kept";
    EXPECT_FALSE(word.AppendShownBytes(bytes, CharSet::kMac, sheet, patterned));
    EXPECT_EQ(bytes, "kept");

    // A null text keeps its flag.
    auto null = std::make_unique<VText>("x");
    null->SetNull();
    tbCellValue nullCell(std::move(null));
    // A null text is not offered as a text by GetText, but its edit string still comes, and is
    // null in place of the old content.
    EXPECT_FALSE(nullCell.GetText());
    VText edited("old");
    EXPECT_TRUE(nullCell.GetEditString(edited, sheet, 1, 1));
    EXPECT_TRUE(edited.IsNull());
}

TEST_F(RecordTest, ARealOrABooleanInTheCellIsTheValueThatCameIn)
{
    const auto nullOf = [](std::unique_ptr<VValue> value) {
        value->SetNull();
        return value;
    };
    // Builds the values with push_back because unique_ptrs cannot be moved out of an initializer
    // list. Among them are a negative zero, a boolean whose own value is 2, and null values of
    // both types.
    const auto cases = [&] {
        std::vector<std::unique_ptr<VValue>> values;
        values.push_back(std::make_unique<VReal>(2.5));
        values.push_back(std::make_unique<VReal>(-0.0));
        values.push_back(nullOf(std::make_unique<VReal>(7.0)));
        values.push_back(std::make_unique<VBoolean>(0));
        values.push_back(std::make_unique<VBoolean>(1));
        values.push_back(std::make_unique<VBoolean>(2));
        values.push_back(nullOf(std::make_unique<VBoolean>(1)));
        return values;
    };
    for (std::unique_ptr<VValue>& original : cases()) {
        // The clone is what the cell is compared with, so it must be made before the original
        // moves into the cell. Cloning drops the null flag, which is therefore set again.
        const std::unique_ptr<VValue> value = original->Clone();
        value->SetNull(original->IsNull());
        const bool isReal = value->GetValueKind() == kValueReal;
        SCOPED_TRACE(std::to_string(value->GetReal()) + (value->IsNull() ? " null" : "") + (isReal ? " real" : ""));
        const tbCellValue cell(std::move(original));
        const tbCellValue copy(cell);
        for (const tbCellValue* held : {&cell, &copy}) {
            tbCellValue::Scratch scratch;
            const VValue* read = held->GetValue(scratch);
            ASSERT_TRUE(read);
            EXPECT_EQ(typeid(*read), typeid(*value));
            EXPECT_EQ(read->IsNull(), value->IsNull());
            EXPECT_EQ(read->GetReal(), value->GetReal());
            // -0.0 equals 0.0, so comparing the numbers alone would miss a lost sign.
            EXPECT_EQ(std::signbit(read->GetReal()), std::signbit(value->GetReal()));
            if (!isReal) {
                // The boolean made from 2 must keep that 2 and not become 1.
                EXPECT_EQ(static_cast<const VBoolean*>(read)->GetOwnValue(),
                          static_cast<const VBoolean&>(*value).GetOwnValue());
            }
            // The value's stored form, as when it lay on the heap.
            EXPECT_EQ(Stored(*held), "VVAL\0\1"s + BytesOf([&](VStream* stream) { stream->PutValue(*value, true); }));
        }
        auto& readable = const_cast<tbCellValue&>(cell);
        EXPECT_EQ(readable.GetValueKind(sheet, 1, 1), value->GetValueKind());
        const std::unique_ptr<VValue> clone = readable.GetValueClone(sheet, 1, 1);
        ASSERT_TRUE(clone);
        EXPECT_EQ(typeid(*clone), typeid(*value));
        EXPECT_FALSE(clone->IsNull()) << "a scalar's clone is never null";
        EXPECT_EQ(clone->GetReal(), value->GetReal());
        double real = -1;
        // Just a real answers here, even a null one. A boolean is refused although it has a
        // GetReal of its own.
        EXPECT_EQ(readable.GetValueReal(real, sheet, 1, 1), isReal);
        EXPECT_EQ(cell.GetPlacedReal(real), isReal);
        if (isReal) {
            EXPECT_EQ(real, value->GetReal());
        }
        VText edited;
        EXPECT_TRUE(readable.GetEditString(edited, sheet, 1, 1));
        VText expected;
        expected.FromValue(*value);
        EXPECT_EQ(edited.View(), expected.View());
        EXPECT_EQ(edited.IsNull(), expected.IsNull());
    }
}

TEST_F(RecordTest, NamesKeepTheirOrderAndFollowTheirCells)
{
    tbCellNameList names;
    // Two names for the same cell are allowed. The list sorts them by name, so Gross comes before
    // tax and is the one given for column 2, row 5, though it was added later.
    names.Add({2, 5, "tax"});
    names.Add({2, 3, "Net"});
    names.Add({2, 5, "Gross"});
    VText name;
    EXPECT_TRUE(names.GetCellName(2, 5, name));
    EXPECT_EQ(name.ToUTF8(), "Gross");
    tbCell cell;
    EXPECT_TRUE(names.FindNamedCell(VText("NET"), cell.fColumn, cell.fRow));
    EXPECT_EQ(cell, (tbCell{2, 3}));

    // Deleting from the copy takes both names of the cell and leaves Net. The original still has
    // its three names, as the steps below show.
    tbCellNameList copy = names;
    copy.DeleteCellNames(2, 5);
    const std::string bytes = "\0\2\0\0\0\1\0\0\0\2\0\0\0\3"s + StoredText("Net");
    EXPECT_EQ(Stored(copy), bytes);

    // Row 5 becomes 7 and row 3 stays, since the new rows go in at 5. The new first column moves
    // column 2 to 3.
    names.InsertRows(5, 2);
    names.InsertCols(1, 1);
    EXPECT_EQ(Describe(names), "Gross=3,7 Net=3,3 tax=3,7 ");
    // The block from row 5 down moves up to row 3, so row 7 becomes 5. Net stood in row 3, which
    // is overwritten, and its name goes with it.
    names.MoveCells(sheet, {3, 5, 3, kOpenBound}, 3, 3, TBCellMoveMode::kShiftUp);
    EXPECT_EQ(Describe(names), "Gross=3,5 tax=3,5 ");
    names.Add({1, 9, "Last"});
    // Rows 4 and 5 go and take Gross and tax in row 5 along. Last moves up from 9 to 7.
    names.DelRows(4, 2);
    EXPECT_EQ(Describe(names), "Last=1,7 ");
    // Row 7 would land on 65530 + 6 = 65536, one past the last row, so the name is dropped.
    names.MoveCells(sheet, {1, 1, 1, 7}, 1, 65530, TBCellMoveMode::kMove);
    EXPECT_EQ(Describe(names), "");

    std::string overstated = bytes;
    // Raises the high byte of the count, so the list claims millions of names but holds one.
    // Reading keeps that one and stops.
    overstated[2] = 0x7F;
    Input input(overstated);
    names.FromStream(&input);
    EXPECT_EQ(Describe(names), "Net=2,3 ");
}

TEST_F(RecordTest, DocumentInformationIsStoredInOrder)
{
    // After the version come title, subject, author, company and note, and then the two dates.
    // Their years are 0x07D0 = 2000 and 0x07D1 = 2001.
    const std::string bytes = "\0\1"s + StoredText("title") + StoredText("") + StoredText("author")
                              + StoredText("company") + StoredText("note") + "\x07\xD0\0\2\0\3\0\0\0\4"s
                              + "\x07\xD1\0\5\0\6\0\0\0\7"s;
    tbDocInfo info;
    // The stored subject is empty, and reading must put that in place of the old one, or the bytes
    // written below would differ.
    info.SetSubject(VText("stale"));
    Input input(bytes);
    info.FromStream(&input);
    EXPECT_EQ(info.GetAuthor().ToUTF8(), "author");
    EXPECT_EQ(Stored(tbDocInfo(info)), bytes);

    // Saving sets the modification date anew and keeps the creation date, so just the first passes
    // 2001.
    info.Save();
    EXPECT_EQ(info.GetCreationDate().GetYear(), 2000);
    EXPECT_GT(info.GetModificationDate().GetYear(), 2001);

    // Nothing follows the version, so it must be refused before anything else is read.
    const std::string version2 = "\0\2"s;
    Input newer(version2);
    EXPECT_EQ(ErrorOf([&] { info.FromStream(&newer); }), TBLanguageErrorKind::kNewerVersion);
}

TEST_F(RecordTest, AReaderSkipsWhatItDoesNotKnowOfABlock)
{
    const std::string bytes = BytesOf([](VStream* stream) {
        tbStreamWriter writer(stream);
        writer.OpenBlock(FourCC("OUTR"));
        stream->PutLong(7);
        writer.OpenBlock(FourCC("INNR"));
        writer.CloseBlock();
        writer.CloseBlock();
        writer.OpenBlock(FourCC("NEXT"));
        EXPECT_EQ(writer.CloseBlock(), kNoError);
        // No block is open any more, so this close fails. The open after it fails too and leaves
        // no bytes behind.
        EXPECT_EQ(writer.CloseBlock(), tbStreamBlocks::kErrBadNesting);
        EXPECT_EQ(writer.OpenBlock(FourCC("LATE")), tbStreamBlocks::kErrBadNesting);
    });
    // The number after a tag is the position in the stream where its block ends. OUTR has 8 bytes
    // of header, 4 for the long and 8 for INNR, which makes 20 or 0x14. INNR ends there too, and
    // NEXT ends at 28 or 0x1C.
    EXPECT_EQ(bytes, "OUTR\0\0\0\x14\0\0\0\7INNR\0\0\0\x14NEXT\0\0\0\x1C"s);

    Input input(bytes);
    tbStreamReader reader(&input);
    OSType tag = 0;
    reader.OpenBlock(tag);
    EXPECT_EQ(input.GetLong(), 7);
    // INNR has not been read. Closing jumps to position 20, the end of OUTR, so the next block
    // opened is NEXT.
    reader.CloseBlock();
    EXPECT_EQ(reader.OpenBlock(tag), kNoError);
    EXPECT_EQ(tag, FourCC("NEXT"));

    const std::string tooDeep = BytesOf([](VStream* stream) {
        tbStreamWriter writer(stream);
        // 31 blocks may be open at once. The 32nd is refused and writes nothing, so 31 headers of
        // 8 bytes remain.
        for (int level = 1; level <= 32; ++level)
            EXPECT_EQ(writer.OpenBlock(FourCC("DEEP")) == kNoError, level < 32);
    });
    EXPECT_EQ(tooDeep.size(), 31u * 8);
}

TEST_F(RecordTest, ArrayElementNamesSplitAndJoin)
{
    VText name;
    int32_t index = -1;
    tbGetVarNameWithoutArrayIndex(VText("plain"), name, index);
    EXPECT_EQ(index, -1);
    tbGetVarNameWithoutArrayIndex(VText("sizes{3}"), name, index);
    EXPECT_EQ(name.ToUTF8(), "sizes");
    EXPECT_EQ(index, 3);
    // The index already in the name is replaced, so the result is sizes{5} and not sizes{3}{5}.
    tbGetVarNameWithArrayIndex(VText("sizes{3}"), 5, name);
    EXPECT_EQ(name.ToUTF8(), "sizes{5}");
}
