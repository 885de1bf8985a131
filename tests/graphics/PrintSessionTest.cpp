/*
 * Checks that a print session keeps its paper, margins, scale and job settings through setters,
 * streams, dialogs and real print jobs. Bytes composes stored blocks by hand, Read loads them into
 * a session and Written returns what a session stores, so tests can compare a load with known
 * input or one save with the next. Lengths are in 0.01 mm and come in two kinds, physical and
 * scaled, where scaled is physical times 100 / scale. The job tests print to a PDF, end the job
 * and then have poppler's tools read the file.
 */
#include "platform/printing/PrintSession.h"
#include "core/memory/VMemoryMgr.h"
#include "core/streams/VHandleStream.h"
#include "core/streams/VPtrStream.h"
#include "graphics/painters/VPainter.h"
#include "graphics/printing/VPrintSession.h"
#include "platform/files/Paths.h"
#include "platform/printing/PrintDialogs.h"
#include "tests/support/host/HostTest.h"
#include "tests/support/platform/Pdf.h"

#include <gmock/gmock.h>

using testing::ContainsRegex;

namespace {

constexpr int32_t kLetterWidth = 21590; // 612 points, truncated to 0.01 mm.
constexpr int32_t kMargin = 635;        // 18 points.

/// Bytes made of big-endian longs and words, with room for anything else.
struct Bytes {
    // Holds raw bytes, zeros included, so its length comes from size() and not from a terminator.
    std::string fData;

    Bytes& Long(uint32_t value)
    {
        // The highest byte goes first; the cast keeps the low eight bits of each shift.
        for (int shift = 24; shift >= 0; shift -= 8)
            fData.push_back(static_cast<char>(value >> shift));
        return *this;
    }
    Bytes& Word(uint16_t value)
    {
        fData.push_back(static_cast<char>(value >> 8));
        fData.push_back(static_cast<char>(value));
        return *this;
    }
    Bytes& Text(std::string_view text)
    {
        fData += text;
        return *this;
    }
    /// 'UPRI' with a letter sheet, margins of 1 cm, and the given landscape word and scale.
    Bytes& User(uint16_t landscape = 0, int16_t scale = 100)
    {
        // This block has no length field, unlike the tagged blocks that tests append after it. It
        // takes 38 bytes, or 46 together with Header. The lengths are scaled ones, so at a scale
        // of 50 the sheet is physically half as wide as the number written here.
        Long(FourCC("UPRI")).Word(1).Word(landscape).Long(kLetterWidth).Long(27940);
        Long(1000).Long(1000).Long(1000).Long(1000);
        return Word(static_cast<uint16_t>(scale)).Word(72).Word(72);
    }
};

Bytes Header()
{
    // The chain yields a reference into a temporary, so the result is returned by value and copied
    // before the temporary ends.
    return Bytes().Long(FourCC("XPRI")).Long(3);
}

class PrintSessionTest : public HostTest {
protected:
    PrintSessionTest() { platform::SetSpoolFolder(folder / "spool"); }
    ~PrintSessionTest() override
    {
        // The spool folder and the queued dialog answers are global to the platform layer. They
        // are reset here, before the base class is torn down, so that the next test doesn't
        // inherit them.
        platform::SetSpoolFolder({});
        platform::ClearPrintDialogAnswers();
    }

    static std::string Written(const VPrintSession& session)
    {
        VHandleStream stream;
        stream.OpenWriting();
        EXPECT_EQ(session.WriteToStream(&stream), kNoError);
        const int32_t size = stream.GetSize();
        stream.CloseWriting();
        // The stream's data sits in a handle, which has to stay locked while its bytes are copied;
        // the string returned owns its own copy.
        VHandle handle = stream.GetHandle();
        std::string bytes(static_cast<size_t>(size), '\0');
        std::memcpy(bytes.data(), gMemory->LockHandle(handle), bytes.size());
        gMemory->UnlockHandle(handle);
        return bytes;
    }

