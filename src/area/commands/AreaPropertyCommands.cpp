// The area's numbered switches: selection, keys, drag and drop, copying, headers, bars, grid, zoom and undo. Set on
// one area, read back from it, or stored for the areas still to come.
//
// Both the set and the store refuse the same values; the effects themselves are the view's, which also applies the
// stored ones to each new area.

#include "area/tbAreaCommandContext.h"
#include "gridview/panes/VPaneSplitter.h"
#include "model/UserCommands.h"
#include "ui/docking/VMenuToolBar.h"

namespace {

using enum TBLanguageErrorKind;

// The caller passes these numbers as they are, so an existing value can't be renumbered. 2, 4 and
// 5 have no name here but are read by number in `tbGetAreaProperty`; 27 and 28 are the tool bars
// between the first and the last.
enum AreaProperty : int32_t {
    kSelectionMode = 0,
    kSelectionShown = 1,
    kCurrentCellShown = 3,
    kInputTrigger = 6,
    kSelectionTrigger = 7,
    kReturnKeyMode = 8,
    kArrowKeyMode = 9,
    kPaneColumnCount = 10,
    kPaneRowCount = 11,
    kDragTrigger = 12,
    kAllowedDrags = 13,
    kDropBehaviour = 14,
    kEnterKeyMode = 15,
    kRowSeparator = 16,
    kColumnSeparator = 17,
    kValueDelimiter = 18,
    kCopyHidden = 19,
    kHeaderSort = 20,
    kColumnHeaderHeight = 21,
    kRowHeaderWidth = 22,
    kColumnHeadersShown = 23,
    kRowHeadersShown = 24,
    kMenuBarShown = 25,
    kFirstToolBarShown = 26,
    kLastToolBarShown = 29,
    kEntryBarShown = 30,
    kHorizontalGrid = 31,
    kVerticalGrid = 32,
    kAllowedDrops = 33,
    kHorizontalScrollBars = 34,
    kVerticalScrollBars = 35,
    kZoom = 36,
    kConfirmModifications = 37,
    kNoProperty = 38,
    kUndoRecorded = 39,
    kSelectionWithoutFocus = 40,
};
constexpr int32_t kLastProperty = kSelectionWithoutFocus;
/// The tool bar that properties 26 to 29 name is the property number plus this.
constexpr int32_t kToolBarOffset = int32_t{kStandardBarID} - int32_t{kFirstToolBarShown};

/// The range that a property's value must lie in, and the error for one outside it.
struct ValueLimit {
    // A property without an entry in the table has no range, so `CheckAreaProperty` lets any value
    // of it through, unless it is one of the pane counts.
    int32_t property;
    int32_t least;
    int32_t most;
    TBLanguageErrorKind error;
};

// Both ends belong to the range: a header sort of 0 or 1 passes, while -1 or 2 gives
// `kBadHeaderSort`.
constexpr ValueLimit kValueLimits[] = {
    {kSelectionMode, 0, 9, kBadSelectionMode}, {kReturnKeyMode, 0, 4, kBadReturnKeyMode},
    {kArrowKeyMode, 0, 3, kBadArrowKeyMode},   {kDropBehaviour, 0, 2, kBadDropBehaviour},
    {kEnterKeyMode, 0, 2, kBadEnterKeyMode},   {kHeaderSort, 0, 1, kBadHeaderSort},
};

/// The refusals that setting and storing share: kNone when the value may go in.
TBLanguageErrorKind CheckAreaProperty(int32_t property, int32_t value)
{
    // The pane counts can be read but neither set nor stored, whatever the value.
    if (property == kPaneColumnCount || property == kPaneRowCount)
        return kReadOnlyProperty;
    // A number that is no property matches no entry and comes out as `kNone`, so each caller must
    // check the number itself.
    for (const ValueLimit& limit : kValueLimits) {
        if (limit.property == property && (value < limit.least || value > limit.most))
            return limit.error;
    }
    return kNone;
}

// The menu bar is an object of its own that an area may lack, and a missing one counts as not
// shown. The other bars are asked for by their number.
bool IsBarShown(const tbPlugIn& area, int16_t bar)
{
    if (bar == kMenuBarID) {
        const VMenuToolBar* menus = area.GetMenuBar();
        return menus && menus->IsVisibleToUser();
    }
    return area.IsToolBarVisibleToUser(bar);
}

} // namespace

