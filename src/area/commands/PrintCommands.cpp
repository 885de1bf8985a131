// The commands that print, and that read and change the print settings and the print session.

#include "area/tbAreaCommandContext.h"
#include "core/memory/VMemoryMgr.h"
#include "core/streams/VHandleStream.h"
#include "core/streams/VPtrStream.h"
#include "graphics/printing/VPrintSession.h"
#include "model/printing/tbPrintSettings.h"
#include "sheetview/printing/Paper.h"
#include "sheetview/printing/tbPrintRequest.h"

#include <cstdlib>
#include <new>

namespace {

using enum TBLanguageErrorKind;

// The numbers from kLeftMargin to kGrid belong to tbPrintSettings, the others to the print
// session. IsOfSettings and CheckMargin test by range, so the order of the first thirteen matters.
// The gaps, such as 22 and 25, name no property and end in kBadProperty.
enum class PrintProperty : int32_t {
    kLeftMargin = 0,
    kTopMargin = 1,
    kRightMargin = 2,
    kBottomMargin = 3,
    kFirstRepeatedColumn = 4,
    kLastRepeatedColumn = 5,
    kFirstRepeatedRow = 6,
    kLastRepeatedRow = 7,
    kHeaders = 8,
    kCentered = 9,
    kCompact = 10,
    kBorder = 11,
    kGrid = 12,
    kPaperWidth = 13,
    kPaperHeight = 14,
    kPrintableLeft = 15,
    kPrintableTop = 16,
    kPrintableRight = 17,
    kPrintableBottom = 18,
    kLandscape = 19,
    kScale = 20,
    kCopies = 21,
    kDestination = 24,
    kJobName = 27,
    kFirstPage = 28,
    kLastPage = 29,
};
using enum PrintProperty;

/// A destination's number in the language, and its kind in the session. The first that matches either way counts.
struct Destination {
    int32_t fValue;
    int32_t fKind;
};
// The printer has a name of its own because it is the one destination that is handled without a
// path.
constexpr Destination kPrinter{4, 1};
// The order decides where a number or kind occurs twice. Number 7 stands with kinds 4 and 2:
// setting 7 finds kind 4 first, while a session of kind 2 reads as 7. In the same way kind 4 reads
// as 7, not as 5, though 5 also sets kind 4.
constexpr Destination kDestinations[] = {kPrinter, {7, 4}, {5, 4}, {6, 3}, {7, 2}};

// Written at the head of the settings blob, followed by the version. tbBlobToPrintSettings wants
// both to match exactly before it reads further, so raising the version makes it refuse the blobs
// stored before.
constexpr OSType kSettingsMagic = FourCC("TBPS");
constexpr int32_t kSettingsVersion = 1;
/// The settings have been read, though the printer has changed their paper.
constexpr VError kReadForOtherPaper = 302;

// The job name that is set when the caller gives an empty one.
constexpr char kDefaultJobName[] = "Di Zivu";
constexpr int32_t kLongestHeaderResult = 80;

// Chooses between the two stores. A number that exists in neither, a negative one included, counts
// as the session's, and the switch there raises kBadProperty.
bool IsOfSettings(PrintProperty property)
{
    return property >= kLeftMargin && property <= kGrid;
}

/// A margin is kept in 16 bits: a value beyond them would be kept as another.
void CheckMargin(const tbAreaCommandContext& view, PrintProperty property, int32_t value)
{
    // SetSetting narrows a margin to int16_t, where 40000 would become -25536. The repeated
    // columns and rows keep their 32 bits and need no such test.
    if (property >= kLeftMargin && property <= kBottomMargin)
        view.Require(value >= INT16_MIN && value <= INT16_MAX, kBadPrintValue);
}

/// A paper takes the sizes that the platform's page formats take; another one would be kept as another size, such as
/// the printer's own sheet for 0. Millimetres are whole on paper, so the size read back may be a pixel or two away.
void SetPaperSize(const tbAreaCommandContext& view, VPrintSession& session, int32_t width, int32_t height,
                  int32_t wanted, bool ofWidth)
{
    constexpr int32_t kRoundingReach = 2;
    // The session is changed first and judged by what it kept, so a refusal comes after the
    // change. The caller must run this inside ChangePrintingOrPutBack to get the old paper back.
    session.SetPaperSize(width, height);
    const Paper paper = Paper::Of(session);
    const int64_t kept = ofWidth ? paper.fWidth : paper.fHeight;
    // Just the side that was asked for is compared. With 600 wanted, 598 to 602 pass and 603 is
    // refused. The difference is taken in 64 bits, so an extreme wanted value can't overflow it.
    view.Require(std::abs(kept - wanted) <= kRoundingReach, kBadPrintValue);
}

// The settings give the repeated columns and rows as pairs, so both pairs are read before the
// switch picks one end. The default case stands for kGrid: pass nothing that IsOfSettings refuses,
// or it would read as the grid setting.
int32_t GetSetting(const tbPrintSettings& settings, PrintProperty property)
{
    tbCell first;
    tbCell last;
    settings.GetRepeatedCols(first.fColumn, last.fColumn);
    settings.GetRepeatedRows(first.fRow, last.fRow);
    switch (property) {
    case kLeftMargin: return settings.GetLeftMargin();
    case kTopMargin: return settings.GetTopMargin();
    case kRightMargin: return settings.GetRightMargin();
    case kBottomMargin: return settings.GetBottomMargin();
    case kFirstRepeatedColumn: return first.fColumn;
    case kLastRepeatedColumn: return last.fColumn;
    case kFirstRepeatedRow: return first.fRow;
    case kLastRepeatedRow: return last.fRow;
    case kHeaders: return settings.GetHeaders();
    case kCentered: return settings.GetCentered();
    case kCompact: return settings.GetCompact();
    case kBorder: return settings.GetBorder();
    default: return settings.GetGrid();
    }
}

void SetSetting(tbPrintSettings& settings, PrintProperty property, int32_t value)
{
    // Used by the four margin cases, whose range CheckMargin has tested by then. The other cases
    // take the whole value.
    const auto margin = static_cast<int16_t>(value);
    switch (property) {
    case kLeftMargin: return settings.SetLeftMargin(margin);
    case kTopMargin: return settings.SetTopMargin(margin);
    case kRightMargin: return settings.SetRightMargin(margin);
    case kBottomMargin: return settings.SetBottomMargin(margin);
    // The two ends are set together, so the end that is not being changed is read back first. With
    // columns 2 to 4 repeated, setting the last one to 6 calls SetRepeatedCols(2, 6).
    case kFirstRepeatedColumn: return settings.SetRepeatedCols(value, GetSetting(settings, kLastRepeatedColumn));
    case kLastRepeatedColumn: return settings.SetRepeatedCols(GetSetting(settings, kFirstRepeatedColumn), value);
    case kFirstRepeatedRow: return settings.SetRepeatedRows(value, GetSetting(settings, kLastRepeatedRow));
    case kLastRepeatedRow: return settings.SetRepeatedRows(GetSetting(settings, kFirstRepeatedRow), value);
    case kHeaders: return settings.SetHeaders(value != 0);
    case kCentered: return settings.SetCentered(value != 0);
    case kCompact: return settings.SetCompact(value != 0);
    case kBorder: return settings.SetBorder(value != 0);
    default: return settings.SetGrid(value != 0);
    }
}

// A kind that the table lacks gives 0, a number that SetDestination does not accept back. The name
// is filled for a known destination other than the printer; otherwise the caller's text stays as
// it was.
int32_t GetDestination(VPrintSession& session, VString& name)
{
    int32_t kind = 0;
    VText path;
    session.GetPrintDestination(kind, path);
    const auto* known = std::find_if(std::begin(kDestinations), std::end(kDestinations),
                                     [&](const Destination& destination) { return destination.fKind == kind; });
    if (known == std::end(kDestinations))
        return 0;
    if (kind != kPrinter.fKind)
        name = path;
    return known->fValue;
}

void SetDestination(const tbAreaCommandContext& view, int32_t value, const VString& name)
{
    const auto* known = std::find_if(std::begin(kDestinations), std::end(kDestinations),
                                     [&](const Destination& destination) { return destination.fValue == value; });
    view.Require(known != std::end(kDestinations), kBadPrintValue);
    // The printer gets an empty path whatever name came with it; the other destinations take the
    // name as their path.
    view->GetPrintSession().SetPrintDestination(known->fKind, value == kPrinter.fValue ? VText() : VText(name));
}

/// A session is only made for a property that exists: making it spares the first print its paper dialog.
int32_t GetSessionProperty(const tbAreaCommandContext& view, PrintProperty property, VString& name)
{
    // Asking for the session is put off until a case needs it, so an unknown number reaches the
    // default case without making one.
    const auto session = [&]() -> VPrintSession& { return view->GetPrintSession(); };
    switch (property) {
    case kPaperWidth: return Paper::Of(session()).fWidth;
    case kPaperHeight: return Paper::Of(session()).fHeight;
    // The four printable edges are reported one higher than the unprintable margin: a margin of 17
    // reads as 18.
    case kPrintableLeft: return PageMargins::Unprintable(session()).fLeft + 1;
    case kPrintableTop: return PageMargins::Unprintable(session()).fTop + 1;
    case kPrintableRight: return PageMargins::Unprintable(session()).fRight + 1;
    case kPrintableBottom: return PageMargins::Unprintable(session()).fBottom + 1;
    case kLandscape: return session().GetPaperLandscape();
    case kScale: return session().GetPaperScale();
    case kCopies: return static_cast<int32_t>(session().GetJobNumCopies());
    case kDestination: return GetDestination(session(), name);
    // The job name goes out through the name argument, and the number returned with it is 0.
    case kJobName: session().GetJobName(name); break;
    case kFirstPage: return static_cast<int32_t>(session().GetJobFirstPage());
    case kLastPage: return static_cast<int32_t>(session().GetJobLastPage());
    default: view->ThrowError(kBadProperty);
    }
    return 0;
}

// The value is a reference because a corrected scale goes back to the caller through it. A refused
// value raises an error, and what was changed before that is put back by ChangePrintingOrPutBack.
void SetSessionProperty(const tbAreaCommandContext& view, PrintProperty property, int32_t& value, const VString& name)
{
    const auto session = [&]() -> VPrintSession& { return view->GetPrintSession(); };
    // The lower bound is applied before the conversion to unsigned, where -1 would otherwise
    // become 4294967295. A first or last page of 0 or less is thus set as 1.
    const auto atLeastOne = static_cast<uint32_t>(std::max(value, 1));
    switch (property) {
    // The session takes both sides at once, so the side that stays is read from it and handed
    // back.
    case kPaperWidth: return SetPaperSize(view, session(), value, Paper::Of(session()).fHeight, value, true);
    case kPaperHeight: return SetPaperSize(view, session(), Paper::Of(session()).fWidth, value, value, false);
    case kPrintableLeft:
    case kPrintableTop:
    case kPrintableRight:
    // These numbers exist but can't be set, hence an error other than the one for an unknown
    // property.
    case kPrintableBottom: return view->ThrowError(kReadOnlyProperty);
    case kLandscape: return session().SetPaperLandscape(value != 0);
    // A scale out of range becomes full scale without an error, and the caller finds the scale
    // that was used in its own variable.
    case kScale:
        if (value < 1 || value > Paper::kFullScale)
            value = Paper::kFullScale;
        return session().SetPaperScale(static_cast<int16_t>(value));
    // Fewer than one copy is an error, unlike a page number, which is raised to 1.
    case kCopies: view.Require(value >= 1, kBadPrintValue); return session().SetJobNumCopies(atLeastOne);
    case kDestination: return SetDestination(view, value, name);
    case kJobName: return session().SetJobName(name.IsEmpty() ? VText(kDefaultJobName) : VText(name));
    case kFirstPage: return session().SetJobFirstPage(atLeastOne);
    case kLastPage: return session().SetJobLastPage(atLeastOne);
    default: view->ThrowError(kBadProperty);
    }
}

// Shared by the commands that set and read a header, so both accept the same positions and raise
// the same error.
tbPrintText CheckTextPosition(const tbAreaCommandContext& view, int32_t position)
{
    const auto place = static_cast<tbPrintText>(position);
    view.Require(place >= tbPrintText::kTopLeft && place <= tbPrintText::kBottomRight, kBadHeaderPosition);
    return place;
}

/// The print settings and the print session as they were before a change, which neither has an undo for: a change that
/// fails part-way, for want of memory or on a damaged session, puts them back. The session is kept as it stores itself.
class KeptPrinting {
public:
    // The state is taken before anything changes. FindPrintSession may return null, and that
    // absence is remembered too, as asking with GetPrintSession could make the very session whose
    // absence has to be restored.
    explicit KeptPrinting(tbTabulon& view)
        : fView(view)
        , fSettings(view.GetPrinterSettings())
    {
        const VPrintSession* session = view.FindPrintSession();
        if (!session)
            return;
        fHadSession = true;
        VError error = fSession.OpenWriting();
        if (error == kNoError)
            error = session->WriteToStream(&fSession, 0);
        // The stream is closed even when writing failed, and either error counts.
        const VError closed = fSession.CloseWriting();
        // Thrown from the constructor, which ChangePrintingOrPutBack runs ahead of the change:
        // without a complete copy the change does not start, and there is nothing to put back.
        if (error != kNoError || closed != kNoError)
            throw std::bad_alloc();
    }

