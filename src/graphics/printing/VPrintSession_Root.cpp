#include "graphics/printing/VPrintSession_Root.h"

#include "core/streams/VStream.h"
#include "graphics/IGraphicsHost.h"
#include "platform/printing/PrintSettings.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

constexpr OSType kUserTag = FourCC("UPRI");
constexpr OSType kMpriTag = FourCC("MPRI");
constexpr OSType kWpriTag = FourCC("WPRI");
constexpr OSType kCpriTag = FourCC("CPRI");
// The bytes of kMagic back to front: what a reader sees when the stream was written in the other
// byte order.
constexpr OSType kReversedMagic = FourCC("IRPX");
constexpr int16_t kFullScale = 100;
/// User margins start at the next step of 5 mm above the printable margins.
constexpr int32_t kMarginStep = 500;

struct PaperKind {
    int16_t fKind;
    int32_t fWidth;
    int32_t fHeight;
};

// In order of kind; a size that repeats an earlier row is never the answer.
constexpr std::array<PaperKind, 63> kPaperKinds{{
    {1, 21590, 27940},  {2, 21590, 27940},  {3, 27940, 43180},  {4, 43180, 27940},  {5, 21590, 35560},
    {6, 13970, 21590},  {7, 18415, 26670},  {8, 29700, 42000},  {9, 21000, 29700},  {10, 21000, 29700},
    {11, 14800, 21000}, {12, 25000, 35400}, {13, 18200, 25700}, {14, 21590, 33020}, {15, 21500, 27500},
    {16, 25400, 35560}, {17, 27940, 43180}, {18, 21590, 27940}, {19, 9840, 22540},  {20, 10470, 24130},
    {21, 11430, 26350}, {22, 12060, 27940}, {23, 12700, 29210}, {27, 11000, 22000}, {28, 16000, 22900},
    {29, 32400, 45800}, {30, 22900, 32400}, {31, 11400, 16200}, {32, 11400, 22900}, {33, 25000, 35300},
    {34, 17600, 25000}, {35, 17600, 12500}, {36, 11000, 23000}, {37, 9840, 19050},  {38, 9200, 16510},
    {39, 37780, 27940}, {40, 21590, 30480}, {41, 21590, 33020}, {42, 25000, 35300}, {43, 10000, 14800},
    {44, 22860, 27940}, {45, 25400, 27940}, {46, 38100, 27940}, {47, 22000, 22000}, {50, 23550, 30480},
    {51, 23550, 38100}, {52, 29690, 45720}, {53, 23540, 32230}, {54, 21010, 27940}, {55, 21000, 29700},
    {56, 23550, 30480}, {57, 22700, 35600}, {58, 30500, 48700}, {59, 21590, 32230}, {60, 21000, 33000},
    {61, 14800, 21000}, {62, 18200, 25700}, {63, 32200, 44500}, {64, 17400, 23500}, {65, 20100, 27600},
    {66, 42000, 59400}, {67, 29700, 42000}, {68, 32200, 44500},
}};

// Clamps before the cast, because converting a double outside the range of int32_t is undefined
// behaviour. The fraction is cut towards zero, so 10.9 gives 10 and -10.9 gives -10.
int32_t Truncated(double value)
{
    return static_cast<int32_t>(std::clamp<double>(value, INT32_MIN, INT32_MAX));
}

// Each side is cut to an integer on its own, so repeated scaling may lose a unit each time.
void ScaleMargins(PaperMargins& margins, double factor)
{
    for (int32_t* side : {&margins.fLeft, &margins.fRight, &margins.fTop, &margins.fBottom})
        *side = Truncated(*side * factor);
}

/// To the physical value, in 32-bit integers.
int32_t Physical(int32_t value, int16_t scale)
{
    // The product is formed in 64 bits, since a large length times the percentage may not fit in
    // 32. A scaled 43180 at 50 percent gives 43180 * 50 / 100 = 21590.
    return scale == kFullScale ? value : static_cast<int32_t>(static_cast<int64_t>(value) * scale / kFullScale);
}

