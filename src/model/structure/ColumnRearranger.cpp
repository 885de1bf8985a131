#include "model/structure/ColumnRearranger.h"

#include "gridview/cells/VCellColumn.h"
#include "model/cells/tbCellEmpty.h"
#include "model/tbTabulon.h"

#include <memory>

namespace {

/// As many of the looks that laying made are tried before another is made.
constexpr size_t kRecentMadeLooks = 32;

uint64_t PairKey(int32_t look, int32_t own)
{
    return (uint64_t{static_cast<uint32_t>(look)} << 32) | static_cast<uint32_t>(own);
}

} // namespace

void ColumnRearranger::Rearrange(int32_t column)
{
    if (fLooks.empty()) {
        fLooks.push_back({nullptr, fView.GetDefaultStyle()});
        fLookOfObject.emplace(nullptr, kNoLook);
    }
    if (!Gather(column))
        return;
    bool played = false;
    for (const auto& [first, second] : fExchanges)
        played |= Play(fPlaces[size_t(first)], fPlaces[size_t(second)]);
    if (!played)
        return;
    PutBack(column);
    // Exchanging cells lays their looks, as a change of styles that the undo list must hear of.
    fView.GetUndoManager().NoteChange();
    fView.SetDirtyDocument(true);
}

/// False when the column holds no cell at those rows, where no exchange then changes anything.
bool ColumnRearranger::Gather(int32_t column)
{
    const VCellColumn* record = fView.FindVCol(column);
    const VIndexedList* list = record ? record->GetCellsList() : nullptr;
    if (!list || fRows.empty())
        return false;
    fPlaces.assign(fRows.size(), {});
    fFirstCells.assign(fRows.size(), kNone);
    fCells.clear();
    size_t index = 0;
    list->VisitAfter(fRows.front() - 1, fRows.back(), [&](int32_t row, VObject* object) {
        while (fRows[index] < row)
            ++index;
        auto* data = static_cast<tbCellData*>(static_cast<VCell*>(object));
        // A cell in the sheet is not one that a change has let go; an exchange would say so again.
        data->SetDeleted(false);
        const int32_t look = LookOf(data->GetStyle());
        fFirstCells[index] = int32_t(fCells.size());
        fPlaces[index] = {int32_t(fCells.size()), look};
        fCells.push_back({data, data->IsEmpty(), look});
        return true;
    });
    return !fCells.empty();
}

/// As the sheet exchanges two cells: the contents change places, a cell left with nothing goes, and each place then
/// gets the look that the other one resolves to.
bool ColumnRearranger::Play(Place& first, Place& second)
{
    if (first.cell == kNone && second.cell == kNone)
        return false;
    std::swap(first, second);
    for (Place* place : {&first, &second}) {
        if (place->cell != kNone && place->look == kNoLook && fCells[size_t(place->cell)].empty)
            Drop(*place);
    }
    const int32_t atFirst = first.look;
    const int32_t atSecond = second.look;
    Lay(first, atSecond);
    Lay(second, atFirst);
    return true;
}

void ColumnRearranger::Lay(Place& place, int32_t look)
{
    const int32_t laid = LaidOver(look, place.look);
    if (laid == place.look)
        return;
    place.look = laid;
    if (laid == kNoLook) {
        if (place.cell != kNone && fCells[size_t(place.cell)].empty)
            Drop(place);
    } else if (place.cell == kNone) {
        place.cell = int32_t(fCells.size());
        fCells.push_back({nullptr, true, kNoLook});
    }
}

void ColumnRearranger::Drop(Place& place)
{
    fCells[size_t(place.cell)].gone = true;
    place.cell = kNone;
}

