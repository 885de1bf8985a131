// The cell data that holds a formula. It is computed when its value is needed and no result is kept; the dependency
// manager drops the result when something that it reads changes. A formula that failed to parse has no block, and
// keeps its text in place of a result.
#pragma once

#include "core/values/VScalars.h"
#include "formula/FormulaErrors.h"
#include "formula/syntax/Vocabulary.h"
#include "formula/tokens/FormulaBlock.h"
#include "model/cells/tbCellData.h"

class ReferenceShift;
class tbRange;
struct BracketedOffset;
struct FormulaOrigin;

/// What reading a formula's text made: its tokens, each reference an offset from the cell, the program over them,
/// and the counts that the formula keeps.
struct FormulaParse {
    std::vector<uint16_t> tokens;
    std::vector<int16_t> postfix;
    int32_t unresolvedCount = 0;
    int32_t refreshCount = 0;
};

/// A formula's own-area references, in token order, and the cell from which they were seen.
struct SavedReferences {
    tbCell fCell;
    std::vector<CellRefBlock> fReferences;
};

class tbCellFormula final : public tbCellData {
public:
    static constexpr OSType kTag = FourCC("FORM");

    // ---- Life and the stored record (tbCellFormula.cpp)

    /// The package calls these at its start, after LoadHostLanguage, and at its end.
    static void Init();
    static void DeInit();

    tbCellFormula();
    /// The copy has no result yet.
    tbCellFormula(const tbCellFormula& other);
    /// Reads what follows the tag. Throws kNewerVersion, and kDamagedDocument for a block that is not sound.
    tbCellFormula(int32_t column, int32_t row, VStream* stream);
    ~tbCellFormula() override;

    std::unique_ptr<tbCellData> Clone() const override;
    void ToStream(VStream* stream) const override;
    bool IsAFormula() const override { return true; }
    /// Its references follow the lines that come and go.
    bool WatchesLines() const override { return true; }

    // ---- The value (tbCellFormula.cpp). The getters throw tbRuntimeError 28 while the formula is being evaluated.

    ValueKind GetValueKind(tbTabulon& view, int32_t column, int32_t row) override;
    std::unique_ptr<VValue> GetValueClone(tbTabulon& view, int32_t column, int32_t row) override;
    bool GetValueReal(double& real, tbTabulon& view, int32_t column, int32_t row) override;
    /// The result without a copy, until the formula is marked; null when it fails.
    const VValue* GetValue(tbTabulon& view, int32_t column, int32_t row);
    /// The same without computing.
    const VValue* GetResult() const { return ParseError() == 0 && HasValue() ? Value() : nullptr; }
    /// Whether it is being evaluated now, when reading it is a cycle.
    bool IsBeingComputed() const { return fComputeGuard > 0; }
    /// Whether its last failure stands until something that it reads changes.
    bool KeepsFailure() const { return fKeepsFailure; }
    /// Whether that failure was computed while its area's marks waited, and nothing has changed since in any area: a
    /// change that waits doesn't reach the formula, but whatever changes takes a stamp first.
    bool StandsWhileMarksWait() const { return fStandsWhileMarksWait; }
    /// The result without computing, when it is a real that lies in the formula itself.
    bool GetPlacedReal(double& real) const
    {
        if (fPlaced != Placed::kReal || fValueIsSpare || ParseError() != 0)
            return false;
        real = fHeld.real.GetOwnValue();
        return true;
    }
    void ComputeCellNow(tbTabulon& view, int32_t column, int32_t row);
    /// Hands the result over. A formula that failed to parse keeps its text.
    std::unique_ptr<VValue> ForgetValue();
    /// The same, for a caller that has no use for the result: its room is kept for the next evaluation.
    void DropValue();
    /// The parse error, or else the error of the last evaluation; 0 for none.
    int16_t GetLastError() const { return static_cast<int16_t>(ParseError() != 0 ? ParseError() : fLastError); }