/// Hundredths of a millimetre in points, and back.
constexpr double kUnitsPerPoint = 2540.0 / 72;

/// A stored paper takes the sizes that the platform's page formats take, and margins that leave some of it to print
/// on: a damaged one would make a page of the whole sheet, drawn for minutes. Only a side out of bounds is changed:
/// the way to points and back loses a unit, and a paper read again must be the one that was written.
void KeepWithinPaperBounds(PaperSettings& paper)
{
    // The scale must not be 0 here, since the way back from points divides by it. The tag reader
    // replaces a scale below 1 before it calls this.
    platform::PageFormat format;
    const double width = Physical(paper.fWidth, paper.fScale) / kUnitsPerPoint;
    const double height = Physical(paper.fHeight, paper.fScale) / kUnitsPerPoint;
    format.paperWidth = width;
    format.paperHeight = height;
    if (platform::PMSessionValidatePageFormat(format)) {
        // Points back to scaled units: 612 points are about 21590 physical units, which at 50
        // percent are stored as about 43180.
        const auto scaled = [&](double points) {
            return Truncated(points * kUnitsPerPoint * kFullScale / paper.fScale);
        };
        // An exact comparison of doubles is meant: a side that the validation left alone still
        // holds the very value assigned above, and its stored integer then stays untouched.
        if (format.paperWidth != width)
            paper.fWidth = scaled(format.paperWidth);
        if (format.paperHeight != height)
            paper.fHeight = scaled(format.paperHeight);
    }
    // Two opposite margins at the limit still leave at least 2 units between them: for a length of
    // 21000 the limit is 10499. The inner max keeps the upper limit from falling below 0 for tiny
    // or negative lengths, which std::clamp does not allow.
    const auto within = [](int32_t& margin, int32_t length) {
        margin = std::clamp(margin, 0, std::max(0, length / 2 - 1));
    };
    // Comes after the sides were corrected, so that the margins are measured against the final
    // paper size.
    within(paper.fUser.fLeft, paper.fWidth);
    within(paper.fUser.fRight, paper.fWidth);
    within(paper.fUser.fTop, paper.fHeight);
    within(paper.fUser.fBottom, paper.fHeight);
}

// Only ever widens a user margin; one that is already wider than the printable margin stays as it
// is.
void RaiseToPrintable(PaperSettings& paper)
{
    paper.fUser.fLeft = std::max(paper.fUser.fLeft, paper.fPrintable.fLeft);
    paper.fUser.fRight = std::max(paper.fUser.fRight, paper.fPrintable.fRight);
    paper.fUser.fTop = std::max(paper.fUser.fTop, paper.fPrintable.fTop);
    paper.fUser.fBottom = std::max(paper.fUser.fBottom, paper.fPrintable.fBottom);
}

/// Swaps the stream's byte order until it is destroyed.
class StByteOrderRestorer {
public:
    // Notes the stream's byte order at once, so that the destructor can put it back on whichever
    // path the scope is left.
    explicit StByteOrderRestorer(VStream& stream)
        : fStream(stream)
    {
        stream.GetCpuKind(fSource, fTarget);
    }
    // A copy would restore the order a second time, perhaps after someone else had changed it.
    StByteOrderRestorer(const StByteOrderRestorer&) = delete;
    StByteOrderRestorer& operator=(const StByteOrderRestorer&) = delete;
    ~StByteOrderRestorer() { fStream.SetCpuKind(fSource, fTarget); }

    // Turns the current state round: a swapping stream gets equal kinds and stops swapping, one
    // that doesn't swap gets two different kinds and starts. It affects only what is read
    // afterwards.
    void Reverse()
    {
        if (fStream.IsSwapped())
            fStream.SetCpuKind(kCpuPowerPC, kCpuPowerPC);
        else
            fStream.SetCpuKind(kCpuIntel, kCpuPowerPC);
    }

private:
    VStream& fStream;
    CpuKind fSource = kCpuPowerPC;
    CpuKind fTarget = kCpuPowerPC;
};

} // namespace