    void PutBack()
    {
        fView.SetPrinterSettings(fSettings);
        // With no session before, one that the change has made is dropped again, so that the first
        // print still gets its paper dialog.
        if (!fHadSession) {
            fView.SetPrintSession(nullptr);
        } else if (fSession.OpenReading() == kNoError) {
            fView.GetPrintSession().ReadFromStream(&fSession, 0);
            fSession.CloseReading();
        }
    }

private:
    tbTabulon& fView;
    // A copy, not a reference: the view's own settings are what the change alters.
    tbPrintSettings fSettings;
    bool fHadSession = false;
    // Holds the session in its stored form, written by the constructor and read by PutBack; it is
    // empty when fHadSession is false.
    VHandleStream fSession;
};

// Runs the change and, on an exception of whatever type, restores both stores and passes the same
// exception on, so the command still reports its error. It relies on errors being thrown: a change
// that merely returns early keeps what it has done.
template <class Change>
void ChangePrintingOrPutBack(tbTabulon& view, Change&& change)
{
    KeptPrinting before(view);
    try {
        change();
    } catch (...) {
        before.PutBack();
        throw;
    }
}

} // namespace

void tbPackage::tbPrint(AreaRef area)
{
    tbAreaCommandContext(this, area)->PrintDocument({.fCountPages = true});
}

