#include "formula/evaluation/FormulaEvaluator.h"

#include "core/intl/VIntlMgr.h"
#include "core/strings/VString.h"
#include "formula/evaluation/Handlers.h"
#include "formula/tbCellFormula.h"
#include "model/cells/tbCellValue.h"
#include "model/tbTabulon.h"
#include "platform/fibers/Fiber.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <span>
#include <typeinfo>

namespace {

/// What is kept free for a host method that the deepest formula may call.
constexpr size_t kStackReserve = 256 * 1024;
constexpr size_t kSegmentSize = 8 * 1024 * 1024;
constexpr size_t kUsualEntryCount = 8;
/// Evaluations nest while a host method reads cells; one that finds these all under way makes an evaluator of its own.
constexpr size_t kMostKeptEvaluators = 4;
/// A kept evaluator gives its room back when its stack has grown beyond this.
constexpr size_t kLargestKeptStack = 1024;
/// Texts kept for reading cells; an operator uses up two at most. A longer text gives its room back.
constexpr size_t kMostSpareTexts = 4;
constexpr int32_t kLongestSpareText = 1024;

/// More than one while a host method reads cells, or while another host process does.
std::vector<FormulaEvaluator*> gEvaluators;
uint64_t gEvaluationCount = 0;

/// While the area defers its marks a failure of computing stands only until the next change, in any area, since the
/// marks of what changes may not reach it: the failure is computed again at the next request after that. A cycle's
/// failure stands all the same.
bool StandsFailed(const tbCellFormula& formula, const tbTabulon& view)
{
    return formula.KeepsFailure() && !formula.IsMarked()
           && (formula.GetLastError() == kRuntimeCircularReference || view.GetComputeNow()
               || formula.StandsWhileMarksWait());
}

} // namespace

int16_t tbCellFormula::_Compute(tbTabulon& view, int32_t column, int32_t row)
{
    if (fComputeGuard == 0 && StandsFailed(*this, view))
        return GetLastError();
    const tbCellRef cell{&view, column, row};
    if (fIsPlainArithmetic && FormulaEvaluator::ComputeArithmeticChain(*this, cell))
        return 0;
    return FormulaEvaluator::ComputeByAnyFree(*this, cell) ? GetLastError() : kDestroyed;
}

FormulaEvaluator::FormulaEvaluator()
{
    fStack.reserve(kUsualEntryCount);
}

FormulaEvaluator::~FormulaEvaluator() = default;

bool FormulaEvaluator::ComputeByAnyFree(tbCellFormula& formula, const tbCellRef& cell)
{
    // Made once and kept to the end of the process, when evaluations may still be under way.
    static FormulaEvaluator* kept[kMostKeptEvaluators] = {};
    FormulaEvaluator* evaluator = nullptr;
    for (FormulaEvaluator*& each : kept) {
        if (!each)
            each = new FormulaEvaluator;
        if (!each->fIsInUse) {
            evaluator = each;
            break;
        }
    }
    std::optional<FormulaEvaluator> own;
    if (!evaluator)
        evaluator = &own.emplace();

    // Evaluations may end in another order than they began, when host processes take turns.
    struct Use {
        FormulaEvaluator& evaluator;
        explicit Use(FormulaEvaluator& user)
            : evaluator(user)
        {
            gEvaluators.push_back(&evaluator);
            evaluator.fIsInUse = true;
        }
        ~Use()
        {
            gEvaluators.erase(std::find(gEvaluators.rbegin(), gEvaluators.rend(), &evaluator).base() - 1);
            evaluator.Reset();
        }
    } use(*evaluator);
    return evaluator->Compute(formula, cell);
}

void FormulaEvaluator::Reset()
{
    fFrames.clear();
    fStack.clear();
    if (fStack.capacity() > kLargestKeptStack) {
        std::vector<Frame>().swap(fFrames);
        std::vector<Operand>().swap(fStack);
        fStack.reserve(kUsualEntryCount);
    }
    if (!fFailures.empty())
        fFailures.clear();
    fMetForeignGuard = false;
    fIsInUse = false;
}