VPrintSession_Root::VPrintSession_Root()
{
    Init();
}

// Sets the hold count to 0 without telling the host, so it suits only a session that holds no
// printer.
void VPrintSession_Root::Init()
{
    fPaper = {};
    fSaved = {};
    fJobFirstPage = 1;
    fJobLastPage = kAllPages;
    fJobMaxPage = kAllPages;
    fJobCopies = 1;
    fPageCount = 0;
    fCurrentPage = 0;
    fJobName.Clear();
    fMpriBlock.reset();
    fCpriBlock.reset();
    fWpriBlock.reset();
    fHoldCount = 0;
    fValidated = fPrinting = fPrinterHeld = fSnapshotValid = false;
    fDestinationKind = kToPrinter;
    fDestinationPath.Clear();
}

bool VPrintSession_Root::Open()
{
    return TakePrinter(true);
}

void VPrintSession_Root::Close()
{
    ReleasePrinter();
}

// While the printer is held, a further take only raises the count and `take` plays no part. The
// first one asks the host, and a yes sets the count to 1 even when `take` is false, so that case
// needs a ReleasePrinter as well. Without a host the answer is false.
bool VPrintSession_Root::TakePrinter(bool take) const
{
    if (fHoldCount > 0) {
        ++fHoldCount;
        return true;
    }
    bool mine = false;
    if (gGraphicsHost && gGraphicsHost->TakePrinter(take, mine))
        fHoldCount = 1;
    return fHoldCount != 0;
}

void VPrintSession_Root::ReleasePrinter() const
{
    // A release without a take (a close after a failed open) must not leave the count below 0.
    if (fHoldCount <= 0)
        return;
    // The host is told only when the last hold goes: after two takes the first release brings the
    // count to 1, the second to 0.
    if (--fHoldCount == 0 && gGraphicsHost)
        gGraphicsHost->ReleasePrinter();
}

// Shows nothing and answers as if the user had cancelled, so a caller leaves the settings alone.
bool VPrintSession_Root::RunPaperDialog(VFrame*)
{
    return false;
}

bool VPrintSession_Root::RunJobDialog(VFrame*)
{
    return false;
}

// Null tells the caller that there is nothing to paint on.
VPainter* VPrintSession_Root::BeginPrinting(const VString*)
{
    return nullptr;
}

bool VPrintSession_Root::NextPage()
{
    return false;
}

// No file is written here, so there is no failure to report.
bool VPrintSession_Root::EndPrinting()
{
    return true;
}

void VPrintSession_Root::GetJobName(VString& name) const
{
    name = fJobName;
}

void VPrintSession_Root::SetJobName(const VString& name)
{
    fJobName = name;
}

// Like the setters for the last page, the largest page and the copies, this withdraws the
// validated mark, because the job is no longer the one that was checked. The page is stored as
// given, without comparing it with the last page.
void VPrintSession_Root::SetJobFirstPage(uint32_t page)
{
    fJobFirstPage = page;
    fValidated = false;
}

void VPrintSession_Root::SetJobLastPage(uint32_t page)
{
    fJobLastPage = page;
    fValidated = false;
}

void VPrintSession_Root::SetJobMaxPage(uint32_t page)
{
    fJobMaxPage = page;
    fValidated = false;
}

void VPrintSession_Root::SetJobNumCopies(uint32_t copies)
{
    fJobCopies = copies;
    fValidated = false;
}

void VPrintSession_Root::SetPaperLandscape(bool) {}

// Keeps the physical paper and changes the scaled lengths instead. From 100 to 50 percent the
// factor is 2, so a width of 21000 becomes 42000, and 42000 * 50 / 100 is 21000 again. A
// percentage of 0 is ignored, as it would be the divisor.
void VPrintSession_Root::SetPaperScale(int16_t percent)
{
    const int16_t scale = fPaper.fScale;
    if (percent == scale || percent == 0)
        return;
    const double factor = static_cast<double>(scale) / percent;
    fPaper.fScale = percent;
    fPaper.fWidth = Truncated(fPaper.fWidth * factor);
    fPaper.fHeight = Truncated(fPaper.fHeight * factor);
    ScaleMargins(fPaper.fPrintable, factor);
    ScaleMargins(fPaper.fUser, factor);
}

