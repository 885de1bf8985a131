// Applies the advanced properties that the area's form keeps, after the package's stored options, each time the
// view starts a document.
#include "area/plugin/tbDocMgr.h"
#include "area/tbPlugIn.h"
#include "core/streams/VPtrStream.h"
#include "dialogs/design/tbAdvancedProperties.h"
#include "model/streams/TaggedBlocks.h"
#include "model/tbTabulon.h"
#include "model/undo/tbUndoMgr.h"
#include "platform/base/BigEndian.h"
#include "ui/docking/VMenuToolBar.h"
#include "ui/docking/VToolBar.h"

#include <optional>

namespace {

using Props = tbAdvancedProperties;

// The order is that of the stored switches, not of the ids: entry i of the stored interface values
// shows or hides kToolBars[i]. So value 2 rules bar 12005 and value 3 rules bar 12004. Sorting
// this list would swap those two bars in saved forms.
constexpr int16_t kToolBars[] = {12002, 12003, 12005, 12004};
constexpr int16_t kFormulaBar = 12006;

/// Reads the block as `ReadParts` does, but only when its signature, version and first tag are the manager's.
std::optional<std::pair<Props, std::array<bool, 5>>> ReadBlock(std::span<const char> stored, VPlugInDocMgr& manager)
{
    // Three 4-byte values are checked before any property is parsed. A block too short to hold
    // them sets Failed, so the comparisons below can't accept a block on values that were never
    // there.
    ByteReader header(stored.data(), stored.size());
    const auto signature = static_cast<OSType>(header.U32());
    const int32_t version = header.I32();
    const auto tag = static_cast<OSType>(header.U32());
    if (header.Failed() || tag != Props::kPropertiesTag || signature != manager.GetSignature()
        || version != manager.GetCurrentVersion())
        return std::nullopt;
    VPtrStream stream(stored.data(), static_cast<int32_t>(stored.size()));
    if (stream.OpenReading() != kNoError)
        return std::nullopt;
    // Position 8 lies just past the signature and the version, so ReadParts starts at the tag that
    // was checked above.
    stream.SetPos(2 * sizeof(int32_t));
    Props properties;
    const auto read = properties.ReadParts(stream);
    stream.CloseReading();
    // The flags travel with the properties because a block may hold just some of the five parts;
    // the caller applies part i only where flag i is set.
    return std::pair{std::move(properties), read};
}

void ShowBar(VToolBar* bar, bool shown)
{
    if (!bar)
        return;
    bar->SetVisible(shown);
    bar->SetVisibleToUser(shown);
}

} // namespace