    /// Computes unless that is under way. Null without a result; an error's text is then given.
    const VValue* PrepareToShow(VString& errorText, tbTabulon& view, int32_t column, int32_t row);
    void GetDisplayString(VString& text, tbTabulon& view, int32_t column, int32_t row, const tbStyle& style) override;
    void DoPaintCell(tbTabulon& view, const tbCellPaint& paint) override;

    // ---- Text (tbCellFormulaText.cpp). Set the formula before the cell goes into the grid.

    /// False when the text is refused.
    bool SetFormula(tbTabulon& view, const VString& text, int32_t column, int32_t row);
    /// The offsets are added to references that begin with "$".
    /// With `nativeNames`, the functions that SYLK has no name for are also known by their names here.
    bool SetFormulaFromSylk(tbTabulon& view, const VString& text, int32_t column, int32_t row, int32_t columnOffset,
                            int32_t rowOffset, bool nativeNames = false);
    /// The same, which also gives what the reading made and the offsets that the text writes in brackets, unless the
    /// text is refused or holds forms that are read again as a native formula; `parse` then holds no tokens.
    bool SetFormulaFromSylk(tbTabulon& view, const VString& text, int32_t column, int32_t row, int32_t columnOffset,
                            int32_t rowOffset, bool nativeNames, FormulaParse& parse,
                            std::vector<BracketedOffset>& offsets);
    /// The formula that reading a text made, for a cell of that row, as that reading leaves it.
    void SetParsedFormula(std::span<const uint16_t> tokens, std::span<const int16_t> postfix, int32_t unresolvedCount,
                          int32_t refreshCount, int32_t row);
    /// `bytes` runs from the formula's length byte to the end of the data.
    bool SetFormulaFromNuma(tbTabulon& view, std::span<const uint8_t> bytes, bool swapped, int32_t column, int32_t row);

    bool GetEditString(VString& text, tbTabulon& view, int32_t column, int32_t row) override;
    void DecodeToSylk(VString& text, tbTabulon& view, int32_t column, int32_t row) const;
    void ToMacPString(uint8_t* buffer, int16_t capacity, int32_t column, int32_t row,
                      int16_t nameList = kTabulMethodList) const;

    /// Removes every space from the name, and tells whether the rest can name a cell.
    static bool CheckCellNameSyntax(VString& name, tbTabulon& view);
    /// As CheckCellNameSyntax, for a name that a cell is to take: one that is also the reference of a cell of the
    /// sheet, such as ABC1 beside 2,048 columns, is refused, since a formula would read that cell instead.
    static bool CheckNewCellName(VString& name, tbTabulon& view);
    static const VString& GetQxAssignString();
    /// What a cell shows for an error of that kind.
    static void _BuildErrorString(const tbTabulon& view, VString& text, int32_t kind);

    // ---- Dependencies (tbCellFormulaDependencies.cpp)

    void DoAttach(VCellView& view, int32_t column, int32_t row) override;
    void DoDetach(VCellView& view, int32_t column, int32_t row) override;
    void SetDirty(tbTabulon& view, int32_t column, int32_t row, RecomputeStamp stamp) override;
    /// True from SetDirty to the end of the next evaluation. What reads the formula has been marked too.
    bool IsMarked() const { return fIsMarked; }
    /// Whether one of its operands names an area by that name, the area's variable's.
    bool NamesArea(const VString& name) const;
    bool ReadsOtherAreas() const { return fReadsOtherAreas; }

    /// Every change takes a stamp first, so every failure that stood while marks waited is computed again after it.
    static RecomputeStamp NextRecursiveTest();
    /// The next change has begun, or is waiting: no failure stands for having been computed while marks waited.
    static void ForgetStandingWhileMarksWait() noexcept;
    /// How many evaluations of formulas, in full or plain arithmetic, have ended so far in any area.
    static uint64_t GetEndedEvaluationCount();
    /// The wave with that stamp will pass this formula by.
    void SetRecursiveTest(RecomputeStamp stamp) { fStamp = stamp; }