    /// Reads the bytes into the session; the position where reading stopped goes to `stoppedAt`.
    static VError Read(VPrintSession& session, const std::string& bytes, int32_t* stoppedAt = nullptr,
                       bool swapped = false)
    {
        // The stream reads straight from the caller's string, which therefore has to outlive this
        // call.
        VPtrStream stream(bytes.data(), static_cast<int32_t>(bytes.size()));
        stream.OpenReading();
        if (swapped)
            stream.SetCpuKind(kCpuIntel, kCpuPowerPC);
        const VError result = session.ReadFromStream(&stream);
        // A session may switch the stream's byte order to suit the block. It must switch back, or
        // whatever is read next from the same stream would come out reversed; each test that loads
        // through here checks this.
        EXPECT_EQ(stream.IsSwapped(), swapped) << "the byte order comes back";
        if (stoppedAt)
            *stoppedAt = stream.GetPos();
        return result;
    }

    static PaperSettings PaperOf(const VPrintSession& session)
    {
        PaperSettings paper;
        session.GetPaperSettings(paper);
        return paper;
    }

    /// What one of poppler's tools says about a file.
    std::string Inspect(const std::string& tool, const std::string& file)
    {
        // The tool's output replaces that of the call before. The quotes keep a path with spaces
        // in one piece for the shell.
        const std::string said = folder / "said";
        EXPECT_EQ(std::system((tool + " '" + file + "' > '" + said + "'").c_str()), 0);
        return test::ReadFile(said);
    }
};

} // namespace

TEST_F(PrintSessionTest, StartsWithThePrintersLetterSheetAndMarginsOnTheNextStep)
{
    VPrintSession session(false);
    const PaperSettings paper = PaperOf(session);
    EXPECT_EQ(paper.fKind, 1);
    EXPECT_EQ(paper.fWidth, kLetterWidth);
    EXPECT_EQ(paper.fPrintable.fLeft, kMargin);
    // The printer's own margin of 635 is rounded up to a multiple of 500, hence 1000.
    EXPECT_EQ(paper.fUser.fLeft, 1000) << "the next 5 mm above 6.35 mm";
    EXPECT_EQ(paper.fScale, 100);
    EXPECT_TRUE(session.AreSettingsValidated());
    EXPECT_EQ(session.GetPrinterHoldCount(), 0);
}

TEST_F(PrintSessionTest, PaperScaleMarginsAndCopiesSurviveTheStream)
{
    VPrintSession session(false);
    // The size goes in while the scale is still 100. SetPaperSize takes scaled points, so after
    // SetPaperScale(50) the same numbers would mean a sheet half as wide and high.
    session.SetPaperSize(595, 842);
    session.SetPaperLandscape(true);
    session.SetPaperScale(50);
    session.SetPhysicalUserMargins(2000, 1500, 2500, 3000);
    session.SetJobNumCopies(3);
    session.SetJobName(VText("Quarter"));
    session.SetColorMode(5);

    VPrintSession second(false);
    const VError result = Read(second, Written(session));
    // Either result counts as a successful load; the fields checked below must be right in both
    // cases.
    EXPECT_TRUE(result == kNoError || result == VPrintSession::kReadForOtherPaper) << result;
    const PaperSettings paper = PaperOf(second);
    EXPECT_TRUE(paper.fLandscape);
    EXPECT_EQ(paper.fScale, 50);
    int32_t width = 0, height = 0;
    second.GetPhysicalPaperSize(width, height);
    // 842 * 2540 / 72 is 29703.9 and 595 * 2540 / 72 is 20990.3; both are cut to whole units, and
    // landscape puts the longer side across.
    EXPECT_EQ(width, 29703) << "842 by 595 points, in 0.01 mm";
    EXPECT_EQ(height, 20990);
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    second.GetPhysicalUserMargins(left, top, right, bottom);
    EXPECT_EQ(std::tuple(left, top, right, bottom), std::tuple(2000, 1500, 2500, 3000));
    EXPECT_EQ(second.GetJobNumCopies(), 3u);
    VText name;
    second.GetJobName(name);
    EXPECT_EQ(name.ToUTF8(), "Quarter");
    EXPECT_EQ(second.GetColorMode(), 5);

    VPrintSession third(false);
    Read(third, Written(second));
    EXPECT_TRUE(VPrintSession::EqualPaperSettings(PaperOf(third), paper)) << "a second round changes nothing";
}