bool FormulaEvaluator::Compute(tbCellFormula& formula, const tbCellRef& cell)
{
    switch (Begin(formula, cell)) {
    case Start::kNothing: return true;
    case Start::kFrame: return Run() != nullptr;
    case Start::kCycle: break;
    }
    throw tbRuntimeError(kRuntimeCircularReference);
}

void FormulaEvaluator::Abandon(const tbCellFormula& formula)
{
    for (FormulaEvaluator* evaluator : gEvaluators) {
        for (Frame& frame : evaluator->fFrames) {
            if (frame.formula == &formula)
                frame.formula = nullptr;
        }
    }
}

uint64_t FormulaEvaluator::GetEvaluationCount()
{
    return gEvaluationCount;
}

// ---- Frames

/// Gives the formula a frame, unless there is nothing to compute or it is being computed already.
FormulaEvaluator::Start FormulaEvaluator::Begin(tbCellFormula& formula, const tbCellRef& cell)
{
    if (formula.fComputeGuard > 0) {
        NoteRefusal(formula);
        return Start::kCycle;
    }
    if (formula.HasValue() || StandsFailed(formula, *cell.view) || HasFailedAlready(formula))
        return Start::kNothing;
    formula.fLastError = 0;
    formula.fKeepsFailure = false;
    formula.Reparse(*cell.view, cell.column, cell.row);
    if (!formula.fBlock) {
        formula.NoteEvaluated(*cell.view, cell.column, cell.row);
        return Start::kNothing;
    }
    fFrames.push_back({&formula, cell, formula.fBlock.GetPostfix(), static_cast<uint32_t>(fStack.size()), ++fFrameCount,
                       0, 0, formula.GetAnchorRow()});
    ++gEvaluationCount;
    formula.DisableCompute();
    return Start::kFrame;
}

/// Runs the last frame to its end. Answers its formula, or null when that has been destroyed.
tbCellFormula* FormulaEvaluator::Run()
{
    const size_t depth = fFrames.size() - 1;
    try {
        if (platform::StackSpace() >= kStackReserve)
            return RunFrames();
        tbCellFormula* formula = nullptr;
        platform::Fiber([&] { formula = RunFrames(); }, kSegmentSize).Resume();
        return formula;
    } catch (...) {
        while (fFrames.size() > depth)
            PopFrame();
        throw;
    }
}

tbCellFormula* FormulaEvaluator::RunFrames()
{
    const size_t depth = fFrames.size() - 1;
    for (;;) {
        if (Walk() == Progress::kAwaiting)
            continue;
        tbCellFormula* formula = End();
        if (fFrames.size() == depth)
            return formula;
        fStack[fFrames.back().awaited] = ResultOf(formula);
    }
}

tbCellFormula* FormulaEvaluator::End()
{
    const Frame frame = fFrames.back();
    PopFrame();
    if (!frame.formula)
        return nullptr;
    tbCellFormula& formula = *frame.formula;
    formula.NoteEvaluated(*frame.cell.view, frame.cell.column, frame.cell.row);
    formula.fKeepsFailure = formula.fLastError != 0 && KeepsFailure(frame);
    if (formula.fKeepsFailure && !frame.cell.view->GetComputeNow())
        formula.StandWhileMarksWait();
    if (formula.fLastError != 0 && !fFrames.empty()) {
        fFrames.back().readsPassingFailure |= !formula.fKeepsFailure;
        if (frame.cycle != 0 || !formula.fKeepsFailure) {
            const uint32_t depth = frame.cycle == 0 ? 0 : frame.cycle - 1;
            fFailures[&formula] = {depth, fFrames[depth].number, frame.cycle != 0};
            if (frame.cycle != 0)
                NoteCycle(depth);
        }
    }
    return &formula;
}

