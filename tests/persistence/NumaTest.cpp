// Documents of the earlier product, built here field by field in either byte order.
#include "area/tbPlugIn.h"
#include "core/streams/VHandleStream.h"
#include "core/streams/VStream.h"
#include "core/strings/VString.h"
#include "graphics/images/VPictData.h"
#include "graphics/painters/VPictureRecorder.h"
#include "graphics/printing/VPrintSession.h"
#include "model/UserCommands.h"
#include "model/borders/tbEdgeList.h"
#include "model/cells/tbCellData.h"
#include "model/pictures/tbPicture.h"
#include "model/pictures/tbPictureList.h"
#include "model/printing/tbPrintSettings.h"
#include "model/ranges/tbRangeList.h"
#include "platform/memory/Handles.h"
#include "tests/support/area/AreaTest.h"
#include "tests/support/core/AllocationWatch.h"
#include "tests/support/persistence/StreamTest.h"
#include "ui/docking/VMenuToolBar.h"

#include <sstream>

namespace {

/// Numbers in the document's byte order; bytes as they are.
class NumaBytes {
public:
    explicit NumaBytes(bool swapped)
        : fSwapped(swapped)
    {
    }

    // Negative values wrap, and the low two bytes are what is written: -1 becomes FF FF in either
    // byte order.
    NumaBytes& Word(int32_t value) { return Put(static_cast<uint32_t>(value), 2); }
    // Takes 64 bits so that both -1 and an unsigned value with the top bit set can be passed; the
    // low 32 bits are kept.
    NumaBytes& Long(int64_t value) { return Put(static_cast<uint32_t>(value), 4); }
    // The first letter goes into the highest byte, so a tag behaves like any other number: it
    // reads forwards in a big-endian document and backwards in a swapped one, PREF becoming FERP.
    // The array of five is four letters and the closing zero.
    NumaBytes& Tag(const char (&tag)[5])
    {
        return Put(uint32_t(uint8_t(tag[0])) << 24 | uint32_t(uint8_t(tag[1])) << 16 | uint32_t(uint8_t(tag[2])) << 8
                       | uint8_t(tag[3]),
                   4);
    }
    NumaBytes& Bytes(std::string_view bytes)
    {
        fBytes += bytes;
        return *this;
    }
    // The length is a single byte, so a text can have at most 255 bytes, and the byte order has no
    // effect on it.
    NumaBytes& Counted(std::string_view text)
    {
        fBytes += static_cast<char>(text.size());
        fBytes += text;
        return *this;
    }
    // The order is top, left, bottom, right. Rows and columns count from 0 and the last two are
    // exclusive, so 0, 0, 10, 5 covers rows 1 to 10 and columns 1 to 5 of a sheet.
    NumaBytes& Rect(int32_t top, int32_t left, int32_t bottom, int32_t right)
    {
        return Word(top).Word(left).Word(bottom).Word(right);
    }
    /// A section: its tag, its length and what `fill` writes.
    template <class Fill>
    NumaBytes& Section(const char (&tag)[5], Fill fill)
    {
        // The contents are built apart, in the same byte order, because their length has to be
        // written in front of them. The length leaves out the eight bytes of the tag and of
        // itself.
        NumaBytes body(fSwapped);
        fill(body);
        return Tag(tag).Long(static_cast<int64_t>(body.fBytes.size())).Bytes(body.fBytes);
    }
    /// A counted section: a word count, two spare bytes, then the records.
    template <class Fill>
    NumaBytes& CountedSection(const char (&tag)[5], int32_t count, Fill fill)
    {
        // The count is what the caller says, not what fill writes, so the two have to be kept in
        // step by hand.
        return Section(tag, [&](NumaBytes& body) {
            body.Word(count).Word(0);
            fill(body);
        });
    }
    NumaBytes& Empty(const char (&tag)[5])
    {
        return CountedSection(tag, 0, [](NumaBytes&) {});
    }

    // Overwrites bytes that must already exist. For 0x0102 in two bytes the shifts are 8 and 0 in
    // big-endian order, giving 01 02, and 0 and 8 when swapped, giving 02 01.
    void PutAt(size_t offset, uint32_t value, int width)
    {
        for (int byte = 0; byte < width; ++byte) {
            const int shift = fSwapped ? 8 * byte : 8 * (width - 1 - byte);
            fBytes[offset + static_cast<size_t>(byte)] = static_cast<char>(value >> shift & 0xFF);
        }
    }