void VPrintSession_Root::SetScaledUserMargins(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // The parameters run left, top, right, bottom but the struct runs left, right, top, bottom, so
    // the middle two change places.
    fPaper.fUser = {left, right, top, bottom};
}

void VPrintSession_Root::GetScaledUserMargins(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) const
{
    left = fPaper.fUser.fLeft;
    top = fPaper.fUser.fTop;
    right = fPaper.fUser.fRight;
    bottom = fPaper.fUser.fBottom;
}

// Divides by the scale, the reverse of the getter: a physical 1000 at 50 percent is stored as
// 2000. The margins are not raised to the printable ones here; that waits for UpdateSettings or
// AdjustUserMarginWithPrintableArea.
void VPrintSession_Root::SetPhysicalUserMargins(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (const int16_t scale = fPaper.fScale; scale != kFullScale && scale != 0) {
        const double factor = 100.0 / scale;
        left = Truncated(left * factor);
        top = Truncated(top * factor);
        right = Truncated(right * factor);
        bottom = Truncated(bottom * factor);
    }
    SetScaledUserMargins(left, top, right, bottom);
}

void VPrintSession_Root::GetPhysicalUserMargins(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) const
{
    GetScaledUserMargins(left, top, right, bottom);
    if (const int16_t scale = fPaper.fScale; scale != kFullScale) {
        const double factor = scale / 100.0;
        left = Truncated(left * factor);
        top = Truncated(top * factor);
        right = Truncated(right * factor);
        bottom = Truncated(bottom * factor);
    }
}

void VPrintSession_Root::GetScaledPaperSize(int32_t& width, int32_t& height) const
{
    width = fPaper.fWidth;
    height = fPaper.fHeight;
}

// Takes off the printable margins on both sides; the user margins don't count.
void VPrintSession_Root::GetScaledPaperPrintSize(int32_t& width, int32_t& height) const
{
    width = fPaper.fWidth - fPaper.fPrintable.fLeft - fPaper.fPrintable.fRight;
    height = fPaper.fHeight - fPaper.fPrintable.fTop - fPaper.fPrintable.fBottom;
}

void VPrintSession_Root::GetScaledPaperMargins(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) const
{
    left = fPaper.fPrintable.fLeft;
    top = fPaper.fPrintable.fTop;
    right = fPaper.fPrintable.fRight;
    bottom = fPaper.fPrintable.fBottom;
}

void VPrintSession_Root::GetPhysicalPaperSize(int32_t& width, int32_t& height) const
{
    GetScaledPaperSize(width, height);
    width = Physical(width, fPaper.fScale);
    height = Physical(height, fPaper.fScale);
}

// The difference is taken in scaled units and converted once, so it may differ by a unit from
// subtracting physical margins from the physical size.
void VPrintSession_Root::GetPhysicalPaperPrintSize(int32_t& width, int32_t& height) const
{
    GetScaledPaperPrintSize(width, height);
    width = Physical(width, fPaper.fScale);
    height = Physical(height, fPaper.fScale);
}

void VPrintSession_Root::GetPhysicalPaperMargins(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) const
{
    GetScaledPaperMargins(left, top, right, bottom);
    for (int32_t* side : {&left, &top, &right, &bottom})
        *side = Physical(*side, fPaper.fScale);
}

void VPrintSession_Root::SetPaperSettings(const PaperSettings& settings)
{
    // Copied before the assignment overwrites them, because the maxima below need the session's
    // earlier user margins.
    const PaperMargins user = fPaper.fUser;
    fPaper = settings;
    fPaper.fPrintable = {
        std::max(settings.fPrintable.fLeft, user.fLeft), std::max(settings.fPrintable.fRight, user.fRight),
        std::max(settings.fPrintable.fTop, user.fTop), std::max(settings.fPrintable.fBottom, user.fBottom)};
    UpdateSettings();
}