    // ---- Following the sheet's changes (rewriting/tbCellFormulaRewriting.cpp)
    // After the last cell the caller runs tbTabulon::SetTargetsOfRewrittenDirty.

    void InsertRows(tbTabulon& view, int32_t column, int32_t row, int32_t first, int32_t last) override;
    void InsertCols(tbTabulon& view, int32_t column, int32_t row, int32_t first, int32_t last) override;
    void DelRows(tbTabulon& view, int32_t column, int32_t row, int32_t first, int32_t last) override;
    void DelCols(tbTabulon& view, int32_t column, int32_t row, int32_t first, int32_t last) override;
    /// A formula that the block carried has been attached at its new cell already.
    void MoveCells(tbTabulon& view, int32_t column, int32_t row, const tbRange& source, const tbRange& destination,
                   const tbRange& deletedBand);

    bool HasInvalidReferences() const { return fHasInvalidReferences; }
    /// Whether a word of the text named nothing that was known when it was read.
    bool HasUnresolvedNames() const { return UnresolvedCount() > 0; }
    /// Takes a copy. The next rewriting puts these back, if it brings the formula to their cell.
    void SetInvalidatedReferences(const SavedReferences& references);
    /// Its references as they are, to be put back at that cell.
    SavedReferences SaveReferences(tbCell cell) const;
    /// Whether it holds references that the next rewriting is to put back.
    bool HoldsLentReferences() const { return fRare && fRare->savedReferences; }
    /// Whether it holds those.
    bool HoldsLentReferences(const SavedReferences& references) const
    {
        return HoldsLentReferences() && fRare->savedReferences->fCell == references.fCell
               && fRare->savedReferences->fReferences == references.fReferences;
    }

    // ---- Evaluation (evaluation/FormulaEvaluator.cpp)

    /// What _Compute answers when a host method has destroyed the formula meanwhile.
    static constexpr int16_t kDestroyed = -1;

    /// Evaluates the formula unless a result is kept, and answers GetLastError.
    int16_t _Compute(tbTabulon& view, int32_t column, int32_t row);
    void DisableCompute() { ++fComputeGuard; }
    void EnableCompute() { --fComputeGuard; }

    const FormulaBlock& GetBlock() const { return fBlock; }
    /// The row from which the block's anchored references are seen; 0 when it has none.
    int32_t GetAnchorRow() const { return int32_t(fAnchorRow); }

private:
    friend class FormulaEvaluator;

    bool _SetFormula(tbTabulon& view, const VString& text, const FormulaOrigin& origin, FormulaParse* parse = nullptr);
    void TakeBlock(std::span<const uint16_t> tokens, std::span<const int16_t> postfix, int32_t unresolvedCount,
                   int32_t refreshCount, int32_t parseError, int32_t row);
    /// The native text of the block, whatever the parse error.
    void _Decode(VString& text, int32_t column, int32_t row, int16_t nameList = kTabulMethodList) const;
    /// Before an evaluation: gives unresolved names another try, and registers what the new block reads.
    void Reparse(tbTabulon& view, int32_t column, int32_t row);
    /// After every evaluation, whether it succeeded or not. Without it later changes pass the formula by.
    void NoteEvaluated(tbTabulon& view, int32_t column, int32_t row);
    /// For a kept failure computed while the area's marks wait: it stands until the next change in any area. Without
    /// the memory to note it, it is computed again at the next request, as it would be.
    void StandWhileMarksWait() noexcept;
    /// The same for one formula, which is going.
    static void ForgetStandingWhileMarksWait(const tbCellFormula& formula) noexcept;

    void SetBlock(FormulaBlock block, int32_t anchorRow = 0);
    /// The tokens with every reference an offset from the cell; `plain` holds them when they had to be copied.
    const uint16_t* PlainTokens(FormulaBlock& plain) const;
    void ReadBlock(VStream* stream);
    void GetNativeText(VString& text, int32_t column, int32_t row, int16_t nameList) const;

