// Carries out a sort's exchanges of rows in one column at a time, with the outcome that exchanging the cells two by two
// in the sheet would have, for a block over which no range style lies and whose cells tell nothing outside their place
// when they move (no formula, bound cell, control or frame). Each exchange is played on a compact copy of what the
// column holds at the rows that take part, with the styles as numbers; the cells then go to their new rows at once, in
// the order of the rows, so that the work reaches each cell and each leaf of the column's lists once.
#pragma once

#include "gridview/cells/VCellColumn.h"
#include "model/styles/tbStyle.h"
#include "model/styles/tbStyleObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

class tbCellData;
class tbCellEmpty;
class tbTabulon;

class ColumnRearranger {
public:
    /// Two places, as indexes of `rows`, that exchange what they hold, in the order of the exchanges.
    using Exchange = std::pair<int32_t, int32_t>;

    /// `rows` ascend and hold every row of the block where a cell lies; `sources` gives for each place the place whose
    /// content the exchanges bring there.
    ColumnRearranger(tbTabulon& view, std::span<const int32_t> rows, std::span<const int32_t> sources,
                     std::span<const Exchange> exchanges);

    /// What a column holds at the rows before it moves, by place: its cells, null where there is none, and their own
    /// styles. It may throw, and then the column is left as it was.
    using Observer = std::function<void(std::span<tbCellData* const> cells, std::span<tbStyleObject* const> styles)>;

    /// Without the memory for it, throws std::bad_alloc and leaves the column as it was. `observe` hears what the
    /// column holds before anything changes, unless it holds nothing there, and then nothing changes.
    void Rearrange(int32_t column, const Observer& observe = {});

private:
    /// What a row holds: a cell of `fCells`, or none, and the own style of that cell as a look of `fLooks`.
    struct Place {
        int32_t cell = kNone;
        int32_t look = kNoLook;
    };
    struct Cell {
        tbCellData* data; ///< Null for an empty cell that an exchange makes, to carry a look.
        bool empty;       ///< Holds nothing but its style.
        int32_t firstLook;
        int32_t look = firstLook; ///< Once the exchanges are over.
        bool gone = false;
    };
    /// A style that a cell can carry, and what it resolves to in a place without a range style.
    struct Look {
        tbStyleRef object;
        tbStyle resolved;
    };

    static constexpr int32_t kNone = -1;
    /// The look of a cell without an own style, or of no cell.
    static constexpr int32_t kNoLook = 0;
    /// Beyond as many first looks, telling whether looks stay in place takes longer than playing.
    static constexpr size_t kMostLooks = 16;
    /// The bits of a place's state: it holds a cell, or an exchange reached it; the number of its first look follows.
    static constexpr uint8_t kHeld = 1;
    static constexpr uint8_t kReached = 2;
    static constexpr int kLookShift = 2;
    static_assert(kMostLooks << kLookShift <= 256);

    /// What GatherByLooks found.
    enum class Gathered { kNothing, kByLooks, kNeedsPlay };
    /// Reads the column's cells into `fData` and each place's state, with the number of its first look, as long as no
    /// cell rules out moving by looks: more first looks than `kMostLooks`, or an empty cell without a style of its own,
    /// which an exchange drops.
    Gathered GatherByLooks(int32_t column);
    bool Gather(int32_t column);
    /// Whether each place's look decides alone what the place keeps, whatever arrives, and no exchange takes a cell
    /// away: then a place that an exchange reaches ends with the content that the exchanges bring and the look that
    /// the first exchange gave it, and the exchanges need not be played one by one.
    bool LooksStayInPlace();
    void MoveByLooks(int32_t column);
    /// False when neither place holds a cell, and nothing changes.
    bool Play(Place& first, Place& second);
    /// The place gets the look, as laying it over one cell gives it.
    void Lay(Place& place, int32_t look);
    void Drop(Place& place);
    void PutBack(int32_t column);
    void Commit(int32_t column, std::vector<std::pair<tbCellData*, tbStyleRef>>& restyled,
                std::span<const VCellColumn::Placing> placings, std::vector<std::unique_ptr<tbCellEmpty>>& made);

    int32_t LookOf(tbStyleObject* own);
    /// The own style that a cell carrying `own` keeps once `look` is laid over it.
    int32_t LaidOver(int32_t look, int32_t own);
    int32_t ComputeLaidOver(int32_t look, int32_t own);
    int32_t LookFor(const tbStyle& style);
    bool SameStyle(int32_t first, int32_t second) const;

    tbTabulon& fView;
    std::span<const int32_t> fRows;
    std::span<const int32_t> fSources;
    std::vector<int32_t> fDestinations;
    std::span<const Exchange> fExchanges;

    /// By index of `fRows`, for moving by looks: the cell, and a byte of state, `kHeld` and `kReached` below the number
    /// of the place's first look in `fFirstLooks`. They and the lists that follow keep their room from one column to
    /// the next.
    std::vector<tbCellData*> fData;
    std::vector<tbStyleObject*> fStyles; ///< The cells' own styles, by place, for the observer.
    std::vector<uint8_t> fState;
    std::vector<std::pair<tbCellData*, tbStyleRef>> fRestyled;
    std::vector<VCellColumn::Placing> fPlacings;

    std::vector<Place> fPlaces;       ///< By index of `fRows`.
    std::vector<int32_t> fFirstCells; ///< Which cell each place held before the exchanges.
    std::vector<int32_t> fFirstLooks; ///< The looks that the places' cells carried then, each once.
    std::vector<Cell> fCells;

    std::vector<Look> fLooks;
    std::unordered_map<const tbStyleObject*, int32_t> fLookOfObject;
    std::unordered_map<uint64_t, int32_t> fLaidOver;
    std::pair<uint64_t, int32_t> fLastLaid{~uint64_t{0}, kNoLook};
    std::vector<int32_t> fMadeLooks;   ///< The looks that laying made, the latest first.
    std::vector<int32_t> fRecentLooks; ///< The looks that cells carried, the latest first.
};
