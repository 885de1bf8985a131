#include "model/structure/ColumnRearranger.h"

#include "gridview/cells/VCellColumn.h"
#include "model/cells/tbCellEmpty.h"
#include "model/structure/MemoryOrder.h"
#include "model/tbTabulon.h"

#include <algorithm>
#include <memory>

namespace {

/// As many of the looks that laying made, and of those that the cells carried, are tried before another is made.
constexpr size_t kRecentLooks = 32;

uint64_t PairKey(int32_t look, int32_t own)
{
    return (uint64_t{static_cast<uint32_t>(look)} << 32) | static_cast<uint32_t>(own);
}

} // namespace

ColumnRearranger::ColumnRearranger(tbTabulon& view, std::span<const int32_t> rows, std::span<const int32_t> sources,
                                   std::span<const Exchange> exchanges)
    : fView(view)
    , fRows(rows)
    , fSources(sources)
    , fDestinations(sources.size())
    , fExchanges(exchanges)
{
    for (size_t place = 0; place < sources.size(); ++place)
        fDestinations[size_t(sources[place])] = int32_t(place);
    fLooks.push_back({nullptr, fView.GetDefaultStyle()});
    fLookOfObject.emplace(nullptr, kNoLook);
}

void ColumnRearranger::Rearrange(int32_t column, const Observer& observe)
{
    const Gathered gathered = GatherByLooks(column);
    if (gathered == Gathered::kNothing)
        return;
    const bool byLooks = gathered == Gathered::kByLooks && LooksStayInPlace();
    if (observe) {
        // A column that is played was left before all its styles were read.
        if (!byLooks) {
            for (size_t index = 0; index < fData.size(); ++index)
                fStyles[index] = fData[index] ? fData[index]->GetStyle() : nullptr;
        }
        observe(fData, fStyles);
    }
    if (byLooks) {
        MoveByLooks(column);
        return;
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

/// The cells are listed first and reached after, in the same order, each a few places after the walk has asked for it
/// to be brought to hand.
ColumnRearranger::Gathered ColumnRearranger::GatherByLooks(int32_t column)
{
    const VCellColumn* record = fView.FindVCol(column);
    const VIndexedList* list = record ? record->GetCellsList() : nullptr;
    if (!list || fRows.empty())
        return Gathered::kNothing;
    fData.assign(fRows.size(), nullptr);
    size_t index = 0;
    bool any = false;
    list->VisitAfter(fRows.front() - 1, fRows.back(), [&](int32_t row, VObject* object) {
        while (fRows[index] < row)
            ++index;
        fData[index] = static_cast<tbCellData*>(static_cast<VCell*>(object));
        any = true;
        return true;
    });
    if (!any)
        return Gathered::kNothing;

    fFirstLooks.assign(1, kNoLook);
    fState.assign(fRows.size(), 0);
    fStyles.assign(fRows.size(), nullptr);
    const tbStyleObject* lastStyle = nullptr;
    uint8_t lastNumber = 0;
    for (index = 0; index < fData.size(); ++index) {
        if (index + kStepsAhead < fData.size())
            BringToHand(fData[index + kStepsAhead]);
        tbCellData* data = fData[index];
        if (!data)
            continue;
        // A cell in the sheet is not one that a change has let go; an exchange would say so again.
        data->SetDeleted(false);
        tbStyleObject* style = data->GetStyle();
        fStyles[index] = style;
        if (style != lastStyle) {
            const int32_t look = LookOf(style);
            auto found = std::ranges::find(fFirstLooks, look);
            if (found == fFirstLooks.end()) {
                if (fFirstLooks.size() == kMostLooks)
                    return Gathered::kNeedsPlay;
                found = fFirstLooks.insert(fFirstLooks.end(), look);
            }
            lastStyle = style;
            lastNumber = uint8_t(found - fFirstLooks.begin());
        }
        if (lastNumber == 0 && data->IsEmpty())
            return Gathered::kNeedsPlay;
        fState[index] = uint8_t((lastNumber << kLookShift) | kHeld);
    }
    return Gathered::kByLooks;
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
    fFirstLooks.assign(1, kNoLook);
    fCells.clear();
    size_t index = 0;
    list->VisitAfter(fRows.front() - 1, fRows.back(), [&](int32_t row, VObject* object) {
        while (fRows[index] < row)
            ++index;
        auto* data = static_cast<tbCellData*>(static_cast<VCell*>(object));
        // A cell in the sheet is not one that a change has let go; an exchange would say so again.
        data->SetDeleted(false);
        const int32_t look = LookOf(data->GetStyle());
        if (look != fFirstLooks.back() && std::ranges::find(fFirstLooks, look) == fFirstLooks.end())
            fFirstLooks.push_back(look);
        fFirstCells[index] = int32_t(fCells.size());
        fPlaces[index] = {int32_t(fCells.size()), look};
        fCells.push_back({data, data->IsEmpty(), look});
        return true;
    });
    return !fCells.empty();
}

bool ColumnRearranger::LooksStayInPlace()
{
    // What a place can carry: its first look, or what laying that over anything gives.
    std::vector<int32_t> looks = fFirstLooks;
    for (size_t index = 0; index < fFirstLooks.size(); ++index) {
        const int32_t laid = LaidOver(fFirstLooks[index], kNoLook);
        if (std::ranges::none_of(looks, [&](int32_t look) { return SameStyle(look, laid); }))
            looks.push_back(laid);
    }
    for (const int32_t look : looks) {
        const int32_t laid = LaidOver(look, kNoLook);
        for (const int32_t arriving : looks) {
            if (!SameStyle(LaidOver(look, arriving), laid) || !SameStyle(LaidOver(laid, arriving), laid))
                return false;
        }
    }
    return true;
}

/// Only which places the exchanges reach is played, in the byte of each place, which also holds the number of the
/// place's first look; the content then comes by the sources. Whether a cell that arrives must change its style comes
/// from a table of what each first look laid over a place gives. The cells that do are listed in the order of their
/// old places, which is that of the walk that gathered them, and the new content of the places in the order of the
/// places: what grows with the column is reached in order, but for the bytes and the cells by place, which are small.
void ColumnRearranger::MoveByLooks(int32_t column)
{
    size_t reached = 0;
    for (const auto& [first, second] : fExchanges) {
        uint8_t& atFirst = fState[size_t(first)];
        uint8_t& atSecond = fState[size_t(second)];
        if ((atFirst | atSecond) & kHeld) {
            reached += size_t((atFirst & kReached) == 0) + size_t((atSecond & kReached) == 0);
            atFirst |= kHeld | kReached;
            atSecond |= kHeld | kReached;
        }
    }
    if (reached == 0)
        return;

    // What a place ends with: the look that laying its first one gives, and whether a cell coming with each first look
    // must change.
    const size_t looks = fFirstLooks.size();
    std::vector<int32_t> laid(looks);
    std::vector<tbStyleObject*> laidOf(looks);
    for (size_t number = 0; number < looks; ++number) {
        laid[number] = LaidOver(fFirstLooks[number], kNoLook);
        laidOf[number] = fLooks[size_t(laid[number])].object;
    }
    std::vector<uint8_t> changes(looks * looks);
    for (size_t arriving = 0; arriving < looks; ++arriving) {
        for (size_t at = 0; at < looks; ++at)
            changes[arriving * looks + at] = !SameStyle(fFirstLooks[arriving], laid[at]);
    }
    const auto lookOf = [&](size_t place) { return size_t(fState[place] >> kLookShift); };

    // A cell that holds nothing but its style goes where the look leaves it none.
    const auto drops = [&](const tbCellData* data, size_t place) { return !laidOf[lookOf(place)] && data->IsEmpty(); };
    fRestyled.clear();
    for (size_t from = 0; from < fData.size(); ++from) {
        const auto to = size_t(fDestinations[from]);
        if (fData[from] && (fState[to] & kReached) && changes[lookOf(from) * looks + lookOf(to)]
            && !drops(fData[from], to))
            fRestyled.emplace_back(fData[from], laidOf[lookOf(to)]);
    }
    std::vector<std::unique_ptr<tbCellEmpty>> made;
    std::vector<tbCellData*> dropped;
    fPlacings.clear();
    fPlacings.reserve(reached);
    for (size_t place = 0; place < fData.size(); ++place) {
        if (!(fState[place] & kReached))
            continue;
        tbCellData* data = fData[size_t(fSources[place])];
        if (data && drops(data, place)) {
            dropped.push_back(data);
            data = nullptr;
        }
        if (!data && laidOf[lookOf(place)]) {
            made.push_back(std::make_unique<tbCellEmpty>(laidOf[lookOf(place)]));
            data = made.back().get();
        }
        if (data || fData[place])
            fPlacings.push_back({fRows[place], data, data && laidOf[lookOf(place)], false});
    }

    Commit(column, fRestyled, fPlacings, made);
    fRestyled.clear();
    for (tbCellData* data : dropped)
        delete data;
    fView.CheckDeleteVCellColumn(column);
    fView.GetUndoManager().NoteChange();
    fView.SetDirtyDocument(true);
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

    Commit(column, restyled, placings, made);
    for (const Cell& cell : fCells) {
        if (cell.gone && cell.data)
            delete cell.data;
    }
    fView.CheckDeleteVCellColumn(column);
}

/// Each cell takes its style before it goes in, since the column's index of styled cells follows the cells; if the
/// column can't take them, the cells get their styles back. Once they are in, the column owns the cells made.
void ColumnRearranger::Commit(int32_t column, std::vector<std::pair<tbCellData*, tbStyleRef>>& restyled,
                              std::span<const VCellColumn::Placing> placings,
                              std::vector<std::unique_ptr<tbCellEmpty>>& made)
{
    for (size_t index = 0; index < restyled.size(); ++index) {
        if (index + kStepsAhead < restyled.size())
            BringToHand(restyled[index + kStepsAhead].first);
        auto& [data, style] = restyled[index];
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
}

/// Cells whose styles are alike share a look, even when each holds an object of its own, as a loaded sheet's do.
int32_t ColumnRearranger::LookOf(tbStyleObject* own)
{
    const auto [found, isNew] = fLookOfObject.try_emplace(own, kNoLook);
    if (!isNew)
        return found->second;
    const auto alike = std::ranges::find_if(
        fRecentLooks, [&](int32_t look) { return fLooks[size_t(look)].object->GetStyle() == own->GetStyle(); });
    if (alike != fRecentLooks.end()) {
        found->second = *alike;
        std::rotate(fRecentLooks.begin(), alike, alike + 1);
        return found->second;
    }
    tbStyle resolved = own->GetStyle();
    fView.CompleteCellStyle(resolved);
    fLooks.push_back({own, resolved});
    found->second = int32_t(fLooks.size()) - 1;
    if (fRecentLooks.size() == kRecentLooks)
        fRecentLooks.pop_back();
    fRecentLooks.insert(fRecentLooks.begin(), found->second);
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
    // The sheet exchanges cells this way too: a place keeps no own style that only repeats the default one.
    if (wanted.IsSubOf(tbStyle()) || wanted == fLooks[kNoLook].resolved)
        return kNoLook;
    if (own != kNoLook && fLooks[size_t(own)].object->GetStyle() == wanted)
        return own;
    return LookFor(wanted);
}

bool ColumnRearranger::SameStyle(int32_t first, int32_t second) const
{
    if (first == second)
        return true;
    const tbStyleObject* one = fLooks[size_t(first)].object;
    const tbStyleObject* other = fLooks[size_t(second)].object;
    return one && other && one->GetStyle() == other->GetStyle();
}

/// A look that laying made before, or a new one.
int32_t ColumnRearranger::LookFor(const tbStyle& style)
{
    const auto recent = std::ranges::find_if(
        fMadeLooks, [&](int32_t look) { return fLooks[size_t(look)].object->GetStyle() == style; });
    if (recent != fMadeLooks.end())
        return *recent;
    if (fMadeLooks.size() == kRecentLooks)
        fMadeLooks.pop_back();
    tbStyle resolved = style;
    fView.CompleteCellStyle(resolved);
    const tbStyleRef object(style);
    fLooks.push_back({object, resolved});
    fLookOfObject.emplace(object, int32_t(fLooks.size()) - 1);
    fMadeLooks.insert(fMadeLooks.begin(), int32_t(fLooks.size()) - 1);
    return int32_t(fLooks.size()) - 1;
}
