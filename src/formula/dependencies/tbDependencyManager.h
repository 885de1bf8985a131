// Knows which formulas of one area read which cells, and marks them dirty when those change. A target is a formula's
// cell. Marking only drops results and asks for repaints; it goes by a work list, so a chain may have any length.
#pragma once

#include "core/VObject.h"
#include "formula/dependencies/DependencyIndex.h"
#include "formula/dependencies/RefreshTable.h"
#include "formula/tbCellFormula.h"
#include "formula/tokens/CellRefBlock.h"

#include <optional>
#include <span>
#include <vector>

class VString;
class tbTabulon;

class tbDependencyManager : public VObject {
public:
    explicit tbDependencyManager(tbTabulon* view = nullptr) noexcept;
    tbDependencyManager(const tbDependencyManager&) = delete;
    tbDependencyManager& operator=(const tbDependencyManager&) = delete;
    ~tbDependencyManager() override;

    /// An area is now found under that name, or another one is, or none: the formulas of every area that name it are
    /// marked, as a change in their area marks them. Without the memory for that, those that name any area compute
    /// again when they are next read, and what reads them waits for its next change.
    static void SetReadersOfAreaDirty(const VString& name) noexcept;

    void SetTabulon(tbTabulon* view) { fView = view; }
    /// Forgets every record, also those that other areas keep for this one. Their formulas that read it become dirty.
    void Destroy() noexcept;

    // Formulas that are dirty after any change here. `area` is the formula's, null for this one.

    /// Keeps one record for a cell. A formula calls it again after each evaluation: until then changes pass it by.
    void AddRefreshFor(int32_t column, int32_t row, tbTabulon* area);
    void UpdateRefreshFor(int32_t oldColumn, int32_t oldRow, int32_t newColumn, int32_t newRow, tbTabulon* area);

    // Formulas that read cells. A reference that names no cell has no record.

    void AddSourceFor(int32_t column, int32_t row, const CellRefBlock& reference);
    void AddSourcesFor(int32_t column, int32_t row, const CellRefBlock& start, const CellRefBlock& end);
    void UpdateSourceFor(int32_t oldColumn, int32_t oldRow, int32_t newColumn, int32_t newRow,
                         const CellRefBlock& oldReference, const CellRefBlock& newReference);
    void UpdateSourcesFor(int32_t oldColumn, int32_t oldRow, int32_t newColumn, int32_t newRow,
                          const CellRefBlock& oldStart, const CellRefBlock& oldEnd, const CellRefBlock& newStart,
                          const CellRefBlock& newEnd);

    /// Removes every record of this area's formula at that cell, here and in other areas.
    void KillSourcesOf(int32_t column, int32_t row);
    /// Room for killing the records of the formulas at those cells, one after the other, which then asks for no
    /// memory: for a change that removes many formulas and can't stop half-way.
    void ReserveKillingOf(std::span<const tbCell> targets);

    /// The farthest column and row, each on its own, that the cells read by the formulas added since the last reset
    /// reach, within kMostSheetLines; 0 and 0 for none. A reader sizes the sheet by it.
    tbCell GetFarthestSource() const { return fFarthestSource; }
    void ResetFarthestSource() { fFarthestSource = {}; }

    // Triggers. The linked rows are 0 and 0 without a linked range.

    void SetRefreshsDirty(RecomputeStamp stamp);
    void SetTargetsOfCellDirty(int32_t column, int32_t row, int32_t firstLinkedRow, int32_t lastLinkedRow,
                               RecomputeStamp stamp);
    void SetTargetsOfRangeDirty(const CellSpan& range, int32_t firstLinkedRow, int32_t lastLinkedRow,
                                RecomputeStamp stamp);
    void SetTargetsOfRowsDirty(int32_t first, int32_t last, RecomputeStamp stamp);
    void SetTargetsOfColumnsDirty(int32_t first, int32_t last, RecomputeStamp stamp);
    void SetTargetsOfLinkedColumnsDirty(int32_t firstColumn, int32_t lastColumn, int32_t firstRow, int32_t lastRow,
                                        RecomputeStamp stamp);

    // While references are rewritten some records have moved and some have not, so nothing can be marked.

    /// Notes a formula whose value the rewriting changed, by its new cell.
    void AddRewrittenFormula(int32_t column, int32_t row) { fRewritten.push_back({column, row}); }
    /// Marks what reads the noted formulas.
    void SetTargetsOfRewrittenDirty();

    // While recording is ignored, as when an action is replayed, nothing records the references that formulas lose to
    // a change of lines. Between a start and its stop they are kept here instead, so that a change that fails can lend
    // them back before it tells the formulas the opposite change. Starts nest.

    /// Answers the mark from which the change's own are kept.
    size_t StartKeepingLostReferences();
    bool KeepsLostReferences() const { return fKeepingLost > 0; }
    /// `cell` is where the change left the formula.
    void KeepLostReferences(tbCell cell, SavedReferences references);
    /// False when a formula could not take them.
    bool LendLostReferences(size_t mark) noexcept;
    void StopKeepingLostReferences() noexcept;

private:
    using tbRefreshDependency = RefreshTable::Key;
    using RefreshState = RefreshTable::State;

    /// Cells that changed, and whether those columns of the linked range did.
    struct Change {
        CellSpan span;
        bool touchesLinkedRows;
        RecomputeStamp stamp;
    };

    struct Source {
        DependencyIndex tbDependencyManager::*index = nullptr; ///< Null for a reference that names no cell.
        CellSpan span;

        bool operator==(const Source&) const = default;
    };

    static Source Resolve(tbCell target, const CellRefBlock& start, const CellRefBlock& end);

    tbRefreshDependency MakeRefresh(int32_t column, int32_t row, tbTabulon* area) const;
    RefreshState& Wake(const tbRefreshDependency& record);
    void ForgetArea(tbDependencyManager& other);
    void Spread(const Change& change);
    /// Whatever reads the inner change reads the outer one too, and is marked by the same wave.
    static bool Covers(const Change& outer, const Change& inner);
    void MarkReaders(const Change& change);
    /// False when none of them names the area.
    bool SetNamersOfAreaDirty(const VString& name, RecomputeStamp stamp);
    void DropResultsOfNamersOfAreas() noexcept;

    tbTabulon* fView;
    DependencyIndex fCells;
    DependencyIndex fLinkedColumns; ///< Its sources lie in row 1.

    RefreshTable fRefreshes;
    std::vector<tbRefreshDependency> fAwakeRefreshes; ///< Those that may have a result; some may be gone.
    std::vector<tbDependencyManager*> fNeighbours;    ///< One of the two keeps refresh records for the other.

    std::vector<Change> fWorkList;
    std::optional<Change> fPassing; ///< The change whose readers are being marked.
    bool fIsSpreading = false;
    std::vector<tbCell> fRewritten;
    struct LostReferences {
        tbCell cell;
        SavedReferences references;
    };
    std::vector<LostReferences> fLostReferences;
    int32_t fKeepingLost = 0;
    tbCell fFarthestSource;
    /// Every area's manager is listed, so that the opening of an area reaches the formulas that name it.
    tbDependencyManager* fPreviousManager = nullptr;
    tbDependencyManager* fNextManager = nullptr;
};