void FormulaEvaluator::PopFrame()
{
    const Frame& frame = fFrames.back();
    if (frame.formula)
        frame.formula->EnableCompute();
    fStack.erase(fStack.begin() + frame.base, fStack.end());
    fFrames.pop_back();
}

// ---- The program of the last frame

/// The host may still throw an error back through a method that a formula calls.
FormulaEvaluator::Progress FormulaEvaluator::Walk()
{
    try {
        Progress progress = Progress::kGoOn;
        while (progress == Progress::kGoOn)
            progress = fFrames.back().formula ? Step() : Progress::kEnded;
        return progress;
    } catch (const tbRuntimeError& failure) {
        return Fail(failure.GetError());
    } catch (const tbSyntaxError& failure) {
        return FailToParse(failure.GetError());
    }
}

/// A step that has to await another formula is taken again afterwards.
FormulaEvaluator::Progress FormulaEvaluator::Step()
{
    Frame& frame = fFrames.back();
    const int16_t word = *frame.cursor;
    if (word == kPostfixEnd)
        return TakeResult();
    if (word == kPostfixJump) {
        frame.cursor += 1 + frame.cursor[1];
        return Progress::kGoOn;
    }
    if (word < 0) {
        ++frame.cursor;
        fStack.push_back(Operand::Marker(-word));
        return Progress::kGoOn;
    }

    const uint16_t* words = frame.formula->fBlock.GetTokens() + word;
    const auto token = TBToken{*words};
    if (token == kTokenEnd)
        return TakeResult();
    if (IsOperatorToken(token))
        return ApplyOperator(token);

    ++frame.cursor;
    Call call(*this, frame.cell, token, words + 1, frame.anchorRow);
    if (token == kFunctionIf)
        return _Compute_M_If(call);
    if (token == kTokenUnresolvedName)
        return Progress::kGoOn;
    Operand result = FindHandler(token)(call);
    if (result.IsFault())
        return Fail(result);
    fStack.push_back(std::move(result));
    return Progress::kGoOn;
}

namespace {

/// Whether reading the entry may give a text.
bool MayBeText(const Operand& entry)
{
    return entry.Is(kValueString, kValueCellReference);
}

} // namespace

FormulaEvaluator::Progress FormulaEvaluator::ApplyOperator(TBToken token)
{
    const Operator& operation = FindOperator(token);
    const int32_t counted = CheckArgsCount(operation.unary ? 1 : 2, operation.binary ? 2 : 1);
    if (counted < 0)
        return FailToParse(TBSyntaxErrorKind{-counted});
    const auto count = static_cast<size_t>(counted);
    if (GetEntryCount() <= count)
        return FailToParse(kSyntaxStackMismatch);
    const size_t first = fStack.size() - 1 - count;
    if (fStack[first].Is(Operand::kMissing) || fStack[first + count - 1].Is(Operand::kMissing))
        return Fail(kSyntaxStackMismatch);
    // Two texts are compared where they lie, as their copies would compare.
    if (IsComparison(token) && MayBeText(fStack[first]) && MayBeText(fStack[first + 1]) && CompareInPlace(token, first))
        return Progress::kGoOn;
    for (size_t entry = first; entry < first + count; ++entry) {
        if (const Progress progress = Resolve(entry); progress != Progress::kGoOn)
            return progress;
    }

    Operand& left = fStack[first];
    Operand result = count == 1 ? operation.unary(left) : operation.binary(left, fStack[first + 1]);
    if (result.IsFault())
        return Fail(result);
    if (Operand& last = fStack[first + count - 1]; last.Is(kValueString))
        KeepSpareText(last);
    if (count == 2 && left.Is(kValueString))
        KeepSpareText(left);
    left = std::move(result);
    fStack.resize(first + 1);
    ++fFrames.back().cursor;
    return Progress::kGoOn;
}