void tbPackage::tbSetAreaProperty(AreaRef area, int32_t property, int32_t value)
{
    const tbAreaCommandContext view(this, area);
    // 38 lies inside the range from 0 to 40 and has to be refused by name.
    view.Require(property >= 0 && property <= kLastProperty && property != kNoProperty, kBadProperty);
    const TBLanguageErrorKind refusal = CheckAreaProperty(property, value);
    view.Require(refusal == kNone, refusal);

    // The value goes in before the switch below, so that the new size and the redraw work from the
    // new state.
    view->ApplyStoredProperty(property, value);
    switch (property) {
    case kRowHeaderWidth: view->ResetSize(0, 0); break;
    case kSelectionShown:
    case kCurrentCellShown:
    case kHorizontalGrid:
    case kVerticalGrid:
    // These five share one follow-up: the view is marked dirty once the value is in.
    case kSelectionWithoutFocus: view->SetDirty(true); break;
    default: break;
    }
    view.ShowInterface();
}

// No area is involved, so there is no context to report through and the error kind is thrown
// directly. Areas that are already open are not touched here.
void tbPackage::tbStoreAreaProperty(int32_t property, int32_t value)
{
    if (const TBLanguageErrorKind refusal = CheckAreaProperty(property, value); refusal != kNone)
        throw refusal;
    // This has to come before the casts below: -1 passes `CheckAreaProperty`, and as a `size_t` it
    // would index far outside the arrays.
    if (property < 0 || property >= kStoredPropertyCount)
        throw kBadProperty;
    // The flag is kept apart from the value because 0 is a valid setting: a stored 0 must differ
    // from nothing stored.
    fStoredUsed[static_cast<size_t>(property)] = true;
    fStoredValues[static_cast<size_t>(property)] = value;
}

// Every answer is a 32-bit number: switches come back as 0 or 1, and modes as the number of their
// enumerator.
int32_t tbPackage::tbGetAreaProperty(AreaRef area, int32_t property)
{
    const tbAreaCommandContext context(this, area);
    const tbTabulon& view = *context;
    const tbPlugIn& plugIn = context.GetPlugIn();
    const tbCopyOptions& copy = view.GetCopyOptions();
    switch (property) {
    case kSelectionMode: return static_cast<int32_t>(view.GetCellSelectionMode());
    case kSelectionShown: return view.IsSelectionHilite();
    case 2: return view.IsEmptySelectionAllowed();
    case kCurrentCellShown: return view.IsCurrentCellHilite();
    case 4: return view.IsColsSizeable();
    case 5: return view.IsRowsSizeable();
    case kInputTrigger: return view.GetInputTrigger();
    case kSelectionTrigger: return view.GetSelectionTrigger();
    case kReturnKeyMode: return static_cast<int32_t>(view.GetInputCR());
    case kArrowKeyMode: return static_cast<int32_t>(view.GetInputAK());
    case kPaneColumnCount: return view.GetPaneColCount();
    case kPaneRowCount: return view.GetPaneRowCount();
    case kDragTrigger: return view.GetDragTrigger();
    case kAllowedDrags: return view.GetAllowedDrags();
    case kDropBehaviour: return static_cast<int32_t>(view.GetDropBehaviour());
    case kEnterKeyMode: return static_cast<int32_t>(view.GetInputEK());
    case kRowSeparator: return copy.fRowSeparator;
    case kColumnSeparator: return copy.fColumnSeparator;
    case kValueDelimiter: return copy.fDelimiter;
    case kCopyHidden: return copy.fCopyHidden;
    case kHeaderSort: return static_cast<int32_t>(view.GetHeaderSort());
    case kColumnHeaderHeight: return view.GetColHeaderHeight(false);
    case kRowHeaderWidth: return view.GetRowHeaderWidth(false);
    case kColumnHeadersShown: return view.IsColHeadersVisibleToUser();
    case kRowHeadersShown: return view.IsRowHeadersVisibleToUser();
    // The bars belong to the plug-in object and not to the view, hence the helper.
    case kMenuBarShown: return IsBarShown(plugIn, kMenuBarID);
    case kEntryBarShown: return IsBarShown(plugIn, kEntryBarID);
    case kHorizontalGrid: return view.IsHGridVisible();
    case kVerticalGrid: return view.IsVGridVisible();
    case kAllowedDrops: return static_cast<int32_t>(view.GetAllowedDrops());
    case kHorizontalScrollBars: return view.IsHScrollBarsVisibleToUser();
    case kVerticalScrollBars: return view.IsVScrollBarsVisibleToUser();
    case kZoom: return view.GetZoom();
    case kConfirmModifications: return view.GetConfirmModifs();
    // The view knows the opposite, whether it is ignoring, so the answer is turned round: 1 while
    // it isn't.
    case kUndoRecorded: return !view.IsIgnoring();
    case kSelectionWithoutFocus: return view.IsSelectionHilitedWithoutFocus();
    default:
        // The four tool bars share one path: 26 asks for `kStandardBarID`, 28 for the bar two
        // numbers further.
        if (property >= kFirstToolBarShown && property <= kLastToolBarShown)
            return IsBarShown(plugIn, static_cast<int16_t>(property + kToolBarOffset));
        // 38, negative numbers and those above 40 end here.
        context.Require(false, kBadProperty);
        return 0;
    }
}