void tbPackage::tbPrintFormulas(AreaRef area)
{
    tbAreaCommandContext(this, area)->PrintFormulas();
}

void tbPackage::tbSetPrintHeader(AreaRef area, int32_t position, const VString& header)
{
    const tbAreaCommandContext view(this, area);
    // The position is checked before the printing state is copied, so a bad one costs no copy and
    // changes nothing.
    const tbPrintText place = CheckTextPosition(view, position);
    ChangePrintingOrPutBack(*view, [&] {
        view->GetPrinterSettings().SetText(place, header);
        view->CheckRedraw();
    });
}

VText tbPackage::tbGetPrintHeader(AreaRef area, int32_t position)
{
    const tbAreaCommandContext view(this, area);
    VStr<kLongestHeaderResult> text;
    view->GetPrinterSettings().GetText(CheckTextPosition(view, position), text);
    return VText(text);
}

void tbPackage::tbSetPrintProperty(AreaRef area, int32_t number, int32_t& value, const VString& name)
{
    const tbAreaCommandContext view(this, area);
    // Both branches run under the guard because some values, such as a paper size, are refused
    // after the session has taken them. The redraw is inside as well, so a failure there also
    // undoes the change.
    ChangePrintingOrPutBack(*view, [&] {
        if (const auto property = static_cast<PrintProperty>(number); IsOfSettings(property)) {
            // Must precede SetSetting, which narrows the margin without a test.
            CheckMargin(view, property, value);
            SetSetting(view->GetPrinterSettings(), property, value);
        } else {
            SetSessionProperty(view, property, value, name);
        }
        view->CheckRedraw();
    });
}