/// The cursor is at the distance to the then-part. The else-part follows that word.
FormulaEvaluator::Progress FormulaEvaluator::_Compute_M_If(Call& call)
{
    const Operand condition = call.PopOnlyValue(kValueBoolean);
    if (condition.IsFault())
        return Fail(condition);
    if (Frame& frame = fFrames.back(); frame.formula)
        frame.cursor += condition.GetBoolean() ? *frame.cursor : 1;
    return Progress::kGoOn;
}

FormulaEvaluator::Progress FormulaEvaluator::TakeResult()
{
    if (GetEntryCount() != 1)
        return FailToParse(GetEntryCount() == 0 ? kSyntaxTooFewOperands : kSyntaxTooManyOperands);
    if (const Progress progress = Resolve(fStack.size() - 1); progress != Progress::kGoOn)
        return progress;
    Operand& result = fStack.back();
    if (result.Is(Operand::kMissing))
        return Fail(kRuntimeInvalidReference);
    if (result.Is(kValueCellRange))
        return Fail(kRuntimeWrongKind);
    tbCellFormula& formula = *fFrames.back().formula;
    if (result.IsPlainReal()) {
        formula.SetReal(result.GetReal());
    } else if (result.IsPlainBoolean()) {
        formula.SetBoolean(result.GetBoolean());
    } else {
        std::unique_ptr<VValue> spare = formula.fValueIsSpare ? formula.TakeValue() : nullptr;
        formula.SetValue(result.TakeValue(std::move(spare)));
    }
    formula.fValueIsSpare = false;
    return Progress::kEnded;
}

FormulaEvaluator::Progress FormulaEvaluator::Fail(int32_t error)
{
    if (tbCellFormula* formula = fFrames.back().formula)
        formula->fLastError = static_cast<int16_t>(error);
    return Progress::kEnded;
}

FormulaEvaluator::Progress FormulaEvaluator::Fail(const Operand& fault)
{
    const int16_t error = fault.GetError();
    return fault.IsSyntaxFault() ? FailToParse(TBSyntaxErrorKind{error}) : Fail(error);
}

/// The formula keeps the error until it is entered again, unless a name that it lacks may be the cause.
FormulaEvaluator::Progress FormulaEvaluator::FailToParse(TBSyntaxErrorKind error)
{
    const Frame& frame = fFrames.back();
    if (!frame.formula || frame.formula->UnresolvedCount() != 0)
        return Fail(error);
    auto text = std::make_unique<VText>();
    frame.formula->_Decode(*text, frame.cell.column, frame.cell.row);
    frame.formula->SetValue(std::move(text));
    frame.formula->fValueIsSpare = false;
    frame.formula->SetParseError(error);
    return Progress::kEnded;
}

/// Reads the count marker, which stays on the stack.
int32_t FormulaEvaluator::CheckArgsCount(int32_t minimum, int32_t maximum) const
{
    if (GetEntryCount() == 0 || !fStack.back().Is(kValueWord))
        return -kSyntaxStackMismatch;
    const int32_t count = fStack.back().GetMarker() - 1;
    if (count < minimum)
        return -kSyntaxTooFewOperands;
    if (count > maximum)
        return -kSyntaxTooManyOperands;
    return count;
}

// ---- Reading cells

/// Puts the cell's value in the place of a reference. A formula that failed passes its error on.
FormulaEvaluator::Progress FormulaEvaluator::Resolve(size_t entry)
{
    if (fStack[entry].Is(kValueCellReference)) {
        fFrames.back().awaited = static_cast<uint32_t>(entry);
        std::optional<Operand> value = ReadOrBegin(fStack[entry].GetCell());
        if (!value)
            return Progress::kAwaiting;
        if (!fFrames.back().formula)
            return Progress::kEnded;
        if (value->IsFault())
            return Fail(*value);
        fStack[entry] = std::move(*value);
    }
    const int16_t error = fStack[entry].GetError();
    return error != 0 ? Fail(error) : Progress::kGoOn;
}

