// Runs the postfix program of a formula, and those of the formulas that it reads.
//
// Formulas are computed depth first, at the moment when their value is needed. One that an operator needs gets a frame
// here instead of a call, so a chain costs the call stack nothing. One that a function needs is computed by a call,
// which goes on in a fresh stack segment when the stack runs low.
#pragma once

#include "formula/FormulaErrors.h"
#include "formula/evaluation/Operand.h"
#include "formula/tokens/TBToken.h"

#include <optional>
#include <unordered_map>
#include <vector>

class TextChars;
class VText;
class tbCellData;
class tbCellFormula;

class FormulaEvaluator {
public:
    FormulaEvaluator();
    FormulaEvaluator(const FormulaEvaluator&) = delete;
    FormulaEvaluator& operator=(const FormulaEvaluator&) = delete;
    ~FormulaEvaluator();

    /// Computes the formula unless its result or its failure is known. False when a host method destroyed it meanwhile.
    /// Throws kRuntimeCircularReference for a formula that is being computed.
    bool Compute(tbCellFormula& formula, const tbCellRef& cell);
    /// The same, by an evaluator that is kept from one formula to the next while it is free.
    static bool ComputeByAnyFree(tbCellFormula& formula, const tbCellRef& cell);

    /// For a formula that is destroyed while it is being computed: its evaluation stops.
    static void Abandon(const tbCellFormula& formula);
    /// How many formulas have been evaluated in full so far, in any area: what a request costs can be counted so.
    static uint64_t GetEvaluationCount();

    /// Computes a formula whose block is plain arithmetic (ArithmeticFormulas.h) on reals alone, when every cell that
    /// it reads holds a number at hand and it divides by no zero. False, with nothing changed, when it is to be
    /// evaluated in full.
    static bool ComputeArithmetic(tbCellFormula& formula, const tbCellRef& cell);
    /// The same, but a plain arithmetic formula that it reads and that has no result yet is first computed so, and so
    /// are those that that one awaits in turn, from a list: a chain of them costs no frames and no operands. False,
    /// with nothing changed but formulas of the chain computed as they would be, when it is to be evaluated in full.
    static bool ComputeArithmeticChain(tbCellFormula& formula, const tbCellRef& cell)
    {
        Awaited awaited;
        return ComputeArithmetic(formula, cell, awaited)
               || (awaited.formula && ComputeAwaitedChain(formula, cell, awaited));
    }

    /// The text that the cell of a reference holds, where it lies: nothing for a cell of the linked range, whose value
    /// is the host's, or for a cell that holds no text of its own.
    static std::optional<TextChars> CellTextInPlace(const Operand& reference);

private:
    friend class Call;

    /// A formula under way.
    struct Frame {
        tbCellFormula* formula; ///< Null once abandoned.
        tbCellRef cell;
        const int16_t* cursor;
        uint32_t base;         ///< Its first entry on the stack.
        uint32_t number;       ///< Tells it from others that were at the same depth.
        uint32_t awaited = 0;  ///< The entry that takes the result of the next frame.
        uint32_t cycle = 0;    ///< One more than the deepest frame before it that it has run into; 0 for none.
        int32_t anchorRow = 0; ///< The formula's.
        bool readsPassingFailure = false; ///< It read a failure that a later request may not meet again.
    };

    /// A failure would be the same again for as long as this frame lasts: the first, unless a cycle had a part in it.
    struct FailureScope {
        uint32_t depth;
        uint32_t number;
        bool ranIntoFrame; ///< A cycle through that frame had a part in it.
    };

    enum class Progress { kGoOn, kAwaiting, kEnded };
    /// What Begin did: nothing to compute, a frame for the formula, or a refusal of one that is being computed.
    enum class Start { kNothing, kFrame, kCycle };

    Start Begin(tbCellFormula& formula, const tbCellRef& cell);
    tbCellFormula* Run();
    tbCellFormula* RunFrames();
    tbCellFormula* End();
    void PopFrame();

    Progress Walk();
    Progress Step();
    Progress ApplyOperator(TBToken token);
    Progress _Compute_M_If(class Call& call);
    Progress TakeResult();
    Progress Fail(int32_t error);
    Progress Fail(const Operand& fault);
    Progress FailToParse(TBSyntaxErrorKind error);

    Progress Resolve(size_t entry);
    /// Compares two texts, each in a text constant's cell or on the stack, where they lie, as their copies would
    /// compare, and puts the result in their place. False, with nothing done, when either is anything else.
    bool CompareInPlace(TBToken token, size_t first);
    std::optional<Operand> ReadOrBegin(const tbCellRef& cell);
    /// A text that an operator has used up is kept for the next text read from a cell, with its room.
    void KeepSpareText(Operand& usedText);
    std::unique_ptr<VText> TakeSpareText();
    static Operand ResultOf(const tbCellFormula* formula);

    /// A plain arithmetic formula that another one reads, without a result and not under way.
    struct Awaited {
        tbCellFormula* formula = nullptr;
        tbCellRef cell; ///< Only with a formula.
    };
    static bool ComputeArithmetic(tbCellFormula& formula, const tbCellRef& cell, Awaited& awaited);
    /// For a comparison of two cells and nothing else, whose first cell holds `first`: compares their texts, when
    /// both hold text constants, and keeps the result. False, with nothing changed, otherwise.
    static bool CompareTexts(tbCellFormula& formula, const tbCellRef& cell, const tbCellData* first);
    static void SetPassed(tbCellFormula& formula, const tbCellRef& cell, TBToken comparison, int32_t order);
    /// ComputeArithmeticChain, once the formula has been found to await that one.
    static bool ComputeAwaitedChain(tbCellFormula& formula, const tbCellRef& cell, Awaited awaited);
    /// Whether evaluating the formula in full reads only what is at hand: constants, empty cells and formulas with a
    /// result. Then it starts no other evaluation and calls no host.
    static bool ReadsOnlyAtHand(const tbCellFormula& formula, const tbCellRef& cell);
    /// The order of two cells' texts as a comparison of them gives it; nothing when the second asks for a prefix.
    static std::optional<int32_t> OrderOfCellTexts(const TextChars& left, const TextChars& right);

    void NoteRefusal(const tbCellFormula& formula);
    bool HasFailedAlready(const tbCellFormula& formula);
    void NoteCycle(size_t depth);
    /// Whether the failure that the frame's formula ended with would be the same at any later request, until something
    /// that the formula reads changes. The formula has failed.
    bool KeepsFailure(const Frame& frame) const;
    static bool KeepsFailureUntilMarked(const Frame& frame);

    size_t GetEntryCount() const { return fStack.size() - fFrames.back().base; }
    /// The count, or the negative of the syntax error that the count marker shows.
    int32_t CheckArgsCount(int32_t minimum, int32_t maximum) const;

    /// Gets ready for the next formula, keeping its room unless that has grown large.
    void Reset();

    std::vector<Frame> fFrames;
    std::vector<Operand> fStack;
    std::vector<std::unique_ptr<VText>> fSpareTexts;
    /// Room for the characters of the two texts of a comparison that asks for a prefix.
    std::u16string fComparedUnits[2];
    std::unordered_map<const tbCellFormula*, FailureScope> fFailures;
    uint32_t fFrameCount = 0;
    /// A formula was found under evaluation by another evaluator, which may yet finish it: no cycle failure is kept.
    bool fMetForeignGuard = false;
    /// For a kept evaluator: it is computing a formula.
    bool fIsInUse = false;
};
