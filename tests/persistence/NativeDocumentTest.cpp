// The native document: what a save keeps, the older and foreign forms that still load, and damaged data.
#include "area/tbPlugIn.h"
#include "core/memory/VMemoryMgr.h"
#include "core/streams/VHandleStream.h"
#include "core/streams/VPtrStream.h"
#include "core/values/VScalars.h"
#include "graphics/images/VPictData.h"
#include "graphics/painters/VPictureRecorder.h"
#include "model/borders/tbEdgeList.h"
#include "model/cells/tbCellEmpty.h"
#include "model/cells/tbCellValue.h"
#include "model/cells/tbHeader.h"
#include "model/document/tbDocInfo.h"
#include "model/names/tbCellNameList.h"
#include "model/pictures/tbPictureList.h"
#include "model/printing/tbPrintSettings.h"
#include "model/ranges/tbRangeList.h"
#include "model/styles/tbCustomFormatList.h"
#include "model/styles/tbFontNameList.h"
#include "model/styles/tbInputFilterList.h"
#include "model/styles/tbRangeStyleList.h"
#include "model/styles/tbStyleObject.h"
#include "model/styles/tbStyleSheetList.h"
#include "platform/time/Clock.h"
#include "platform/windows/Screen.h"
#include "system/resources/VResourceFile.h"
#include "tests/support/area/AreaTest.h"
#include "tests/support/model/SheetTest.h"
#include "tests/support/sheetview/SampleSheet.h"
#include "ui/docking/VMenuToolBar.h"
#include "ui/docking/VStatusBar.h"

#include <functional>
#include <set>
#include <string>

namespace {

using enum TBLanguageErrorKind;

// Serialises the sheet into a memory handle and returns a copy of the bytes. The target CPU kind
// decides the byte order, and a write error is reported as a failed expectation, not as a return
// value, so a caller still gets whatever was written.
std::string Save(tbTabulon& sheet, CpuKind target = kCpuNative)
{
    VHandle handle;
    VHandleStream stream(&handle);
    stream.OpenWriting();
    // The byte order has to be set between the opening and the first write, because the tag at the
    // head of the document is already written in it.
    stream.SetCpuKind(kCpuUnchanged, target);
    sheet.WriteTabulDocument(&stream);
    EXPECT_EQ(stream.GetLastError(), kNoError);
    stream.CloseWriting(true);
    const VHandleLock bytes(handle);
    // The string takes its own copy, so the result outlives the handle disposed of below.
    std::string result(static_cast<const char*>(bytes.GetData()), bytes.GetSize());
    gMemory->DisposeHandle(handle);
    return result;
}

/// The code that the read throws, or kNone.
TBLanguageErrorKind Load(tbTabulon& sheet, std::string_view bytes)
{
    // The stream length is an int32_t, so a document handed to this helper must stay below 2 GB.
    VPtrStream stream(bytes.data(), static_cast<int32_t>(bytes.size()));
    stream.OpenReading();
    return test::ErrorOf([&] { sheet.ReadTabulDocument(&stream); });
}

/// The time stands still, so that two saves stamp the same moment.
class NativeDocument : public SheetTest {
protected:
    NativeDocument()
    {
        // The virtual clock must be in force before the saves that are compared. The second sheet
        // is a member with an initializer and so is made before this body runs, but its saves all
        // come later.
        platform::UseVirtualClock(true);
        platform::SetTime({.year = 2026, .month = 3, .day = 14, .hour = 9, .minute = 26, .second = 53});
    }
    // The clock is shared by the whole process: without the reset, the tests that run afterwards
    // would also see time standing still.
    ~NativeDocument() override { platform::ResetClock(); }