/// Nothing for a formula that has to be computed first; that has a frame then. A fault for one that is being computed.
std::optional<Operand> FormulaEvaluator::ReadOrBegin(const tbCellRef& cell)
{
    const auto [view, column, row] = cell;
    if (view->GetLinkedRange() && view->IsLinkedRangeCell(column, row))
        return Operand(view->GetCellValue(column, row));
    tbCellData* data = view->GetCellData(column, row);
    if (!data)
        return Operand();
    if (data->IsAFormula()) {
        auto& formula = static_cast<tbCellFormula&>(*data);
        switch (Begin(formula, cell)) {
        case Start::kNothing: return ResultOf(&formula);
        case Start::kFrame: return std::nullopt;
        case Start::kCycle: return Operand::Fault(kRuntimeCircularReference);
        }
    }
    // A constant is read where it lies, without a copy of its own; a text, kept as packed characters, comes as its
    // string form, which ends at a zero, as a text read where it lies would.
    if (data->IsAValue()) {
        const auto& constant = static_cast<const tbCellValue&>(*data);
        if (double real; constant.GetPlacedReal(real))
            return Operand::Real(real);
        if (const std::optional<TextChars> text = constant.GetText()) {
            std::unique_ptr<VText> copy = TakeSpareText();
            text->CopyTo(*copy, text->LengthBeforeZero());
            return Operand(std::move(copy));
        }
        tbCellValue::Scratch unused;
        const VValue* value = constant.GetValue(unused);
        return value ? Operand(*value) : Operand();
    }
    return Operand(data->GetValueClone(*view, column, row));
}

namespace {

/// The characters of a text that a comparison reads where they lie: one byte each or UTF-16.
struct TextInPlace {
    std::string_view narrow;
    std::u16string_view wide;
    bool isWide = false;
    /// A cell's text is read as far as its first zero; a text on the stack whole.
    bool endsAtZero = false;

    size_t Length() const
    {
        if (isWide)
            return endsAtZero ? std::min(wide.find(u'\0'), wide.size()) : wide.size();
        return endsAtZero ? std::min(narrow.find('\0'), narrow.size()) : narrow.size();
    }
    std::span<const uint8_t> Bytes() const { return {reinterpret_cast<const uint8_t*>(narrow.data()), narrow.size()}; }
    char16_t At(size_t index) const
    {
        return isWide ? wide[index] : static_cast<char16_t>(static_cast<uint8_t>(narrow[index]));
    }
    /// The characters as UTF-16, in `units` when they are bytes.
    std::u16string_view Units(std::u16string& units) const
    {
        const size_t length = Length();
        if (isWide)
            return wide.substr(0, length);
        units.resize(length);
        for (size_t index = 0; index < length; ++index)
            units[index] = At(index);
        return units;
    }
};

/// What `VIntlMgr::CompareText` answers for a second text that asks for no prefix: it stops at the first zero of
/// either, and compares character by character. Characters that are the same are passed over here.
template <class First, class Second>
[[gnu::always_inline]] inline int32_t CompareUnits(const VIntlMgr& intl, First first, Second second)
{
    for (size_t index = 0;; ++index) {
        const char16_t left = index < first.size() ? static_cast<char16_t>(first[index]) : u'\0';
        const char16_t right = index < second.size() ? static_cast<char16_t>(second[index]) : u'\0';
        if (left == 0 || right == 0)
            return left < right ? -1 : left > right;
        if (left == right)
            continue;
        if (const int32_t order = intl.CompareChar(left, right, false))
            return order;
    }
}

template <class First>
[[gnu::always_inline]] inline int32_t CompareUnitsWith(const VIntlMgr& intl, First first, const TextInPlace& second)
{
    return second.isWide ? CompareUnits(intl, first, second.wide) : CompareUnits(intl, first, second.Bytes());
}

[[gnu::always_inline]] inline TextInPlace InPlace(const TextChars& text)
{
    if (text.GetLength() > 0 && text.Narrow().empty())
        return TextInPlace{{}, text.Wide(), true, true};
    return TextInPlace{text.Narrow(), {}, false, true};
}

/// The order of two texts as a comparison gives it; nothing for a second text that asks for a prefix.
[[gnu::always_inline]] inline std::optional<int32_t> OrderWithoutPrefix(const VIntlMgr& intl, const TextInPlace& left,
                                                                        const TextInPlace& right)
{
    if (const size_t length = right.Length(); length > 0 && right.At(length - 1) == u'@')
        return std::nullopt;
    return left.isWide ? CompareUnitsWith(intl, left.wide, right) : CompareUnitsWith(intl, left.Bytes(), right);
}

/// The characters that reading the entry would give, when it is a text.
std::optional<TextInPlace> FindTextInPlace(const Operand& entry)
{
    if (entry.Is(kValueString)) {
        const VString& text = entry.GetText();
        if (entry.GetError() != 0 || !text.IsUnicode() || text.IsNull())
            return std::nullopt;
        return TextInPlace{{}, static_cast<const VUniString&>(text).View(), true, false};
    }
    const std::optional<TextChars> text = FormulaEvaluator::CellTextInPlace(entry);
    if (!text)
        return std::nullopt;
    return InPlace(*text);
}

} // namespace