TEST_F(PrintSessionTest, ABlockIsReadInEitherByteOrderAndStopsInFrontOfWhatFollows)
{
    VPrintSession session(false);
    // The landscape word has a bit set in its high byte and none in its low byte, so it must read
    // as portrait.
    const std::string block = Header().User(0x0100).fData;
    int32_t stoppedAt = 0;
    // Four whole bytes that are no known tag end the settings without an error. The reader has to
    // step back over them, so that the position is 46, the length of the block.
    EXPECT_EQ(Read(session, block + "NEXT", &stoppedAt), VPrintSession::kReadUnvalidated);
    EXPECT_EQ(stoppedAt, static_cast<int32_t>(block.size()));
    EXPECT_FALSE(session.GetPaperLandscape()) << "only the low byte of the word counts";
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    session.GetScaledUserMargins(left, top, right, bottom);
    EXPECT_EQ(left, 1000);

    // The same block, every number reversed, read by a stream that expects big-endian data.
    std::string reversed;
    const auto reverse = [&](size_t from, size_t width) {
        const std::string part = block.substr(from, width);
        reversed.append(part.rbegin(), part.rend());
    };
    // The magic, the version and the 'UPRI' tag are three longs, which make up the first 12 bytes.
    for (size_t at = 0; at < 12; at += 4)
        reverse(at, 4);
    // Widths of the fields behind the tag: two words, six longs and three words, 34 bytes in all.
    // The two strings grow in step, so the offset passed works out as reversed.size(), the start
    // of the next field.
    for (const size_t width : {2, 2, 4, 4, 4, 4, 4, 4, 2, 2, 2}) {
        reverse(12 + (reversed.size() - 12), width);
    }
    VPrintSession other(false);
    // The stream starts out unswapped, so the session has to tell the byte order from the data
    // itself.
    EXPECT_EQ(Read(other, reversed, nullptr, false), VPrintSession::kReadUnvalidated);
    EXPECT_EQ(PaperOf(other).fWidth, kLetterWidth);
}

TEST_F(PrintSessionTest, DamagedBlocksAreErrorsAndResetTheSettings)
{
    // The cases cut this block at different depths: inside its last fields, inside a following
    // tag, and inside blocks whose lengths promise more than is there. The inner length 0xFFFFFFF0
    // is -16 as a signed long and must not move the reader backwards.
    const std::string whole = Header().User().fData;
    const struct {
        const char* fWhat;
        std::string fBytes;
        VError fResult;
    } cases[] = {
        {"another magic", Bytes().Long(FourCC("XPRX")).Long(3).fData, VPrintSession::kNotPrintSettings},
        {"a cut 'UPRI'", whole.substr(0, whole.size() - 3), kErrEndOfData},
        {"a cut tag", whole + "MP", kErrEndOfData},
        {"a block past the end", Header().User().Long(FourCC("WPRI")).Long(50).Text("short").fData, kErrEndOfData},
        {"a negative inner length", Header().User().Long(FourCC("CPRI")).Long(20).Long(0xFFFFFFF0).Text("x").fData,
         kErrEndOfData},
    };
    for (const auto& [what, bytes, expected] : cases) {
        VPrintSession session(false);
        // A scale other than 100 shows whether a failed load resets the session or leaves the old
        // settings in place.
        session.SetPaperScale(40);
        EXPECT_EQ(Read(session, bytes), expected) << what;
        EXPECT_EQ(session.GetPaperScale(), 100) << what << ": reset";
        EXPECT_EQ(PaperOf(session).fWidth, kLetterWidth) << what;
    }
}

TEST_F(PrintSessionTest, AStoredScaleBelowOneIsReadAsFullSize)
{
    VPrintSession session(false);
    // The landscape flag is set here, yet the width comes back as stored: the flag doesn't swap
    // the stored sides.
    Read(session, Header().User(1, 0).fData);
    EXPECT_EQ(session.GetPaperScale(), 100);
    EXPECT_TRUE(session.GetPaperLandscape());
    int32_t width = 0, height = 0;
    session.GetPhysicalPaperSize(width, height);
    EXPECT_EQ(width, kLetterWidth);
}