    // A second sheet in the same package, so that a test can save from one and load into the other
    // without the two sharing cells.
    tbTabulon& other = *package.NewArea().sheet;
};

/// Every cell kind, list, flag and pane that a document keeps.
void FillEverything(tbTabulon& sheet)
{
    test::FillSample(sheet);
    test::Type(sheet, 5, 1, "TRUE");
    test::Type(sheet, 5, 2, "2026-03-14");
    test::Type(sheet, 5, 3, "'0042");
    sheet.SetCellField(6, 1, 1, 2);
    sheet.SetCellVariable(6, 2, VText("vTotal"));
    // A cell without a value that still has to be kept, because it carries a style. The round trip
    // must bring back both the cell and its locked flag.
    tbStyle locked;
    locked.SetLocked(kFlagOn);
    auto* style = new tbStyleObject(locked);
    sheet.SetCellData(6, 3, std::make_unique<tbCellEmpty>(style));
    // Gives up the reference held since the new above. It has to come after the cell has been
    // given the style, since from here on the cell is what keeps the style alive.
    style->Release();

    sheet.SetCellName(3, 6, VText("Share"));
    sheet.AddCustomFormat(VText("0.000 \"kg\""));
    sheet.AddFontName(VText("Liberation Serif"));
    sheet.AddInputFilter(VText("###-###"));
    sheet.AddStyleSheet(VText("Heading"));
    sheet.GetExportRanges().Add(tbRange(1, 1, 4, 9));
    tbDocInfo info = sheet.GetDocInfo();
    info.SetTitle(VText("Stock"));
    info.SetAuthor(VText("Ada"));
    sheet.SetDocInfo(info);

    const VText amount("Amount");
    const VText seven("Seven");
    // A column title takes a sort flag besides the text and a row title does not, so the two calls
    // differ in shape.
    sheet.SetColHeaderTitle(2, &amount, false);
    sheet.SetRowHeaderTitle(7, &seven);
    sheet.SetColWidth(140, 1, RedrawMode::kNone);
    sheet.SetColVisible(4, false, RedrawMode::kNone);
    sheet.SetRowHeight(44, 3, RedrawMode::kNone);
    sheet.SetRowVisible(12, false, RedrawMode::kNone);
    sheet.ToggleColumnPageBreak(3);
    sheet.ToggleRowPageBreak(8);
    sheet.SetNoExternalCall(true);
    sheet.SetHGridVisible(false);
    sheet.SetVGridColor(0x00112233, RedrawMode::kNone);
    sheet.SetRefsVisible(true);
    sheet.SetAutoRowsHeight(false);

    // Both selections name column 3, row 7 as the current cell. It lies inside the first range,
    // columns 2 to 3 and rows 6 to 9, and repeating it in the second call keeps it there when the
    // second range is added.
    sheet.SelectCellRange({2, 6, 3, 9}, CellSelectionAction::kReplace, 3, 7, false);
    sheet.SelectCellRange({5, 1, 5, 3}, CellSelectionAction::kAdd, 3, 7, false);
    // One split in each direction, which gives the two pane columns and two pane rows that the
    // round trip counts. The lock on pane row 1 needs the panes to exist first.
    sheet.DoSplit(false, 1, 200, false, true);
    sheet.DoSplit(true, 1, 120, false, false);
    sheet.SetPaneRowLocked(1, true);
    sheet.SetZoom(150, RedrawMode::kNone);
}

TEST_F(NativeDocument, ADocumentSavesLoadsAndSavesAgainToTheSameBytes)
{
    FillEverything(sheet);
    const std::string saved = Save(sheet);
    // The tag reads forwards in a plain save, so the numbers of such a document are big-endian.
    // The tests that patch single bytes rely on it.
    ASSERT_EQ(saved.substr(0, 4), "TABR");
    ASSERT_EQ(Load(other, saved), kNone);
    // Comparing whole saves catches whatever the loading loses or alters, without a check for each
    // part. It can't catch what the writing itself leaves out, since that would be absent from
    // both saves; the checks below cover some of that.
    EXPECT_EQ(Save(other), saved);

    // A few of the parts, as the loaded document shows them.
    int32_t column = 0, row = 0;
    other.GetCurrentCell(column, row);
    // Packs the two numbers into one: column 3 and row 7 give 3 * 100 + 7 = 307.
    EXPECT_EQ(column * 100 + row, 307);
    EXPECT_EQ(other.GetSelRangesCount(), 2);
    double share = 0;
    EXPECT_TRUE(other.GetCellReal(share, 3, 6));
    // 750 / 8 is 93.75, which a double holds exactly, so no tolerance is needed.
    EXPECT_EQ(share, 750.0 / 8);
    VText title;
    other.GetRowHeaderTitle(7, title);
    EXPECT_EQ(title.ToUTF8(), "Seven");
    EXPECT_FALSE(other.IsColVisible(4));
    EXPECT_EQ(other.GetRowHeight(3, false), 44);
    EXPECT_TRUE(other.IsColumnPageBreak(3));
    EXPECT_EQ(other.GetPaneColCount(), 2);
    EXPECT_EQ(other.GetPaneRowCount(), 2);
    EXPECT_TRUE(other.IsPaneRowLocked(1));
    EXPECT_EQ(other.GetZoom(), 150);
    EXPECT_TRUE(other.GetNoExternalCall());
    EXPECT_EQ(other.GetPictureList().GetCount(), 2);
    EXPECT_EQ(other.GetDocInfo().GetAuthor().ToUTF8(), "Ada");
    // Stops the test when the cell has been lost, as the next line would otherwise go through a
    // null pointer.
    ASSERT_NE(other.GetCellData(6, 3), nullptr);
    EXPECT_EQ(other.GetCellData(6, 3)->GetStyle()->GetStyle().GetLocked(), kFlagOn);
}

TEST_F(NativeDocument, OnlyLinesThatDifferFromTheDefaultAreWritten)
{
    // Saves the sheet and reads back the number of column records, by walking over the fields in
    // front of it. A field added to the head of the document has to be added to this walk too.
    const auto lineRecords = [&] {
        const std::string bytes = Save(sheet);
        VPtrStream stream(bytes.data(), static_cast<int32_t>(bytes.size()));
        stream.OpenReading();
        // Steps over the tag and the version, four bytes each.
        stream.SetPos(8);
        // The document info varies in length with its texts, so it is read into a temporary just
        // to move the stream past it.
        tbDocInfo().FromStream(&stream);
        // The 24 bytes are the column and row counts, two words, two longs and one more long that
        // the TANU flavour lacks. BuildDocument writes the same fields in the same order.
        stream.SetPos(stream.GetPos() + 4 + 4 + 2 + 2 + 4 + 4 + 4);
        return stream.GetLong();
    };
    EXPECT_EQ(lineRecords(), 0);
    test::Type(sheet, 2, 1, "a cell makes a record, but not a line record");
    // Column 3 is explicitly given the width that the default line already has. The writer must
    // compare values, not note that a width was once set, for the count to stay 0.
    sheet.SetColWidth(sheet.GetColWidth(kDefaultLine, false), 3, RedrawMode::kNone);
    EXPECT_EQ(lineRecords(), 0);
    sheet.SetColVisible(2, false, RedrawMode::kNone);
    EXPECT_EQ(lineRecords(), 1);
}

/// Field by field, in the layout of a given flavour, version and byte order.
class Builder {
public:
    // The tag alone decides the flavour: TANU documents have no record lengths and differ in a few
    // fields. The version is kept apart from it, since either flavour can be built in several
    // versions.
    Builder(OSType magic, int32_t version, bool littleEndian)
        : fStream(&fHandle)
        , fEarlier(magic == FourCC("TANU"))
        , fVersion(version)
    {
        fStream.OpenWriting();
        // Set before the tag is written, so that the tag is swapped along with the numbers: a
        // little-endian TABR starts with the bytes RBAT.
        if (littleEndian)
            fStream.SetCpuKind(kCpuUnchanged, kCpuIntel);
        fStream.PutLong(static_cast<int32_t>(magic));
        fStream.PutLong(version);
    }
    ~Builder() { gMemory->DisposeHandle(fHandle); }