int32_t tbPackage::tbGetPrintProperty(AreaRef area, int32_t number, VString& name)
{
    const tbAreaCommandContext view(this, area);
    const auto property = static_cast<PrintProperty>(number);
    return IsOfSettings(property) ? GetSetting(view->GetPrinterSettings(), property)
                                  : GetSessionProperty(view, property, name);
}

// The blob is the magic, the version and the stored session, in that order; tbBlobToPrintSettings
// reads them back the same way. What tbPrintSettings keeps is not written here.
platform::OwnedHandle tbPackage::tbPrintSettingsToBlob(AreaRef area)
{
    const tbAreaCommandContext view(this, area);
    VHandleStream stream;
    stream.OpenWriting();
    stream.PutLong(static_cast<int32_t>(kSettingsMagic));
    stream.PutLong(kSettingsVersion);
    const VError error = view->GetPrintSession().WriteToStream(&stream, 0);
    stream.CloseWriting();
    // The stream is closed first, and a writing error is handed over with it instead of being
    // raised here.
    return view.TakeBlob(stream, error);
}

void tbPackage::tbBlobToPrintSettings(AreaRef area, platform::Handle settings)
{
    const tbAreaCommandContext view(this, area);
    view.Require(settings != nullptr, kBadArrayOrBlob);
    // The stream reads from this copy, so it is declared before the stream and outlives it.
    const std::string bytes(platform::HandleText(settings));
    VPtrStream stream(bytes.data(), static_cast<int32_t>(bytes.size()));
    stream.OpenReading();
    // Each read moves the stream on, and && keeps the order: magic first, then version. A blob of
    // another kind is refused here, before the session is touched.
    view.Require(stream.GetULong() == kSettingsMagic && stream.GetLong() == kSettingsVersion, kOtherPaper);
    // Settings that can't be read whole leave the session as it was.
    ChangePrintingOrPutBack(*view, [&] {
        // The blob is read straight into the live session, so a failure half-way leaves it mixed
        // until the guard puts the old one back.
        const VError outcome = view->GetPrintSession().ReadFromStream(&stream, 0);
        view.Require(outcome != kErrMemoryFull, kOutOfMemory);
        // kReadForOtherPaper counts as success: the settings are in, with the paper that the
        // printer allows. Other errors end here, apart from lack of memory, which has its own
        // above.
        view.Require(outcome == kNoError || outcome == kReadForOtherPaper, kOtherPaper);
        view->CheckRedraw();
    });
}