    std::string fBytes;
    bool fSwapped;

private:
    NumaBytes& Put(uint32_t value, int width)
    {
        // Makes room first, then lets PutAt fill it, so that the byte order is decided in one
        // place.
        fBytes.append(static_cast<size_t>(width), '\0');
        PutAt(fBytes.size() - static_cast<size_t>(width), value, width);
        return *this;
    }
};

// The choices for one document. The defaults give a big-endian document of version 15 with all its
// sections, and each test names only what it changes.
struct Fixture {
    bool swapped = false;
    int32_t version = 15;
    bool withPreferences = true;
    // The whole word as it is stored, so that a test can set its high and low bytes apart.
    int32_t menuBar = 1;
    bool rangesBeforeTheSheet = false; ///< Print and export ranges that reach above and left of the sheet.
    size_t padding = 0;                ///< Bytes that nothing names, after the styles and the pools of texts and names.
};

std::string PictureBytes()
{
    VPictureRecorder recorder(0, 0, 40, 20);
    recorder.FillVRect(0, 0, 40, 20);
    const std::unique_ptr<VPictData> image = recorder.GetImage();
    const std::span<uint8_t> bytes = platform::HandleBytes(image->GetData());
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// A style record of the version: font, size, face, colours, alignment, format code and flags.
void StyleRecord(NumaBytes& out, int32_t version, int32_t face, int32_t formatCode)
{
    out.Word(-1).Word(-1);
    // From version 15 the face is the high byte of a word, so swapping moves it to the second
    // byte. Before that it is a plain byte that comes first in either order. The added colour and
    // the wider form make the record 20 bytes instead of 16.
    if (version >= 15)
        out.Word(face << 8).Long(0).Long(0x00FFFFFF);
    else
        out.Bytes(std::string{static_cast<char>(face), 0}).Long(0);
    out.Bytes(std::string{0, static_cast<char>(formatCode)}).Word(0).Word(0);
}

std::string BuildDocument(const Fixture& fixture)
{
    // Version 15 added a colour to the styles inside the fixed record, and so moved the fields
    // behind them.
    const bool coloured = fixture.version >= 15;
    NumaBytes out(fixture.swapped);
    out.Bytes(fixture.swapped ? "ssxQ" : "Qxss").Long(0).Tag("REC ").Long(630);
    // The head and the tag and length of the record take 16 bytes, so a field at offset n of the
    // record is written at 16 + n. Everything not set below stays zero.
    out.fBytes.resize(16 + 630, '\0');
    out.PutAt(16, static_cast<uint32_t>(fixture.version), 2);
    out.PutAt(78, 20, 2);
    out.PutAt(80, 40, 2);
    // Each style in the record grows from 10 to 14 bytes with its colour. Fields after the first
    // style therefore move by 4, those after the second by 8, and those after the third by 12,
    // which is why 494 below becomes 506.
    const size_t shift = coloured ? 4 : 0;
    out.PutAt(170 + shift, static_cast<uint32_t>(fixture.menuBar), 2);
    out.PutAt(232 + shift, 1, 2); // row 2
    out.PutAt(234 + shift, 2, 2); // column C
    // The width of columns without a record of their own, and on the next line the height of such
    // rows: the summary finds 90 for column A and 17 for row 1.
    out.PutAt(324 + (coloured ? 8 : 0), 90, 2);
    out.PutAt(326 + (coloured ? 8 : 0), 17, 2);
    out.PutAt(328 + (coloured ? 8 : 0), 0x02 | 0x04, 1);
    out.PutAt(336 + (coloured ? 8 : 0), 0x00808080, 4);
    // Margins of 10, 20, 30 and 40 for top, left, bottom and right. They are read as they stand
    // unless the preferences add the border of the paper.
    for (int32_t margin = 0; margin < 4; ++margin)
        out.PutAt(452 + (coloured ? 8 : 0) + 2 * static_cast<size_t>(margin), static_cast<uint32_t>(10 * (margin + 1)),
                  2);
    for (const size_t style : {size_t{82}, size_t{312 + shift}, size_t{484} + (coloured ? 8 : 0)}) {
        out.PutAt(style, 0xFFFF, 2);
        out.PutAt(style + 2, 10, 2);
        if (coloured)
            out.PutAt(style + 10, 0x00FFFFFF, 4);
    }
    out.PutAt((coloured ? 506 : 494) + 137, 1, 1);

    out.CountedSection("CDIM", 1, [](NumaBytes& body) { body.Word(1).Word(120); });
    // Row 2 gets a height of 30. The second record names a row beyond the 8190 of the sheet and
    // must neither fail nor enlarge it.
    out.CountedSection("LDIM", 2, [](NumaBytes& body) { body.Word(1).Word(30).Word(9000).Word(5); });
    out.CountedSection("SEL ", 1, [](NumaBytes& body) { body.Rect(1, 1, 2, 2); });
    out.CountedSection("PARA", 1, [&](NumaBytes& body) {
        if (fixture.rangesBeforeTheSheet)
            body.Rect(-5, -3, 10, 5);
        else
            body.Rect(0, 0, 8190, 256);
    });
    out.CountedSection("OARA", 1, [](NumaBytes& body) { body.Rect(0, 0, 10, 5); });

    // Cells refer to their text by its byte offset here. With a length byte before each, the texts
    // start at 0, 2, 3 and 9, and the formula follows at 14.
    NumaBytes pool(fixture.swapped);
    pool.Counted("7").Counted("").Counted("hello").Counted("12.5");
    const size_t formula = pool.fBytes.size();
    NumaBytes items(fixture.swapped);
    // The formula is in postfix order: two cell references, each a row and a column from 0, then
    // the operator. It reads as $A$1+$A$2, and 7 + 12.5 gives the 19.5 shown in A3.
    items.Bytes("\x63").Word(0).Word(0).Bytes("\x63").Word(1).Word(0).Bytes("+");
    pool.Counted(items.fBytes);
    const std::string padding(fixture.padding, '\0');
    out.Section("STR#", [&](NumaBytes& body) { body.Bytes(pool.fBytes).Bytes(padding); });
    out.Section("DATA", [&](NumaBytes& body) {
        // Each entry is a row, a column and a pool offset. The top bit marks the offset of a
        // formula, and -1 stands for no text. Column 300 lies beyond the 256 of the sheet, so that
        // cell has nowhere to go.
        const std::pair<std::pair<int32_t, int32_t>, int64_t> cells[] = {
            {{0, 0}, 0},   {{0, 1}, 2}, {{0, 2}, 3}, {{1, 0}, 9}, {{2, 0}, static_cast<int64_t>(0x80000000 | formula)},
            {{0, 300}, 0}, {{3, 3}, -1}};
        // The count grew from a word to a long with version 10, which moves all the cell records
        // by two bytes.
        if (fixture.version >= 10)
            body.Long(std::size(cells));
        else
            body.Word(std::size(cells));
        body.Word(0);
        // A record takes 18 bytes, with the pool offset 6 bytes into it. In version 15 the first
        // record starts 14 bytes after the section's tag, so its offset lies at 20, where the
        // damage test overwrites it.
        for (const auto& [place, reference] : cells)
            body.Word(place.first).Word(place.second).Word(0).Long(reference).Long(0).Long(0);
    });
    out.Section("FMT ", [&](NumaBytes& body) {
        body.Word(2).Word(0);
        // The first style is bold with format code 42, which comes out as the third pattern of the
        // FMT# section. The second style is plain.
        StyleRecord(body, fixture.version, 1, 42);
        StyleRecord(body, fixture.version, 0, 0);
        body.Bytes(padding);
    });
    out.Section("FMTR", [](NumaBytes& body) {
        // Each entry gives a rectangle and the number of a style, counted from 1. A1 takes the
        // bold one and B1 the plain one; C1 names style 99, which does not exist, and must come
        // out without it.
        body.Word(3).Word(0).Rect(0, 0, 1, 1).Word(1).Rect(0, 1, 1, 2).Word(2).Rect(0, 2, 1, 3).Word(99);
    });
    out.Section("FMT#", [](NumaBytes& body) { body.Word(0).Counted("0.0").Counted("0.00").Counted("#,##0 \"kg\""); });
    // A pool like that of the texts: total is at offset 0 and, after a length byte and five
    // letters, Title is at 6.
    out.Section("NAM#", [&](NumaBytes& body) { body.Counted("total").Counted("Title").Bytes(padding); });
    out.CountedSection("NAME", 1, [](NumaBytes& body) { body.Word(0).Word(1).Word(0); });
    out.Empty("LINK");
    // A row of -1 with column 2 titles column C. The second record has -1 for both and so titles
    // nothing.
    out.CountedSection("CRNM", 2, [](NumaBytes& body) { body.Word(6).Word(-1).Word(2).Word(6).Word(-1).Word(-1); });
    out.CountedSection("OBJS", 2, [&](NumaBytes& body) {
        // The first object is a frame whose corner is row 5, column 2, where the summary looks for
        // its top and left borders.
        body.Rect(4, 1, 6, 3).Bytes(std::string{0, 1}).Long(0x000000FF).Word(2).Word(9);
        // Version 9 lengthened the object records by four bytes. Both kinds of object keep to it:
        // 28 bytes from then on, 24 before.
        body.Bytes(std::string(fixture.version >= 9 ? 10 : 6, '\0'));
        // The second object is the picture, with its scales as fixed-point numbers of 16 fraction
        // bits. 2 * 65536 doubles the width and 65536 keeps the height, so the 40 by 20 picture is
        // shown as 80 by 20.
        body.Rect(7, 3, 8, 4).Bytes(std::string{0, 7}).Long(0).Long(2 * 65536).Long(65536).Word(0);
        if (fixture.version >= 9)
            body.Word(0).Word(0);
    });
    out.Section("PICT", [&](NumaBytes& body) {
        // A little-endian writer put the picture's first five words in its own order.
        std::string picture = PictureBytes();
        for (size_t word = 0; fixture.swapped && word < 5; ++word)
            std::swap(picture[2 * word], picture[2 * word + 1]);
        body.Bytes(picture);
    });
    // The six texts are told apart by their order alone, so the empty ones need their sections
    // too. The third one is the top right text that the summary reads.
    for (const char* text : {"top left", "", "page #p", "", "", "bottom right"})
        out.Section("HDR ", [&](NumaBytes& body) { body.Bytes(text); });
    if (fixture.version > 4)
        out.CountedSection("OUTP", 1,
                           [&](NumaBytes& body) { body.Rect(fixture.rangesBeforeTheSheet ? -2 : 0, 0, 2, 3); });
    if (fixture.withPreferences) {
        out.Section("PREF", [](NumaBytes& body) {
            // Two rectangles, the printable page of 700 by 500 and the paper around it from -5, -6
            // to 710, 512. The strips between them are added to the margins: 10 + 5, 20 + 6, 30 +
            // 10 and 40 + 12 make 15, 26, 40 and 52.
            body.Bytes(std::string(8, '\0')).Word(0).Word(0).Word(700).Word(500).Word(-5).Word(-6).Word(710).Word(512);
            // The 2 is the landscape orientation and the 80 the scale in percent, both checked
            // through the print session.
            body.Bytes(std::string(58 + 16, '\0')).Word(2).Bytes(std::string(14, '\0')).Word(80);
        });
    }
    return out.fBytes;
}

class NumaTest : public StreamTest {
protected:
    void Import(tbTabulon& into, const std::string& bytes)
    {
        ReadFrom(bytes, [&](VStream& stream) { into.ReadNumaDocument(&stream); });
    }

    TBLanguageErrorKind ImportError(tbTabulon& into, const std::string& bytes)
    {
        return test::ErrorOf([&] { Import(into, bytes); });
    }

    /// What a reader of the document should find, in a few lines.
    std::string Summary(tbTabulon& view)
    {
        std::ostringstream out;
        for (const char* cell : {"A1", "B1", "C1", "A2", "A3"}) {
            VText shown;
            view.GetCellString(shown, At(cell).fColumn, At(cell).fRow);
            out << cell << '=' << shown.ToUTF8() << ' ';
        }
        VText source;
        view.GetCellData(1, 3)->GetEditString(source, view, 1, 3);
        out << source.ToUTF8() << '\n';

        // The last of the four styles belongs to a cell far from the data, so it shows what the
        // sheet gives to cells without a style of their own.
        tbStyle a1, b1, c1, far;
        view.GetCellStyle(a1, 1, 1, true);
        view.GetCellStyle(b1, 2, 1, true);
        view.GetCellStyle(c1, 3, 1, true);
        view.GetCellStyle(far, 20, 20, true);
        VText pattern;
        view.GetCustomFormatString(a1.GetFormat().GetNumericFormat(), pattern);
        out << "bold " << int{a1.GetFont().GetFace().GetBold()} << int{b1.GetFont().GetFace().GetBold()}
            << int{c1.GetFont().GetFace().GetBold()} << " format " << pattern.ToUTF8() << " grid hidden "
            << int{a1.GetGridHidden() == kFlagOn} << int{far.GetGridHidden() == kFlagOn} << '\n';

        // Set to 0 beforehand, which no cell has as a column or row, so that a name that is not
        // found shows up in the text.
        int32_t namedColumn = 0, namedRow = 0, column = 0, row = 0;
        view.FindNamedCell(VText("total"), namedColumn, namedRow);
        VText title;
        bool autoSort = false;
        view.GetColHeaderTitle(3, title, autoSort);
        view.GetCurrentCell(column, row);
        out << "named " << namedColumn << ',' << namedRow << " title " << title.ToUTF8() << " current " << column << ','
            << row << " widths " << view.GetColWidth(2, false) << ',' << view.GetColWidth(1, false) << " heights "
            << view.GetRowHeight(2, false) << ',' << view.GetRowHeight(1, false) << " selected "
            << view.GetSelRangesCount() << '\n';

        tbEdge top, left;
        view.GetEdgeList().GetBorder(2, 5, top, left);
        const tbPicture* picture = view.GetPictureList().GetNth(1);
        out << "border " << int(top.GetStyle()) << ',' << int(left.GetStyle()) << " picture "
            << (picture ? std::to_string(picture->GetCellColumn()) + ',' + std::to_string(picture->GetCellRow()) + ' '
                              + std::to_string(picture->GetWidth()) + 'x' + std::to_string(picture->GetHeight())
                        : "none")
            << '\n';

        const tbPrintSettings& print = view.GetPrinterSettings();
        VText header;
        print.GetText(tbPrintText::kTopRight, header);
        out << "margins " << print.GetTopMargin() << ',' << print.GetLeftMargin() << ',' << print.GetBottomMargin()
            << ',' << print.GetRightMargin() << " header " << header.ToUTF8() << " print headers " << print.GetHeaders()
            << " border " << print.GetBorder() << " export " << view.GetExportRanges().GetCount() << " page breaks "
            << view.IsPageBreaksVisible() << " grid " << std::hex << view.GetHGridColor() << std::dec << " size "
            << view.GetCellColCount() << 'x' << view.GetCellRowCount();
        return out.str();
    }
};

// The first two lines of the summary, which have to be the same for version 15 and version 4. The
// rest depends on the preferences and the export ranges.
constexpr std::string_view kExpected = "A1=7 kg B1= C1=hello A2=12.5 A3=19.5 =$A$1+$A$2\n"
                                       "bold 100 format #,##0 \"kg\" grid hidden 01\n";

TEST_F(NumaTest, ReadsEveryPartOfADocumentInEitherByteOrder)
{
    for (const bool swapped : {false, true}) {
        tbTabulon& view = *package.NewArea().sheet;
        Import(view, BuildDocument({.swapped = swapped}));
        EXPECT_EQ(Summary(view), std::string(kExpected)
                                     + "named 1,2 title Title current 3,2 widths 120,90 heights 30,17 selected 1\n"
                                       "border 2,6 picture 4,8 80x20\n"
                                       "margins 15,26,40,52 header page #p print headers 1 border 1 export 1 page "
                                       "breaks 1 grid bfbfbf size 256x8190")
            << (swapped ? "swapped" : "big-endian");
        // The earlier product kept the orientation and the scale with the printer's preferences.
        ASSERT_TRUE(view.FindPrintSession());
        EXPECT_TRUE(view.FindPrintSession()->GetPaperLandscape());
        EXPECT_EQ(view.FindPrintSession()->GetPaperScale(), 80);
    }
}

TEST_F(NumaTest, ThePoolsAreReadAsFarAsTheCellsAndNamesReachIntoThem)
{
    if (!test::AllocationWatch::IsAvailable())
        GTEST_SKIP() << "only the address sanitizer sees the allocations";
    tbTabulon& plain = *package.NewArea().sheet;
    // An unpadded document is the measure: the padding must change nothing in what is read.
    Import(plain, BuildDocument({}));
    const std::string expected = Summary(plain);
    for (const size_t padding : {size_t{8} << 20, size_t{16} << 20}) {
        tbTabulon& view = *package.NewArea().sheet;
        // The handle holds the padded document and is made before the watch starts, so its own
        // size does not count against the limit.
        VHandle handle = MakeHandle(BuildDocument({.padding = padding}));
        VHandleStream stream(&handle);
        ASSERT_EQ(stream.OpenReading(), kNoError);
        const test::AllocationWatch watch;
        view.ReadNumaDocument(&stream);
        // Three sections carry the padding of 8 or 16 MB, so copying any one of them whole would
        // exceed the limit of 1 MB at once.
        EXPECT_LT(watch.GetLargest(), size_t{1} << 20) << padding << ": a pool read whole";
        stream.CloseReading();
        EXPECT_EQ(Summary(view), expected) << padding;
    }
}

TEST_F(NumaTest, OlderVersionsHaveShorterRecordsAndFewerSections)
{
    tbTabulon& view = *package.NewArea().sheet;
    // Version 4 takes the short side of each version test in BuildDocument: short styles and
    // objects, a word for the cell count, and no OUTP section.
    Import(view, BuildDocument({.version = 4, .withPreferences = false}));
    const std::string summary = Summary(view);
    EXPECT_EQ(summary.substr(0, kExpected.size()), kExpected);
    // Without preferences there is no paper border to add, so the margins are those of the fixed
    // record.
    EXPECT_NE(summary.find("margins 10,20,30,40"), std::string::npos) << summary;
    EXPECT_NE(summary.find("export 0"), std::string::npos) << summary;
    EXPECT_FALSE(view.FindPrintSession());
}

/// A range of a damaged document keeps its cells on the sheet, as the selection does, so that the document saves as
/// one that loads again.
TEST_F(NumaTest, RangesThatReachBeforeTheSheetKeepTheirCellsOnIt)
{
    tbTabulon& view = *package.NewArea().sheet;
    Import(view, BuildDocument({.rangesBeforeTheSheet = true}));
    ASSERT_EQ(view.GetPrinterSettings().GetRanges().GetCount(), 1);
    // Rows -5 to 9 and columns -3 to 4, counted from 0, lose the part before the sheet; what
    // remains is columns 1 to 5 and rows 1 to 10.
    EXPECT_EQ(view.GetPrinterSettings().GetRanges().GetNth(1), tbRange(1, 1, 5, 10));
    ASSERT_EQ(view.GetExportRanges().GetCount(), 1);
    EXPECT_EQ(view.GetExportRanges().GetNth(1), tbRange(1, 1, 3, 2));

    const std::string saved = Written([&](VStream& stream) { view.WriteTabulDocument(&stream); });
    // The native reader refuses a document with a range before the first row or column, so this
    // load would fail if the ranges had been taken over as they were.
    EXPECT_EQ(test::ErrorOf([&] { ReadFrom(saved, [&](VStream& stream) { sheet.ReadTabulDocument(&stream); }); }),
              TBLanguageErrorKind::kNone);
}

TEST_F(NumaTest, AForeignStreamChangesNothing)
{
    Fill("A1", "keep");
    std::string bytes = BuildDocument({});
    EXPECT_EQ(ImportError(sheet, "Qxsz" + bytes.substr(4)), TBLanguageErrorKind::kNotAnEarlierDocument);
    // The low byte of the long that follows the magic, which has to be zero.
    bytes[7] = 1;
    EXPECT_EQ(ImportError(sheet, bytes), TBLanguageErrorKind::kNotAnEarlierDocument);
    EXPECT_EQ(Shown("A1"), "keep");
}

TEST_F(NumaTest, DamageIsAnErrorAfterTheViewIsEmptied)
{
    const std::string good = BuildDocument({});
    // Overwrites bytes in a copy without changing its length, so the offsets found in the sound
    // document hold for each case.
    const auto damaged = [&](size_t at, std::string_view bytes) {
        std::string copy = good;
        copy.replace(at, bytes.size(), bytes);
        return copy;
    };
    const size_t cells = good.find("DATA");
    const size_t strings = good.find("STR#");
    const size_t selection = good.find("SEL ");
    // Replacements with zero bytes are given their length, because a literal alone would end at
    // its first zero.
    const std::pair<std::string, const char*> cases[] = {
        {damaged(8, "REX "), "record tag"},
        {damaged(12, std::string("\0\0\0\0", 4)), "record length"},
        {damaged(selection, "LES "), "section out of order"},
        {damaged(strings + 4, std::string("\x7F\0\0\0", 4)), "length beyond the data"},
        {damaged(cells + 20, std::string("\0\0\x20\0", 4)), "pool offset beyond the pool"},
        {damaged(cells + 8, std::string("\0\0\x7F\0", 4)), "count beyond the section"},
        {damaged(good.find("FMT#"), "FMTX"), "no custom format strings"},
        {damaged(good.find("PICT"), "PICX"), "picture missing"},
    };
    for (const auto& [bytes, what] : cases) {
        // Each case has a view of its own, so that nothing read in part for one can affect the
        // next.
        tbTabulon& view = *package.NewArea().sheet;
        Fill("A1", "x");
        EXPECT_EQ(ImportError(view, bytes), TBLanguageErrorKind::kDamagedDocument) << what;
    }
}

TEST_F(NumaTest, EveryTruncationIsAnErrorOrWhatCameBefore)
{
    const std::string bytes = BuildDocument({.swapped = true});
    // In a swapped document the tag PREF is stored backwards. It is the last section and an
    // optional one, so a cut at its start or inside it still gives a document.
    const size_t preferences = bytes.find("FERP");
    ASSERT_NE(preferences, std::string::npos);
    // Goes byte by byte through the fixed record, which ends at 646, and into the first sections,
    // then in steps of 7 to keep the number of readings down.
    for (size_t length = 0; length < bytes.size(); length += length < 700 ? 1 : 7) {
        tbTabulon& view = *package.NewArea().sheet;
        const TBLanguageErrorKind error = ImportError(view, bytes.substr(0, length));
        if (length < 8)
            EXPECT_EQ(error, TBLanguageErrorKind::kNotAnEarlierDocument) << length;
        else if (length < preferences)
            EXPECT_EQ(error, TBLanguageErrorKind::kDamagedDocument) << length;
        else
            EXPECT_EQ(error, TBLanguageErrorKind::kNone) << length;
    }
}

using NumaArea = AreaTest;

TEST_F(NumaArea, TheLowByteOfTheMenuWordShowsOrHidesTheMenuBarAndItsToolBar)
{
    Run("area = qx.window{title = 'Sheet'}");
    tbPlugIn& area = AreaOf("area");
    struct Case {
        int32_t word;
        bool swapped;
        bool shown;
    };
    // 0x100 has a low byte of 0 and must hide the bar although the word is not zero. All the cases
    // use one area, and the expected state changes each time, so a reading that left the bar alone
    // would be noticed.
    const Case cases[] = {
        {0, false, false}, {1, false, true}, {0x100, false, false}, {1, true, true}, {0, true, false}};
    for (const auto& [word, swapped, shown] : cases) {
        const std::string bytes = BuildDocument({.swapped = swapped, .menuBar = word});
        StreamTest::ReadFrom(bytes, [&](VStream& stream) { area.GetTabulon()->ReadNumaDocument(&stream); });
        // Both the bar's own flag and what the user is shown are checked, along with the tool bar
        // that goes with it.
        EXPECT_EQ(area.GetMenuBar()->IsVisibleToUser(), shown) << word << ' ' << swapped;
        EXPECT_EQ(area.GetMenuBar()->IsVisible(), shown) << word << ' ' << swapped;
        EXPECT_EQ(area.IsToolBarVisibleToUser(kMenuBarCompanionID), shown) << word << ' ' << swapped;
    }
}

TEST_F(NumaArea, AnEarlierDocumentComesInUnmodifiedAndUntitled)
{
    // The file name has no extension, so it gives no hint of the format.
    test::WriteFile(folder / "earlier", BuildDocument({}));
    Run(R"(
        area = zivu.NewOffscreenArea()
        zivu.OpenDocument(area, qx.path(folder .. "/earlier"), 0)
        equal(zivu.GetCellReal(area, 1, 2), 12.5)
    )");
    tbTabulon& view = *AreaOf("area").GetTabulon();
    EXPECT_FALSE(view.IsDirtyDocument());
    EXPECT_EQ(view.GetCurrentFile(), nullptr);
}

} // namespace