/// The rows whose cell or whose cell's style changed take their new cells in one pass; the cells that went are freed
/// once nothing can fail. What the column's lists need to know of each cell comes from its look, so that only the
/// cells whose style changes are reached again.
void ColumnRearranger::PutBack(int32_t column)
{
    for (const Place& place : fPlaces) {
        if (place.cell != kNone)
            fCells[size_t(place.cell)].look = place.look;
    }
    std::vector<std::unique_ptr<tbCellEmpty>> made;
    std::vector<std::pair<tbCellData*, tbStyleRef>> restyled;
    for (Cell& cell : fCells) {
        if (cell.gone || cell.look == cell.firstLook)
            continue;
        if (!cell.data) {
            made.push_back(std::make_unique<tbCellEmpty>(fLooks[size_t(cell.look)].object));
            cell.data = made.back().get();
        } else {
            restyled.emplace_back(cell.data, fLooks[size_t(cell.look)].object);
        }
    }
    std::vector<VCellColumn::Placing> placings;
    for (size_t index = 0; index < fPlaces.size(); ++index) {
        const Place& place = fPlaces[index];
        if (place.cell == fFirstCells[index]
            && (place.cell == kNone || fCells[size_t(place.cell)].look == fCells[size_t(place.cell)].firstLook))
            continue;
        // No cell of such a block watches lines.
        placings.push_back({fRows[index], place.cell == kNone ? nullptr : fCells[size_t(place.cell)].data,
                            place.look != kNoLook, false});
    }

    // Each cell takes its style before it goes in, since the column's index of styled cells follows the cells.
    for (auto& [data, style] : restyled) {
        tbStyleRef old = data->GetStyle();
        data->SetStyle(style);
        style = std::move(old);
    }
    try {
        fView.FindVCol(column)->PlaceCells(placings);
    } catch (...) {
        for (auto& [data, style] : restyled)
            data->SetStyle(style);
        throw;
    }
    for (std::unique_ptr<tbCellEmpty>& cell : made)
        static_cast<void>(cell.release());
    for (const Cell& cell : fCells) {
        if (cell.gone && cell.data)
            delete cell.data;
    }
    fView.CheckDeleteVCellColumn(column);
}

int32_t ColumnRearranger::LookOf(tbStyleObject* own)
{
    const auto [found, isNew] = fLookOfObject.try_emplace(own, int32_t(fLooks.size()));
    if (isNew) {
        tbStyle resolved = own->GetStyle();
        fView.CompleteCellStyle(resolved);
        fLooks.push_back({own, resolved});
    }
    return found->second;
}

int32_t ColumnRearranger::LaidOver(int32_t look, int32_t own)
{
    const uint64_t key = PairKey(look, own);
    if (key == fLastLaid.first)
        return fLastLaid.second;
    const auto [found, isNew] = fLaidOver.try_emplace(key, kNoLook);
    if (isNew)
        found->second = ComputeLaidOver(look, own);
    fLastLaid = {key, found->second};
    return found->second;
}

/// As a range style of one cell is laid where no range style lies beneath: the look replaces the own style when it
/// names a style sheet, and is completed by it otherwise; nothing at all is left of a look that sets nothing.
int32_t ColumnRearranger::ComputeLaidOver(int32_t look, int32_t own)
{
    tbStyle wanted = fLooks[size_t(look)].resolved;
    if (!fView.FindStyleSheet(wanted.GetBaseStyle()))
        wanted.SetBaseStyle(kIDUnset);
    if (own != kNoLook && wanted.GetBaseStyle() == kIDUnset)
        wanted.Merge(fLooks[size_t(own)].object->GetStyle());
    if (wanted.IsSubOf(tbStyle()))
        return kNoLook;
    if (own != kNoLook && fLooks[size_t(own)].object->GetStyle() == wanted)
        return own;
    return LookFor(wanted);
}

/// A look that laying made before, or a new one.
int32_t ColumnRearranger::LookFor(const tbStyle& style)
{
    const auto recent = std::ranges::find_if(
        fMadeLooks, [&](int32_t look) { return fLooks[size_t(look)].object->GetStyle() == style; });
    if (recent != fMadeLooks.end())
        return *recent;
    if (fMadeLooks.size() == kRecentMadeLooks)
        fMadeLooks.pop_back();
    tbStyle resolved = style;
    fView.CompleteCellStyle(resolved);
    const tbStyleRef object(style);
    fLooks.push_back({object, resolved});
    fLookOfObject.emplace(object, int32_t(fLooks.size()) - 1);
    fMadeLooks.insert(fMadeLooks.begin(), int32_t(fLooks.size()) - 1);
    return int32_t(fLooks.size()) - 1;
}