    VStream& operator*() { return fStream; }
    VStream* operator->() { return &fStream; }
    bool Earlier() const { return fEarlier; }
    int32_t Version() const { return fVersion; }

    /// For a record length: the placeholder's position.
    int32_t Placeholder()
    {
        const int32_t position = fStream.GetPos();
        fStream.PutLong(0);
        return position;
    }
    // Fills in a number that is known only once the bytes after it have been written. The value
    // may be a length or a position; the caller works it out.
    void Patch(int32_t placeholder, int32_t value)
    {
        // The end is remembered and restored because later fields are written at the current
        // position: left at the placeholder, the stream would overwrite what follows it.
        const int32_t end = fStream.GetPos();
        fStream.SetPos(placeholder);
        fStream.PutLong(value);
        fStream.SetPos(end);
    }
    std::string Bytes()
    {
        // Closes the stream, so this is the last call on a Builder: nothing can be added after it.
        fStream.CloseWriting(true);
        const VHandleLock bytes(fHandle);
        return {static_cast<const char*>(bytes.GetData()), bytes.GetSize()};
    }

private:
    // Declared ahead of the stream, which is constructed with its address; members are initialised
    // in the order of their declaration.
    VHandle fHandle;
    VHandleStream fStream;
    bool fEarlier;
    int32_t fVersion;
};

/// What a hand-built document may get wrong on purpose.
struct Damage {
    // Just the number written in front of the cells. Three cells follow whatever it says, so any
    // other value contradicts the data.
    int32_t cellCount = 3;
    int32_t cellLength = 0;  ///< Added to the true length of the first cell.
    int32_t cellPadding = 0; ///< Bytes after the first cell, within its record or not.
    // Any other tag replaces the body of the first cell by that tag and one long.
    OSType cellKind = tbCellValue::kTag;
    int32_t sectionEnd = 0; ///< Added to the true end of the preferences.
    // Not damage, but what the document asks of the area's bars.
    uint8_t hScrollBars = 1; ///< The status bar goes with them.
    uint8_t menuBar = 1;     ///< Only the earlier flavour has it.
};

/// Ten columns and twenty rows: 7.5 in A1, a bold "text" in B2, and a cell beyond the grid that is dropped. Column
/// B is 100 pixels wide and titled "Price", row 3 is hidden, B2:C3 is selected and the zoom is 150.
std::string BuildDocument(Builder& out, const tbTabulon& empty, const Damage& damage = {})
{
    tbDocInfo info;
    info.SetTitle(VText("Old"));
    info.ToStream(&*out);
    out->PutLong(10);
    out->PutLong(20);
    out->PutWord(400);
    out->PutWord(1000);
    out->PutLong(1600);
    out->PutLong(400);
    // A long that only the TABR flavour has. It is the last of the fields that the test counting
    // line records has to step over.
    if (!out.Earlier())
        out->PutLong(1);
    // Writes one set of line records, used for the columns and then for the rows: a count of 1,
    // the record, and from version 2 on a count of titles with the title itself. Version 1 has no
    // titles, and not even a zero count in their place.
    const auto lines = [&](int32_t line, int32_t twips, bool visible, const char* title) {
        out->PutLong(1);
        out->PutLong(line);
        out->PutLong(twips);
        out->PutByte(visible);
        if (out.Version() > 1) {
            out->PutLong(title ? 1 : 0);
            if (title) {
                out->PutLong(line);
                VText(title).WriteToStream(&*out);
            }
        }
    };
    // Sizes are in twips, 20 to a pixel here: 2000 come back as the 100 pixels that the loading
    // test expects of column B.
    lines(2, 2000, true, "Price");
    lines(3, 600, false, nullptr);
    out->PutLong(0);

    out->PutLong(damage.cellCount);
    // Writes one cell with its optional style. The extra length and the padding are independent of
    // each other, so a record can be made to disagree with its contents or to cover bytes that no
    // cell kind uses.
    const auto cell = [&](int32_t column, int32_t row, std::unique_ptr<VValue> value, const tbStyle* style,
                          int32_t extraLength, int32_t padding, OSType kind) {
        // Lengths exist in the TABR flavour only. The 0 for the other flavour is never used as a
        // position, because the patch below has the same condition.
        const int32_t length = out.Earlier() ? 0 : out.Placeholder();
        out->PutLong(column);
        out->PutLong(row);
        if (kind == tbCellValue::kTag) {
            tbCellValue(std::move(value)).ToStream(&*out);
        } else {
            out->PutLong(static_cast<int32_t>(kind));
            out->PutLong(9);
        }
        // The length counts from its own first byte, so it includes its own four bytes. With -4
        // added, the record ends four bytes before the cell does, which the reader must refuse.
        if (!out.Earlier())
            out.Patch(length, out->GetPos() - length + extraLength);
        // Written after the length was worked out, so the padding is outside the record unless the
        // extra length covers it. Six more bytes of length and six of padding make a longer record
        // that is still sound, and the reader skips the rest of it.
        for (int32_t pad = 0; pad < padding; ++pad)
            out->PutByte(0xEE);
        // Up to version 3 a cell has no style at all. From version 4 a byte tells whether one
        // follows, and in the TABR flavour it has a length of its own, counted like that of the
        // cell.
        if (out.Version() > 3) {
            out->PutByte(style ? 1 : 0);
            if (style) {
                const int32_t styleLength = out.Earlier() ? 0 : out.Placeholder();
                style->ToStream(&*out, true);
                if (!out.Earlier())
                    out.Patch(styleLength, out->GetPos() - styleLength);
            }
        }
    };
    tbStyle bold;
    // A font size other than the default is enough for B2 to load with a style object of its own.
    bold.GetFont().SetSize(18);
    cell(1, 1, std::make_unique<VReal>(7.5), nullptr, damage.cellLength, damage.cellPadding, damage.cellKind);
    cell(2, 2, std::make_unique<VText>("text"), &bold, 0, 0, tbCellValue::kTag);
    // Column 40 lies beyond the ten columns declared above. The cell still counts among the three,
    // and the reader has to consume its bytes before dropping it.
    cell(40, 2, std::make_unique<VReal>(1), nullptr, 0, 0, tbCellValue::kTag);

    // The lists come from a sheet that the caller supplies, written by their own code in the order
    // the reader expects. They take the byte order of the stream but not its version, so an older
    // document built here has them in their present form.
    empty.GetCellNamesList().ToStream(&*out);
    empty.GetCustomFormatList().ToStream(&*out);
    empty.GetEdgeList().ToStream(&*out);
    empty.GetDefaultStyle().ToStream(&*out, true);
    empty.GetExportRanges().ToStream(&*out);
    empty.GetFontNameList().ToStream(&*out);
    empty.GetInputFilterList().ToStream(&*out);
    empty.GetPictureList().ToStream(&*out);
    out->PutLong(0);
    empty.GetPrinterSettings().ToStream(&*out);
    empty.GetRangeStyleList().ToStream(&*out);
    empty.GetStyleSheetList().ToStream(&*out);
    for (const uint8_t flag : {1, 0, 1, 1, 5, 5})
        out->PutByte(flag);
    out->PutLong(0x00808080);
    out->PutLong(0x00808080);
    // The casts give the list one element type. Plain numbers would be int next to the uint8_t of
    // the damage, and the loop could not deduce a type for the list.
    for (const uint8_t flag : {uint8_t{1}, uint8_t{0}, uint8_t{1}, uint8_t{1}, damage.hScrollBars, uint8_t{1}})
        out->PutByte(flag);
    if (out.Earlier())
        out->PutByte(damage.menuBar);
    empty.GetHeaderStyle().ToStream(&*out, true);
    // One selected range, B2:C3, followed by column 2 and row 2.
    out->PutLong(1);
    tbRange(2, 2, 3, 3).ToStream(&*out);
    out->PutLong(2);
    out->PutLong(2);
    // Two longs that the TANU flavour alone has. Left out, they would shift the sections that
    // follow by eight bytes.
    if (out.Earlier()) {
        out->PutLong(10);
        out->PutLong(20);
    }

    // A section whose tag the reader does not know. Each document built here carries it, so the
    // successful loads also show that such a section is skipped.
    out->PutLong(static_cast<int32_t>(FourCC("ZZZZ")));
    // A section stores the position where it ends, not its length. The current position is that of
    // this field, so the end is 4 bytes for the field and 3 for the body further on.
    out->PutLong(out->GetPos() + 4 + 3);
    out->PutBytes("odd", 3);
    out->PutLong(static_cast<int32_t>(FourCC("PRFS")));
    const int32_t end = out.Placeholder();
    for (const uint8_t flag : {1, 1, 1, 0})
        out->PutByte(flag);
    out->PutLong(150);
    // The body is four flags and a long, 8 bytes, so the true end is 12 past the start of this
    // field. With -9 it falls at 3, still inside the field and before the body; with 100 it passes
    // the single long that follows.
    out.Patch(end, out->GetPos() + damage.sectionEnd);
    // A zero in the place of a tag ends the sections.
    out->PutLong(0);
    return out.Bytes();
}

TEST_F(NativeDocument, OlderSwappedAndEarlierFlavouredDocumentsLoad)
{
    struct Case {
        const char* magic;
        int32_t version;
        bool littleEndian;
    };
    // The versions lie on both sides of the changes in the format: cell styles come with version 4
    // and line titles with version 2, so 3 loses the style and 1 loses the title as well.
    const Case cases[] = {{"TABR", 9, false}, {"TABR", 9, true},  {"TANU", 9, false},
                          {"TANU", 7, true},  {"TABR", 3, false}, {"TABR", 1, false}};
    for (const auto& [magic, version, littleEndian] : cases) {
        SCOPED_TRACE(std::string(magic) + " " + std::to_string(version) + (littleEndian ? " swapped" : ""));
        const std::string_view name(magic);
        Builder out(name == "TANU" ? FourCC("TANU") : FourCC("TABR"), version, littleEndian);
        const std::string bytes = BuildDocument(out, other);
        // One sheet takes all the documents, and a restriction survives a load. Without this line
        // a TANU document read after a TABR one would seem to have set it.
        sheet.SetNoExternalCall(false);
        EXPECT_EQ(bytes.substr(0, 4), littleEndian ? std::string(name.rbegin(), name.rend()) : std::string(name));
        ASSERT_EQ(Load(sheet, bytes), kNone);

        EXPECT_EQ(sheet.GetCellColCount(), 10);
        EXPECT_EQ(Number("A1"), 7.5);
        EXPECT_EQ(Shown("B2"), "text");
        EXPECT_EQ(sheet.GetCellData(2, 2)->GetStyle() != nullptr, version > 3);
        EXPECT_EQ(sheet.GetColWidth(2, false), 100);
        EXPECT_FALSE(sheet.IsRowVisible(3));
        VText title;
        bool autoSort = false;
        sheet.GetColHeaderTitle(2, title, autoSort);
        // Without a title of its own, the column falls back to its letter.
        EXPECT_EQ(title.ToUTF8(), version > 1 ? "Price" : "B");
        EXPECT_EQ(sheet.GetNoExternalCall(), name == "TABR");
        EXPECT_EQ(sheet.GetDocInfo().GetTitle().ToUTF8(), "Old");
        EXPECT_TRUE(sheet.IsCellSelected(3, 3));
        EXPECT_EQ(sheet.GetZoom(), 150);
    }
}

TEST_F(NativeDocument, ADocumentCanRestrictHostCallsButNeverLiftsARestrictionInForce)
{
    Builder earlier(FourCC("TANU"), 9, false);
    // Both documents are made here, before the other sheet is restricted further down, so neither
    // of them asks for the restriction.
    const std::string unrestricted[] = {Save(other), BuildDocument(earlier, other)};
    for (const std::string& bytes : unrestricted) {
        sheet.SetNoExternalCall(true);
        ASSERT_EQ(Load(sheet, bytes), kNone);
        EXPECT_TRUE(sheet.GetNoExternalCall());
        // Emptying the sheet must not be a way around the restriction either.
        sheet.ClearView();
        EXPECT_TRUE(sheet.GetNoExternalCall());
    }

    other.SetNoExternalCall(true);
    sheet.SetNoExternalCall(false);
    ASSERT_EQ(Load(sheet, Save(other)), kNone);
    EXPECT_TRUE(sheet.GetNoExternalCall());
}

TEST_F(NativeDocument, DamageIsRefusedAndForeignDataChangesNothing)
{
    struct Case {
        const char* what;
        Damage damage;
        TBLanguageErrorKind error;
    };
    const Case cases[] = {
        {"a cell count beyond the data", {.cellCount = 0x01000000}, kDamagedDocument},
        {"a negative cell count", {.cellCount = -1}, kDamagedDocument},
        {"a cell longer than its record", {.cellLength = -4}, kDamagedDocument},
        {"a cell record beyond the data", {.cellLength = 0x00100000}, kDamagedDocument},
        {"an unknown kind of cell", {.cellKind = FourCC("WHAT")}, kDamagedDocument},
        {"a section that ends before it starts", {.sectionEnd = -9}, kDamagedDocument},
        {"a section that ends beyond the data", {.sectionEnd = 100}, kDamagedDocument},
        {"a record that is longer than its cell", {.cellLength = 6, .cellPadding = 6}, kNone},
    };
    // All the cases load into the same sheet, so each one also shows that the sheet still takes a
    // document after a refusal. The sound document comes last, and A1 is checked from it.
    for (const auto& [what, damage, error] : cases) {
        Builder out(FourCC("TABR"), 9, false);
        EXPECT_EQ(Load(sheet, BuildDocument(out, other, damage)), error) << what;
    }
    EXPECT_EQ(Number("A1"), 7.5);

    test::Type(sheet, 1, 1, "kept");
    std::string newer = Save(other);
    // Byte 7 is the low byte of the version, which takes bytes 4 to 7 in big-endian order. Version
    // 9 loads and 10 is refused.
    newer[7] = 10;
    EXPECT_EQ(Load(sheet, newer), kNewerVersion);
    EXPECT_EQ(Load(sheet, "TABX and the rest"), kNotADocument);
    EXPECT_EQ(Load(sheet, "TA"), kNotADocument);
    // These three refusals are decided from the first eight bytes, and the sheet must not have
    // been emptied by then.
    EXPECT_EQ(Shown("A1"), "kept");
}

/// No road puts such records in a document: a document that holds one is damaged, and is refused whole rather than
/// read into a sheet that later commands would trip over.
TEST_F(NativeDocument, RecordsOfWhatNoSheetHoldsAreDamaged)
{
    const tbEdge line(TBEdgeStyle::kSolid2, 0x0000FF);
    tbStyle bold;
    bold.GetFont().SetSize(18);
    struct Case {
        const char* what;
        std::function<void(tbTabulon&)> plant;
        TBLanguageErrorKind error;
    };
    const Case cases[] = {
        {"a border of a style that names no line",
         [&](tbTabulon& view) {
             // The cast makes a value that has no line of its own; the records are planted through
             // the lists themselves so that the save writes them as they are.
             view.GetEdgeList().AddRangeRowEdge({1, 1, 3, 1}, tbEdge(TBEdgeStyle{62}, 0));
         },
         kDamagedDocument},
        {"an unset border",
         [&](tbTabulon& view) {
             view.GetEdgeList().AddRangeColumnEdge({1, 1, 1, 3}, tbEdge());
         },
         kDamagedDocument},
        {"a border above the first row",
         [&](tbTabulon& view) {
             view.GetEdgeList().AddRangeColumnEdge({2, -4, 2, 3}, line);
         },
         kDamagedDocument},
        {"a border left of the first column",
         [&](tbTabulon& view) {
             view.GetEdgeList().AddRangeRowEdge({0, 2, 3, 2}, line);
         },
         kDamagedDocument},
        {"a border right of the last column and under the last row",
         [&](tbTabulon& view) {
             // Borders may lie one line past the grid, where the right side of the last column and
             // the lower side of the last row are kept. In a sheet of ten columns that is column
             // 11, which must load although no cell can be there.
             view.GetEdgeList().AddRangeColumnEdge({view.GetCellColCount() + 1, 1, view.GetCellColCount() + 1, 4},
                                                   tbEdge(TBEdgeStyle::kHalfPoint, 0));
             view.GetEdgeList().AddRangeRowEdge({1, view.GetCellRowCount() + 1, 3, view.GetCellRowCount() + 1}, line);
         },
         kNone},
        {"a range style above the first row",
         [&](tbTabulon& view) {
             view.GetRangeStyleList().AddRangeStyle(view.GetDefaultStyle(), {1, 0, 2, 2}, bold);
         },
         kDamagedDocument},
        {"an export range left of the first column",
         [&](tbTabulon& view) {
             view.GetExportRanges().Add({-3, 1, 2, 2});
         },
         kDamagedDocument},
        {"a print range above the first row",
         [&](tbTabulon& view) {
             view.GetPrinterSettings().AddRange({1, -1, 2, 2});
         },
         kDamagedDocument},
        {"a picture anchored left of the first column",
         [&](tbTabulon& view) {
             VPictureRecorder recorder(0, 0, 8, 8);
             recorder.FillVRect(0, 0, 8, 8);
             // The picture is pasted at a cell that exists, and only then moved to column 0. Cells
             // count from 1, so 0 is the nearest position off the sheet.
             view.GetPictureList().GetNth(view.PasteImage(2, 2, recorder.GetImage()))->SetCellColumn(0);
         },
         kDamagedDocument},
        {"more columns than a sheet has", [&](tbTabulon& view) { view.SetCellColCount(kMostSheetLines + 1, true); },
         kDamagedDocument},
        {"more rows than a sheet has", [&](tbTabulon& view) { view.SetCellRowCount(kMostSheetLines + 1, true); },
         kDamagedDocument},
        {"the largest sheet",
         [&](tbTabulon& view) {
             // The limit itself is allowed, one more is not: this case and the two before it hold
             // the check to the exact boundary.
             view.SetCellColCount(kMostSheetLines, true);
             view.SetCellRowCount(kMostSheetLines, true);
         },
         kNone},
    };
    for (const auto& [what, plant, error] : cases) {
        SCOPED_TRACE(what);
        // A new source for each case, so that a record planted earlier can't be the cause of a
        // later refusal.
        tbTabulon& source = *package.NewArea().sheet;
        test::Type(source, 1, 1, "planted");
        plant(source);
        ASSERT_EQ(Load(sheet, Save(source)), error);
        if (error == kNone) {
            EXPECT_EQ(Shown("A1"), "planted");
        }
    }
}

/// As cells outside the grid are.
TEST_F(NativeDocument, TheNamesOfCellsOutsideTheGridAreDropped)
{
    other.SetCellColCount(10, true);
    other.SetCellRowCount(20, true);
    other.SetCellName(2, 3, VText("Kept"));
    // The names go straight into the list, each exactly one line outside the ten by twenty grid.
    // Only the first entry spells out the tuple type; the others are converted to the type deduced
    // from it.
    for (const auto& [column, row, name] : {std::tuple{0, 3, "Before"}, {11, 3, "Right"}, {2, 21, "Below"}})
        other.GetCellNamesList().Add({column, row, VText(name)});
    ASSERT_EQ(Load(sheet, Save(other)), kNone);
    ASSERT_EQ(sheet.GetCellNamesList().GetCount(), 1);
    int32_t column = 0, row = 0;
    EXPECT_TRUE(sheet.GetCellNamesList().FindNamedCell(VText("Kept"), column, row));
    EXPECT_EQ(std::pair(column, row), std::pair(2, 3));
}

/// Data that stops between two sections reads as a document without the end tag, which is accepted.
TEST_F(NativeDocument, EveryTruncationFailsButThoseBetweenSections)
{
    FillEverything(other);
    const std::string whole = Save(other);
    std::set<size_t> sectionStarts = {whole.size() - 6 * 4};
    // The search starts at the first VSPI, so letters of the same kind in the cells or texts
    // before it are not taken for a section.
    for (const char* tag : {"VSPI", "HSPI", "COLB", "ROWB", "PRFS"})
        sectionStarts.insert(whole.find(tag, whole.find("VSPI")));
    for (size_t length = 0; length < whole.size(); ++length) {
        const TBLanguageErrorKind error = Load(sheet, std::string_view(whole).substr(0, length));
        // Below 8 bytes the tag and version are incomplete and the data counts as foreign. After
        // that a cut is accepted at one of the collected positions, or anywhere from the largest
        // of them on; the set is sorted, so rbegin gives that one.
        const TBLanguageErrorKind expected = length < 8                          ? kNotADocument
                                             : length >= *sectionStarts.rbegin() ? kNone
                                             : sectionStarts.contains(length)    ? kNone
                                                                                 : kDamagedDocument;
        ASSERT_EQ(error, expected) << "cut at " << length << " of " << whole.size();
    }
}

} // namespace