// Works in two stages: the whole block is read and checked first, then the parts that were found
// are applied to the view and its bars. A block that is empty or doesn't match changes nothing, so
// the view keeps the settings it had.
void tbPlugIn::LoadAdvancedProperties()
{
    tbTabulon* view = GetTabulon();
    VPlugInDocMgr* manager = GetDocMgr();
    // The cast also gives null for a null manager, so this one test covers both a missing manager
    // and one of another type before the manager is dereferenced below.
    if (fStoredProperties.empty() || !view || !dynamic_cast<tbDocMgr*>(manager))
        return;
    const auto block = ReadBlock(fStoredProperties, *manager);
    if (!block)
        return;
    const auto& [properties, read] = *block;

    if (read[0]) {
        const auto& shown = properties.interface;
        for (size_t i = 0; i < std::size(kToolBars); ++i)
            ShowBar(GetToolBar(kToolBars[i]), shown[i] != 0);
        ShowBar(GetToolBar(kFormulaBar), shown[Props::kFormulaBar] != 0);
        if (shown[Props::kFormulaBar] != 0)
            view->UpdateInputEditor(RedrawMode::kNow);
        ShowBar(GetMenuBar(), shown[Props::kMenuBar] != 0);
        view->ShowHScrollBars(shown[Props::kHScrollBars] != 0, false);
        view->ShowVScrollBars(shown[Props::kVScrollBars] != 0, false);
        view->SetHGridVisible(shown[Props::kHGrid] != 0);
        view->SetVGridVisible(shown[Props::kVGrid] != 0);
        view->ShowRowHeaders(shown[Props::kRowHeaders] != 0, true);
        // Clamped before the cast, because the view takes 16 bits: a stored 40000 becomes 32767,
        // where a bare cast would give -25536, and a stored -5 becomes 0.
        view->SetRowHeaderWidth(static_cast<int16_t>(std::clamp(shown[Props::kRowHeaderWidth], 0, 0x7FFF)));
        view->ShowColHeaders(shown[Props::kColHeaders] != 0, true);
        view->SetColHeaderHeight(static_cast<int16_t>(std::clamp(shown[Props::kColHeaderHeight], 0, 0x7FFF)));
        view->SetSelectionHilite(shown[Props::kSelectionHilite] != 0);
        view->SetCurrentCellHilite(shown[Props::kCurrentCellHilite] != 0);
        view->SetHiliteSelectionWithoutFocus(shown[Props::kHiliteWithoutFocus] != 0);
        // Comes after the bars, scroll bars and headers have been switched and sized, since these
        // take their room from the cells.
        view->ResetSize(0, 0);
        DockToolbars();
    }
    if (read[1]) {
        const auto& behaviour = properties.behaviour;
        // Once off, undo stays off for the area's life.
        if (behaviour[Props::kUndo] == 0 && !view->IsIgnoring())
            view->StartIgnoring();
        view->SetAllowEmptySelection(behaviour[Props::kEmptySelection] != 0);
        // The stored numbers are clamped to the range accepted here before they become enum
        // values: a drop behaviour of 7 turns into 2, and -1 into 0.
        view->SetDropBehaviour(static_cast<TBDropBehaviour>(std::clamp(behaviour[Props::kDropBehaviour], 0, 2)));
        view->SetColsSizeable(behaviour[Props::kColsSizeable] != 0);
        view->SetRowsSizeable(behaviour[Props::kRowsSizeable] != 0);
        view->SetInputAK(static_cast<TBArrowKeys>(std::clamp(behaviour[Props::kArrowKeys], 0, 3)));
        view->SetInputEK(static_cast<TBEnterKey>(std::clamp(behaviour[Props::kEnterKey], 0, 2)));
        view->SetInputCR(static_cast<TBCarriageReturn>(std::clamp(behaviour[Props::kReturnKey], 0, 4)));
    }
    if (read[2]) {
        view->SetCellSelectionMode(static_cast<CellSelectionMode>(std::clamp(properties.selectionMode, 0, 9)));
        view->SetAllowedDrags(properties.allowedDrags);
        view->SetAllowedDrops(static_cast<uint32_t>(properties.allowedDrops));
        // The two flags pick the side that is set: first the signatures for drags, then those for
        // drops.
        SetDragDropSignatures(true, false, properties.dragSignatures);
        SetDragDropSignatures(false, true, properties.dropSignatures);
        // An empty list of signatures takes the properties away, and the allowed drops with them.
        if (GetDragDropProperties())
            view->SetAllowedDrops(static_cast<uint32_t>(properties.allowedDrops));
    }
    if (read[3]) {
        view->SetSelectionTrigger(properties.triggers[Props::kSelectionTrigger]);
        view->SetInputTrigger(properties.triggers[Props::kInputTrigger]);
        view->SetDragTrigger(properties.triggers[Props::kDragTrigger]);
    }
    if (read[4]) {
        // Starts from the view's present options, so that fields of tbCopyOptions which the block
        // doesn't carry keep their values. The separators are stored as character codes: 9 gives a
        // tab.
        tbCopyOptions options = view->GetCopyOptions();
        options.fCopyHidden = properties.copying[Props::kCopyHidden] != 0;
        options.fColumnSeparator = static_cast<char16_t>(properties.copying[Props::kColumnSeparator]);
        options.fRowSeparator = static_cast<char16_t>(properties.copying[Props::kRowSeparator]);
        options.fDelimiter = static_cast<char16_t>(properties.copying[Props::kTextDelimiter]);
        view->SetCopyOptions(options);
        view->SetConfirmModifs(properties.copying[Props::kConfirmModifs] != 0);
    }
    UpdateInterface(false);
}