std::optional<TextChars> FormulaEvaluator::CellTextInPlace(const Operand& reference)
{
    const auto [view, column, row] = reference.GetCell();
    if (view->GetLinkedRange() && view->IsLinkedRangeCell(column, row))
        return std::nullopt;
    const tbCellData* data = view->GetCellData(column, row);
    return data && data->IsAValue() ? static_cast<const tbCellValue&>(*data).GetText() : std::nullopt;
}

std::optional<int32_t> FormulaEvaluator::OrderOfCellTexts(const TextChars& left, const TextChars& right)
{
    return OrderWithoutPrefix(VIntlMgr::GetDefault(), InPlace(left), InPlace(right));
}

bool FormulaEvaluator::CompareInPlace(TBToken token, size_t first)
{
    const std::optional<TextInPlace> left = FindTextInPlace(fStack[first]);
    if (!left)
        return false;
    const std::optional<TextInPlace> right = FindTextInPlace(fStack[first + 1]);
    if (!right)
        return false;
    const VIntlMgr& intl = VIntlMgr::GetDefault();
    // A second text that ends in the wildcard asks for a prefix: that is for the manager to answer.
    const std::optional<int32_t> plainOrder = OrderWithoutPrefix(intl, *left, *right);
    const int32_t order =
        plainOrder ? *plainOrder
                   : intl.CompareText(left->Units(fComparedUnits[0]), right->Units(fComparedUnits[1]), false);

    // Any text on the stack is used up; the result takes the place of the two operands.
    for (Operand& operand : {std::ref(fStack[first + 1]), std::ref(fStack[first])}) {
        if (operand.Is(kValueString))
            KeepSpareText(operand);
    }
    fStack[first] = Operand::Boolean(OrderPasses(token, order));
    fStack.resize(first + 1);
    ++fFrames.back().cursor;
    return true;
}

void FormulaEvaluator::KeepSpareText(Operand& usedText)
{
    if (fSpareTexts.size() >= kMostSpareTexts)
        return;
    std::unique_ptr<VValue> value = usedText.TakeValue();
    if (!value || typeid(*value) != typeid(VText) || value->IsNull())
        return;
    auto text = std::unique_ptr<VText>(static_cast<VText*>(value.release()));
    if (text->GetLength() <= kLongestSpareText)
        fSpareTexts.push_back(std::move(text));
}

std::unique_ptr<VText> FormulaEvaluator::TakeSpareText()
{
    if (fSpareTexts.empty())
        return std::make_unique<VText>();
    std::unique_ptr<VText> spare = std::move(fSpareTexts.back());
    fSpareTexts.pop_back();
    return spare;
}