void VPrintSession_Root::AdjustUserMarginWithPrintableArea()
{
    RaiseToPrintable(fPaper);
}

// One point is 1/72 inch and an inch is 2540 units, so 612 by 792 points become about 21590 by
// 27940. The kind is set to custom even if the size matches a row of the table.
void VPrintSession_Root::SetPaperSize(int32_t width, int32_t height)
{
    fPaper.fWidth = Truncated(1000 * (2.54 * width / 72));
    fPaper.fHeight = Truncated(1000 * (2.54 * height / 72));
    fPaper.fKind = PaperSettings::kCustomKind;
    fValidated = false;
    UpdateSettings();
}

// Reports only the kind; the path always comes back empty.
void VPrintSession_Root::GetPrintDestination(int32_t& kind, VString& path) const
{
    kind = fDestinationKind;
    path.Clear();
}

// The snapshot is what UpdateSettings measures later changes against. It has to be taken while the
// stored blocks and fPaper belong together.
void VPrintSession_Root::SaveSettings()
{
    fSaved = fPaper;
    fSnapshotValid = true;
}

// Brings margins and blocks into line but leaves fValidated as it was.
void VPrintSession_Root::ValidateSettings()
{
    UpdateSettings();
}

void VPrintSession_Root::UpdateSettings()
{
    // Raising the user margins cannot by itself discard the blocks, since EqualPaperSettings
    // leaves those margins out.
    RaiseToPrintable(fPaper);
    if (fSnapshotValid && !EqualPaperSettings(fPaper, fSaved)) {
        // The stored platform records describe another set-up now.
        fMpriBlock.reset();
        fCpriBlock.reset();
        fWpriBlock.reset();
        fSnapshotValid = false;
    }
}

void VPrintSession_Root::ResetSettings()
{
    fPaper = {};
    fPaper.fKind = PaperSettings::kNoKind;
    fJobFirstPage = 1;
    fJobLastPage = kAllPages;
    fJobMaxPage = kAllPages;
    fJobCopies = 1;
    fPageCount = 0;
    fCurrentPage = 0;
    // Has to come before the user margins are worked out: it is virtual, and they are derived from
    // the printable margins as it leaves them.
    UpdateSettings();
    // Integer division cuts down to a multiple of 500, so the result is always above a printable
    // margin of 0 or more: 0 gives 500, 420 gives 500 and 500 gives 1000.
    const auto step = [](int32_t printable) { return (printable + kMarginStep) / kMarginStep * kMarginStep; };
    fPaper.fUser = {step(fPaper.fPrintable.fLeft), step(fPaper.fPrintable.fRight), step(fPaper.fPrintable.fTop),
                    step(fPaper.fPrintable.fBottom)};
}

// Empties the blocks so that a stream without one of them doesn't leave an earlier session's data
// behind. The user margins alone survive from the old paper, and they stay if the stream has no
// user tag. With the snapshot invalid, UpdateSettings makes no comparison until SaveSettings runs
// again.
void VPrintSession_Root::PrepareLoadingSettings()
{
    fMpriBlock.reset();
    fCpriBlock.reset();
    fWpriBlock.reset();
    const PaperMargins user = fPaper.fUser;
    fPaper = {};
    fPaper.fUser = user;
    fJobFirstPage = 1;
    fJobLastPage = kAllPages;
    fJobMaxPage = kAllPages;
    fJobCopies = 1;
    fSnapshotValid = false;
}

bool VPrintSession_Root::EqualPaperSettings(const PaperSettings& one, const PaperSettings& other)
{
    const auto sides = [](const PaperMargins& margins) {
        return std::tuple(margins.fLeft, margins.fRight, margins.fTop, margins.fBottom);
    };
    return one.fKind == other.fKind && one.fLandscape == other.fLandscape && one.fWidth == other.fWidth
           && one.fHeight == other.fHeight && sides(one.fPrintable) == sides(other.fPrintable)
           && one.fScale == other.fScale;
}