// A damaged paper of two billion units would make a page that holds the whole sheet: stored lengths take the bounds
// of the platform's page formats, and margins leave some of the paper to print on.
TEST_F(PrintSessionTest, AStoredPaperStaysWithinWhatAPageCanBe)
{
    // The limit applies to the physical sheet, so it has to come out the same at both scales:
    // 508000 units are 14400 points, or 200 inches.
    for (const int16_t scale : {100, 25}) {
        VPrintSession session(false);
        Bytes bytes = Header();
        bytes.Long(FourCC("UPRI")).Word(1).Word(0).Long(0x76752070).Long(0x1F000000);
        // Two margins far wider than the paper, one of -256 and one of 1000. The plausible one
        // must survive while the others are brought into range.
        bytes.Long(0x74696E67).Long(0x74696E67).Long(0xFFFFFF00).Long(1000);
        bytes.Word(static_cast<uint16_t>(scale)).Word(0xFFFF).Word(0xFFFF);
        Read(session, bytes.fData);
        int32_t width = 0, height = 0;
        session.GetPhysicalPaperSize(width, height);
        EXPECT_EQ(width, 508000) << scale;
        EXPECT_EQ(height, 508000) << scale;
        const PaperSettings paper = PaperOf(session);
        EXPECT_LT(paper.fUser.fLeft + paper.fUser.fRight, paper.fWidth) << scale;
        EXPECT_GE(paper.fUser.fTop, 0) << scale;
        EXPECT_EQ(paper.fUser.fBottom, 1000) << scale;
    }
    // A paper within them is read as it was stored.
    VPrintSession session(false);
    Read(session, Header().User().fData);
    EXPECT_EQ(PaperOf(session).fWidth, kLetterWidth);
    EXPECT_EQ(PaperOf(session).fUser.fLeft, 1000);
}

TEST_F(PrintSessionTest, ForeignPlatformDataIsRefusedAndTheFieldsRebuildIt)
{
    // A 'CPRI' whose settings are not ours, and an 'MPRI' that is foreign too.
    const std::string bytes = Header()
                                  .User(1, 50)
                                  .Long(FourCC("CPRI"))
                                  .Long(8 + 5 + 4)
                                  .Long(5)
                                  .Text("abcde")
                                  .Long(4)
                                  .Text("wxyz")
                                  .Long(FourCC("MPRI"))
                                  .Long(3)
                                  .Text("old")
                                  .fData;
    // The 'CPRI' length of 17 covers two inner length longs and nine bytes of text. The session
    // has to get past both foreign blocks and still keep what 'UPRI' said.
    VPrintSession session(false);
    const VError result = Read(session, bytes);
    EXPECT_TRUE(result == kNoError || result == VPrintSession::kReadForOtherPaper
                || result == VPrintSession::kReadUnvalidated)
        << result;
    EXPECT_TRUE(session.GetPaperLandscape());
    EXPECT_EQ(session.GetPaperScale(), 50);
    // Printing rebuilds the page format from the fields: the sheet as read, 215.9 mm by 279.4 mm at half size.
    session.SetPrintDestination(2, VText(std::u16string_view(platform::NativePathToColon(folder / "foreign.pdf"))));
    VPainter* painter = session.BeginPrinting(nullptr);
    ASSERT_NE(painter, nullptr);
    EXPECT_TRUE(session.EndPrinting());
    // The stored 21590 by 27940 are scaled lengths, so half of them is printed: 612 by 792 points
    // become 306 by 396. The landscape flag doesn't turn the sheet here either.
    EXPECT_THAT(Inspect("pdfinfo", folder / "foreign.pdf"), ContainsRegex("Page size: +306 x 396 pts"));
}

TEST_F(PrintSessionTest, PaperKindsAreFoundByNearestSize)
{
    // A size a few units off still finds its kind, and a width of 21590 gives kind 1 even with an
    // unusual height. There is no result for "none": a square metre and a size of 0 by 0 get a
    // kind as well.
    const struct {
        int32_t fWidth;
        int32_t fHeight;
        int16_t fKind;
    } cases[] = {{21599, 27949, 1}, {21000, 29700, 9},    {21590, 12345, 1}, {29700, 42000, 8},
                 {20990, 29690, 9}, {100000, 100000, 66}, {0, 0, 43}};
    for (const auto& [width, height, kind] : cases)
        EXPECT_EQ(VPrintSession::GetPaperKindFromSize(width, height), kind) << width << " x " << height;
}