namespace {

using NativeDocumentArea = AreaTest;

TEST_F(NativeDocumentArea, ARefusedDocumentGivesTheWindowBackAsItWas)
{
    Run("area = qx.window{title = 'Sheet', width = 900, height = 600}");
    tbPlugIn& area = AreaOf("area");
    // The area has no status bar of its own; one is given here to see the documents reach it.
    new VStatusBar(&area, area.GetPainter(), gResFile, 1);
    area.DockToolbars();
    // Returns the bytes of a screenshot, so that two states of the window can be compared exactly.
    // The wait lets the window settle before it is taken.
    const auto picture = [&](const std::string& name) {
        Run("qx.wait(10)");
        const std::string path = folder / (name + ".png");
        EXPECT_TRUE(platform::SaveScreenAsPng(path));
        return test::ReadFile(path);
    };
    // The TANU flavour is used because it alone carries a byte for the menu bar. The opening goes
    // through pcall, so a refusal sets ok to false instead of ending the script.
    const auto open = [&](const Damage& damage) {
        Builder out(FourCC("TANU"), 9, false);
        test::WriteFile(folder / "earlier.qtb", BuildDocument(out, *area.GetTabulon(), damage));
        Run("ok = pcall(zivu.OpenDocument, area, qx.path(folder .. '/earlier.qtb'), 0)");
    };
    // Split, with the keys in the first pane, which shows the current cell.
    Run("zivu.AddPaneColumn(area, 1, 150, 0)");
    tbTabulon& view = *area.GetTabulon();
    view.SetActivePane(view.FindPane(1, 1));
    // Taken after the split and the change of pane, since this is the state that a refusal has to
    // give back.
    const std::string before = picture("before");

    // Whole, such a document hides the menu bar and the status bar; refused, it leaves them as they were.
    open({.sectionEnd = 100, .hScrollBars = 0, .menuBar = 0});
    // The damage is in the last section, so the reader has gone past the flags of the bars by the
    // time it fails. They must not have had a lasting effect.
    Run("equal(ok, false)");
    EXPECT_TRUE(area.GetMenuBar()->IsVisible());
    EXPECT_TRUE(area.GetStatusBar()->IsVisible());
    EXPECT_EQ(view.GetActivePane(), view.FindPane(1, 1));
    // Compared inside EXPECT_TRUE, so that a failure prints the message and not the bytes of two
    // images.
    EXPECT_TRUE(picture("refused") == before) << "the window has changed";

    open({.hScrollBars = 0, .menuBar = 0});
    Run("equal(ok, true)");
    EXPECT_FALSE(area.GetMenuBar()->IsVisible());
    EXPECT_FALSE(area.GetStatusBar()->IsVisible());
    const std::string hidden = picture("hidden");
    EXPECT_FALSE(hidden == before) << "the bars have stayed";
    // The opposite direction: the bars are hidden now, and the refused document asks for both.
    // They must stay hidden.
    open({.sectionEnd = 100});
    EXPECT_TRUE(picture("refused-hidden") == hidden) << "the window has changed";

    // A new document has the status bar back.
    view.SetConfirmModifs(false);
    ASSERT_TRUE(view.DoFileNew(area.GetSelector()));
    EXPECT_TRUE(area.GetStatusBar()->IsVisible());
}

} // namespace