// Both sides are first cut to a multiple of 10, so 21594 counts as 21590. An exact row wins, the
// earliest if there are several. Otherwise the row with the smallest product of the two
// differences is taken: 18415 by 26670 becomes 18410 by 26670, and row 7 wins with |-5 * 0| = 0.
int16_t VPrintSession_Root::GetPaperKindFromSize(int32_t width, int32_t height)
{
    const int32_t w = width / 10 * 10;
    const int32_t h = height / 10 * 10;
    for (const PaperKind& row : kPaperKinds)
        if (row.fWidth == w && row.fHeight == h)
            return row.fKind;
    int64_t best = std::numeric_limits<int64_t>::max();
    int16_t kind = 0;
    for (const PaperKind& row : kPaperKinds) {
        const int64_t score = std::abs(static_cast<int64_t>(w - row.fWidth) * static_cast<int64_t>(h - row.fHeight));
        // Strictly less, so that among equal scores the earlier row stays.
        if (score < best) {
            best = score;
            kind = row.fKind;
        }
    }
    return kind;
}

// ---- The stored form

VError VPrintSession_Root::WriteToStream(VStream* stream, OSType tag) const
{
    if (!stream)
        return kErrEmpty;
    stream->PutLong(static_cast<int32_t>(kMagic));
    stream->PutLong(kVersion);
    return AddTagsToStream(stream, 2, static_cast<int32_t>(tag));
}

// The user tag is always written and has no length: two words, six longs and three words, in the
// order in which ExtractTagFromStream reads them. A change to one side needs the same change to
// the other. The printable margins are not stored.
VError VPrintSession_Root::AddTagsToStream(VStream* stream, int32_t, int32_t) const
{
    if (!stream)
        return kErrEmpty;
    stream->PutLong(static_cast<int32_t>(kUserTag));
    stream->PutWord(fPaper.fKind);
    stream->PutWord(fPaper.fLandscape ? 1 : 0);
    stream->PutLong(fPaper.fWidth);
    stream->PutLong(fPaper.fHeight);
    for (const int32_t side : {fPaper.fUser.fLeft, fPaper.fUser.fRight, fPaper.fUser.fTop, fPaper.fUser.fBottom})
        stream->PutLong(side);
    stream->PutWord(fPaper.fScale);
    stream->PutWord(fPaper.fHorizontalResolution);
    stream->PutWord(fPaper.fVerticalResolution);
    for (const auto& [tag, block] :
         {std::pair{kMpriTag, &fMpriBlock}, {kWpriTag, &fWpriBlock}, {kCpriTag, &fCpriBlock}}) {
        // An absent block leaves no trace in the stream, not even a tag with length 0.
        if (!*block)
            continue;
        stream->PutLong(static_cast<int32_t>(tag));
        stream->PutLong(static_cast<int32_t>((*block)->size()));
        stream->PutBytes((*block)->data(), static_cast<int32_t>((*block)->size()));
    }
    // The error of any write, the blocks' included.
    return stream->GetLastError();
}

VError VPrintSession_Root::ReadFromStream(VStream* stream, OSType tag)
{
    return ReadFromStream(stream, tag, false);
}