TEST_F(PrintSessionTest, ScaleKeepsPhysicalLengths)
{
    VPrintSession session(false);
    session.SetPaperScale(50);
    int32_t width = 0, height = 0;
    session.GetScaledPaperSize(width, height);
    EXPECT_EQ(width, 2 * kLetterWidth);
    session.GetPhysicalPaperSize(width, height);
    EXPECT_EQ(width, kLetterWidth);
    // The setter ignores a scale of 0 and keeps the last one, whereas loading a stored 0 gives
    // 100.
    session.SetPaperScale(0);
    EXPECT_EQ(session.GetPaperScale(), 50);

    // At 200 % a physical margin of 1000 is 1000 * 100 / 200 = 500 in scaled units, and it must
    // convert back without loss.
    session.SetPaperScale(200);
    session.SetPhysicalUserMargins(1000, 1000, 1000, 1000);
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    session.GetScaledUserMargins(left, top, right, bottom);
    EXPECT_EQ(left, 500);
    session.GetPhysicalUserMargins(left, top, right, bottom);
    EXPECT_EQ(std::tuple(left, top, right, bottom), std::tuple(1000, 1000, 1000, 1000));
}

TEST_F(PrintSessionTest, SizeAndCopiesReachThePlatformAndReadBack)
{
    VPrintSession session(false);
    session.SetPaperLandscape(true);
    session.SetPaperScale(50);
    session.SetPaperSize(1000, 800); // Scaled points, as the sheet sees the paper.
    int32_t width = 0, height = 0;
    session.GetScaledPaperSize(width, height);
    // 1000 * 2540 / 72 is 35277.7, cut to whole units. The result is in scaled units, so the
    // physical sheet is half as wide.
    EXPECT_EQ(width, 35277);
    EXPECT_EQ(height, 28222);
    EXPECT_TRUE(session.GetPaperLandscape());

    session.SetJobNumCopies(4);
    session.ValidateSettings();
    EXPECT_EQ(session.GetJobNumCopies(), 4u) << "the count reaches the settings without the printer held";
}

TEST_F(PrintSessionTest, ThePrinterIsTakenOnceForNestedHolds)
{
    VPrintSession session(false);
    session.Close();
    EXPECT_EQ(session.GetPrinterHoldCount(), 0) << "a close after no open changes nothing";
    // Both counters are set up before the first Open so that they see the one take; they are read
    // again after the closes.
    const auto takes = CountCalls(wire::kTakePrinter);
    const auto releases = CountCalls(wire::kReleasePrinter);
    ASSERT_TRUE(session.Open());
    ASSERT_TRUE(session.Open());
    session.Close();
    // The inner Close lowers the hold count from 2 to 1 and keeps the printer; the outer one gives
    // it back.
    EXPECT_EQ(*releases, 0);
    EXPECT_EQ(session.GetPrinterHoldCount(), 1);
    session.Close();
    EXPECT_EQ(*takes, 1);
    EXPECT_EQ(*releases, 1);
}

TEST_F(PrintSessionTest, DestinationsOfKnownKindsAreKept)
{
    VPrintSession session(false);
    int32_t kind = 0;
    VText path;
    session.SetPrintDestination(3, VText("Boot:a.pdf"));
    // Kind 7 isn't accepted, and its path is dropped with it: kind 3 and a.pdf stay together.
    session.SetPrintDestination(7, VText("Boot:b.pdf"));
    session.GetPrintDestination(kind, path);
    EXPECT_EQ(kind, 3);
    EXPECT_EQ(path.ToUTF8(), "Boot:a.pdf");
    // Kind 1 is accepted but keeps no path, so the one given here must not show up, nor the one
    // from before.
    session.SetPrintDestination(1, VText("Boot:c.pdf"));
    session.GetPrintDestination(kind, path);
    EXPECT_EQ(kind, 1);
    EXPECT_TRUE(path.IsEmpty());

    // A path that the host can't take whole prints nothing rather than print to another file.
    session.SetPrintDestination(2, VText(("Boot:" + std::string(300, 'x') + ".pdf").c_str()));
    EXPECT_EQ(session.BeginPrinting(nullptr), nullptr);
    // A job that fails to start must undo its own steps: no hold on the printer stays behind and
    // no job counts as running.
    EXPECT_EQ(session.GetPrinterHoldCount(), 0);
    EXPECT_FALSE(session.IsPrinting());
}