Operand FormulaEvaluator::ResultOf(const tbCellFormula* formula)
{
    if (!formula)
        return {};
    const VValue* result = formula->GetResult();
    return result ? Operand(*result) : Operand::Failure(formula->GetLastError());
}

// ---- Failures
// A formula that met a cycle keeps that failure until it is marked, so that each request of a cell in a long cycle
// doesn't walk the whole cycle again; so does one that failed with what it reads, like a result, so that a chain that
// ends on a failure is walked once. Other failures are not kept from one request to the next; within one request they
// are remembered, or formulas that read several failing formulas would take exponential time.

/// A formula that is being computed is refused with kRuntimeCircularReference.
void FormulaEvaluator::NoteRefusal(const tbCellFormula& formula)
{
    const auto frame =
        std::find_if(fFrames.rbegin(), fFrames.rend(), [&](const Frame& each) { return each.formula == &formula; });
    if (frame != fFrames.rend())
        NoteCycle(static_cast<size_t>(fFrames.rend() - frame - 1));
    else
        fMetForeignGuard = true;
}

bool FormulaEvaluator::HasFailedAlready(const tbCellFormula& formula)
{
    if (formula.fLastError == 0 || formula.IsMarked())
        return false;
    const auto failure = fFailures.find(&formula);
    if (failure == fFailures.end())
        return false;
    const auto [depth, number, ranIntoFrame] = failure->second;
    if (depth >= fFrames.size() || fFrames[depth].number != number)
        return false;
    fFrames.back().readsPassingFailure = true;
    if (ranIntoFrame)
        NoteCycle(depth);
    return true;
}

void FormulaEvaluator::NoteCycle(size_t depth)
{
    if (depth + 1 < fFrames.size())
        fFrames.back().cycle = std::max(fFrames.back().cycle, static_cast<uint32_t>(depth + 1));
}

bool FormulaEvaluator::KeepsFailure(const Frame& frame) const
{
    const tbCellFormula& formula = *frame.formula;
    if (fMetForeignGuard)
        return false;
    if (formula.fLastError == kRuntimeCircularReference)
        return true;
    // A place outside the sheet stays outside: a change of lines keeps each reference on its place, and marks a formula
    // that reads beyond the sheet, as it marks one whose reference it invalidates or gives back. A syntax error comes
    // from a formula read that failed to parse, until that one is entered again, or from an operand that a function
    // left without a value. A field that the host doesn't have, and a refusal by the area's lists, come from a formula
    // that reads the host, which any change in its area marks, as it marks its result; the lists mark it too when they
    // change. A formula that fails reading another area, or naming one that isn't there, is marked by any change in its
    // own area, by the changes of the areas that it reads and their closing, and by the opening of an area under a name
    // that it reads.
    if (formula.fLastError > kSyntaxNoError && formula.fLastError < kLastSyntaxError)
        return KeepsFailureUntilMarked(frame);
    switch (formula.fLastError) {
    case kRuntimeUnknownArea:
    case kRuntimeWrongKind:
    case kRuntimeBadField:
    case kRuntimeBadCell:
    case kRuntimeDivisionByZero:
    case kRuntimeOutOfDomain:
    case kRuntimeNoSolution:
    case kRuntimeInvalidReference:
    case kRuntimeNotAllowed: return KeepsFailureUntilMarked(frame);
    default: return false;
    }
}

/// Whether what had a part in the failure marks the formula when it changes: the cells that it reads, or, for one that
/// reads names, host data, the clock or another area, any change in its area, which marks it as it would mark its
/// result. The cells of a linked range mark their readers when the host's data or the range's rows change, as they do
/// for a result.
bool FormulaEvaluator::KeepsFailureUntilMarked(const Frame& frame)
{
    return frame.cycle == 0 && !frame.readsPassingFailure;
}