VError VPrintSession_Root::ReadFromStream(VStream* stream, OSType tag, bool tagsOnly)
{
    if (!stream)
        return kErrEmpty;
    // Held for the whole read if it can be had. The outcome isn't checked, so the settings are
    // read without a printer too.
    const StPrinterHold hold(*this, false);
    // Cleared before the tags are read, so that a mark found at the end was set during this read.
    fValidated = false;
    PrepareLoadingSettings();
    VError result = kNoError;
    {
        // The inner scope ends before the result is judged, so the stream has its own byte order
        // back on success and failure alike.
        StByteOrderRestorer order(*stream);
        OSType magic = stream->GetULong();
        if (magic == kReversedMagic) {
            order.Reverse();
            // The magic was already consumed in the wrong order and is not read again, so the
            // right value is put in by hand.
            magic = kMagic;
        }
        if (stream->GetLastError() != kNoError)
            result = stream->GetLastError();
        else if (magic != kMagic)
            result = kNotPrintSettings;
        else {
            const int32_t version = stream->GetLong();
            result = stream->GetLastError();
            // The data may end where a tag would begin, and only there.
            while (result == kNoError && stream->GetBytesLeft() > 0) {
                const OSType section = stream->GetULong();
                result = stream->GetLastError();
                if (result == kNoError)
                    result = ExtractTagFromStream(stream, section, version, static_cast<int32_t>(tag), tagsOnly);
            }
            // An unknown tag ends the block rather than failing the read. The tag reader has
            // stepped back over it, so the caller finds the stream in front of it.
            if (result == kUnknownTag)
                result = kNoError;
        }
    }
    // A failed read may have filled in part of the paper; the defaults replace it.
    if (result != kNoError)
        ResetSettings();
    else if (!fValidated)
        result = kReadUnvalidated;
    // Only a good read can say that the printer changed what was stored.
    if ((result == kNoError || result == kReadUnvalidated) && !EqualPaperSettings(fPaper, fSaved))
        result = kReadForOtherPaper;
    return result;
}

VError VPrintSession_Root::ExtractTagFromStream(VStream* stream, OSType tag, int32_t version, int32_t context)
{
    return ExtractTagFromStream(stream, tag, version, context, false);
}

// A length below 1 is no error and leaves the block as it was.
VError VPrintSession_Root::ReadBlock(VStream* stream, Block& block)
{
    const int32_t length = stream->GetLong();
    if (stream->GetLastError() != kNoError || length < 1)
        return stream->GetLastError();
    // Checked before the vector is made, so that a damaged length doesn't ask for a huge piece of
    // memory.
    if (!stream->ExpectBytes(length))
        return stream->GetLastError();
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    int32_t count = length;
    stream->GetBytes(bytes.data(), &count);
    // The bytes go into a local vector first, so a failed read never leaves a half-filled block.
    if (stream->GetLastError() == kNoError)
        block = std::move(bytes);
    return stream->GetLastError();
}

VError VPrintSession_Root::ExtractTagFromStream(VStream* stream, OSType tag, int32_t, int32_t, bool)
{
    if (!stream)
        return kErrEmpty;
    switch (tag) {
    case kUserTag: {
        fPaper.fKind = stream->GetWord();
        // Only the low byte counts: 0x0001 means landscape, 0x0100 does not.
        fPaper.fLandscape = (stream->GetWord() & 0xFF) != 0;
        fPaper.fWidth = stream->GetLong();
        fPaper.fHeight = stream->GetLong();
        fPaper.fUser.fLeft = stream->GetLong();
        fPaper.fUser.fRight = stream->GetLong();
        fPaper.fUser.fTop = stream->GetLong();
        fPaper.fUser.fBottom = stream->GetLong();
        const int16_t scale = stream->GetWord();
        // Lengths are divided by the scale later on.
        fPaper.fScale = scale < 1 ? kFullScale : scale;
        fPaper.fHorizontalResolution = stream->GetWord();
        fPaper.fVerticalResolution = stream->GetWord();
        // Needs the scale set above. The snapshot follows the correction, so that adjusting a
        // damaged paper isn't later taken for a change of set-up.
        KeepWithinPaperBounds(fPaper);
        SaveSettings();
        // The reads above aren't checked singly; an error in one of them shows here and makes
        // ReadFromStream reset everything.
        return stream->GetLastError();
    }
    case kMpriTag: return ReadBlock(stream, fMpriBlock);
    case kWpriTag: return ReadBlock(stream, fWpriBlock);
    case kCpriTag: return ReadBlock(stream, fCpriBlock);
    // Steps back over the 4 bytes of the tag just read, so that it can be read again by whoever
    // comes next.
    default: stream->SetPosByOffset(-4); return kUnknownTag;
    }
}