TEST_F(PrintSessionTest, ALandscapeJobAtHalfSizeGivesItsPagesAndText)
{
    VPrintSession session(false);
    session.SetPaperLandscape(true);
    session.SetPaperScale(50);
    const std::string file = folder / "three.pdf";
    session.SetPrintDestination(2, VText(std::u16string_view(platform::NativePathToColon(file))));
    // Pages 2 to 4 make a job of three pages.
    session.SetJobFirstPage(2);
    session.SetJobLastPage(4);
    VPainter* painter = session.BeginPrinting(nullptr);
    ASSERT_NE(painter, nullptr);
    // BeginPrinting has already opened the first page, so counting starts at 1. The break skips
    // the increment, which leaves the number of pages printed.
    int pages = 1;
    for (;; ++pages) {
        // Drawing text moves the text position, so it is set anew for each page.
        painter->SetTextPos(100, 100);
        painter->DrawText(VText(("Page" + std::to_string(pages)).c_str()));
        if (!session.NextPage())
            break;
    }
    EXPECT_EQ(pages, 3) << "the job's page count stops the fourth";
    EXPECT_TRUE(session.EndPrinting());
    EXPECT_EQ(session.GetPrinterHoldCount(), 0);
    EXPECT_THAT(Inspect("pdfinfo", file), ContainsRegex("Pages: +3\n"));
    // Here the scale was set on the session and not read from a block, so the sheet keeps its
    // physical size: letter on its side, 792 by 612 points.
    EXPECT_THAT(Inspect("pdfinfo", file), ContainsRegex("Page size: +792 x 612 pts"));
    EXPECT_EQ(test::WordsOfPdf(file), "Page1 Page2 Page3 ");
}

TEST_F(PrintSessionTest, ACancelledJobDialogKeepsTheSettings)
{
    VPrintSession session(false);
    // The queued function stands in for the user. It changes the copies and then returns false for
    // Cancel, so a session that took over the edited record would show 9.
    platform::QueuePrintAnswer([](platform::PrintSettings& settings) {
        settings.copies = 9;
        return false;
    });
    EXPECT_FALSE(session.RunJobDialog(nullptr));
    EXPECT_EQ(session.GetJobNumCopies(), 1u);
    // Returning true accepts the dialog, and the changed orientation must reach the session.
    platform::QueuePageSetupAnswer([](platform::PageFormat& format) {
        format.orientation = platform::Orientation::Landscape;
        return true;
    });
    EXPECT_TRUE(session.RunPaperDialog(nullptr));
    EXPECT_TRUE(session.GetPaperLandscape());
    EXPECT_EQ(session.GetPrinterHoldCount(), 0);
}

// Fuzzing found a paper outside the page formats' bounds, at a scale of 144 %, whose size came back a unit smaller at
// every load: a document saved after a load differed from the one loaded. What a session writes, it reads back as
// it was.
TEST_F(PrintSessionTest, WhatASessionWritesReadsBackByteForByte)
{
    Bytes damaged = Header();
    damaged.Long(FourCC("UPRI")).Word(0x50).Word(0).Long(0x00524962).Long(0x2B);
    damaged.Long(0x3C7A6976).Long(0x75207072).Long(0x696E0064).Long(0x008058D9);
    damaged.Word(144).Word(0x6100).Word(0x6E);
    // Scales of 144 and 33 don't divide evenly. At 144 % a physical 508000 is 352777.8 scaled; cut
    // to 352777 it would go back as 507998.9, and each load would shrink the sheet a little more.
    const std::string papers[] = {damaged.fData, Header().User(0, 144).fData, Header().User(1, 33).fData,
                                  Header().User().fData};
    for (const std::string& stored : papers) {
        VPrintSession first(false);
        Read(first, stored);
        // The first load may correct damaged values, so later rounds are compared with what that
        // session writes and not with the stored bytes.
        const std::string written = Written(first);
        VPrintSession second(false);
        Read(second, written);
        EXPECT_EQ(Written(second), written);
        VPrintSession third(false);
        Read(third, Written(second));
        EXPECT_EQ(Written(third), written);
    }
}