    void AddDependencies(tbTabulon& view, int32_t column, int32_t row);
    bool FollowsOwnArea(bool namesMissing) const;
    void AddRefreshes(tbTabulon& view, int32_t column, int32_t row);
    /// `namesMissing`, when given, tells whether it names an area that isn't there.
    std::vector<tbTabulon*> FindOtherAreas(bool* namesMissing = nullptr) const;
    void Mark(tbTabulon& view, int32_t column, int32_t row);

    void Rewrite(tbTabulon& view, const ReferenceShift& shift);
    void MoveRefreshes(tbTabulon& view, tbCell from, tbCell to);

    /// What few formulas have: names that were unknown, reads of host data, a text that failed to parse, references
    /// that a change of shape invalidated.
    struct Rare {
        std::unique_ptr<SavedReferences> savedReferences;
        int32_t unresolvedCount = 0;
        int32_t refreshCount = 0;
        int32_t parseError = 0;
    };

    int32_t UnresolvedCount() const { return fRare ? fRare->unresolvedCount : 0; }
    int32_t RefreshCount() const { return fRare ? fRare->refreshCount : 0; }
    int32_t ParseError() const { return fRare ? fRare->parseError : 0; }
    void SetParseError(int32_t error);
    void SetCounts(int32_t unresolvedCount, int32_t refreshCount, int32_t parseError);
    /// Drops the record once it holds nothing.
    void ForgetRareIfEmpty();

    // The value lies in `fHeld`: a real or a boolean in place (as `fPlaced` tells), any other on the heap.

    const VValue* Value() const
    {
        switch (fPlaced) {
        case Placed::kReal: return &fHeld.real;
        case Placed::kBoolean: return &fHeld.boolean;
        default: return fHeld.value;
        }
    }
    /// Whether the value is a result (or a parse error's text), and not a spare.
    bool HasValue() const { return Value() && !fValueIsSpare; }
    void SetValue(std::unique_ptr<VValue> value);
    /// A real that was no spare, in place.
    void SetReal(double real);
    /// The same for a boolean.
    void SetBoolean(bool boolean);
    /// Frees the value, and leaves none.
    void DropHeld();
    /// Hands the value over and leaves none.
    std::unique_ptr<VValue> TakeValue();

    // A formula is one block of the heap among many, so its fields are packed.
    FormulaBlock fBlock;
    /// The last result; with a parse error, the text. While `fValueIsSpare`, what the last mark dropped, for the next
    /// evaluation to fill in again rather than make anew.
    union Held {
        Held()
            : value(nullptr)
        {
        }
        ~Held() {}

        VValue* value; ///< Owned, or null; while nothing is placed.
        VReal real;
        VBoolean boolean;
    } fHeld;
    std::unique_ptr<Rare> fRare;
    RecomputeStamp fStamp = 0;
    int16_t fComputeGuard = 0; ///< A formula is evaluated once at a time.
    int16_t fLastError = 0;
    uint32_t fAnchorRow : 24 = 0;
    bool fIsMarked : 1 = false;
    bool fValueIsSpare : 1 = false;
    /// The last evaluation met a cycle, or failed in computing with what its cells hold: the failure stands until
    /// something that the formula reads changes.
    bool fKeepsFailure : 1 = false;
    /// StandWhileMarksWait noted it, and no change has come since.
    bool fStandsWhileMarksWait : 1 = false;

    // What SetBlock found.
    bool fHasInvalidReferences : 1 = false;
    bool fReadsOtherAreas : 1 = false;
    bool fUsesPosition : 1 = false;
    bool fIsPlainArithmetic : 1 = false;
};

// Cells come from the block pool, whose blocks are aligned as pointers.
static_assert(alignof(tbCellFormula) <= BlockPool::kAlignment);
