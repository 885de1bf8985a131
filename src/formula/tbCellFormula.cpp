/*
 * Keeps a cell's formula, its result and its stored record, and computes the result on demand. The
 * getters and the painting go through GetValue or PrepareToShow, which call _Compute just when no
 * result is kept. The value lies in a union that fPlaced describes, and has to be released by
 * hand. A mark turns the result into a spare, which HasValue no longer counts but whose room stays
 * for the next evaluation. With a parse error the same place holds the formula's text, which must
 * survive whatever drops results.
 */
#include "formula/tbCellFormula.h"

#include "core/streams/VStream.h"
#include "core/strings/VString.h"
#include "formula/evaluation/ArithmeticFormulas.h"
#include "formula/evaluation/FormulaEvaluator.h"
#include "model/styles/tbStyle.h"
#include "model/tbTabulon.h"

#include <new>
#include <typeinfo>

namespace {

constexpr int16_t kVersion = 3;
constexpr int16_t kFirstVersionWithValue = 2;
constexpr int16_t kFirstVersionWithRefreshCount = 3;

} // namespace

// A sheet may hold millions of formulas: with the allocator's header, this fills a block of 96 bytes, the result
// included when it is a number.
static_assert(sizeof(void*) != 8 || sizeof(tbCellFormula) <= 88);

void tbCellFormula::Init()
{
    LoadVocabulary();
}

void tbCellFormula::DeInit()
{
    UnloadVocabulary();
}

tbCellFormula::tbCellFormula()
    : tbCellData(Kind::kFormula)
{
}
tbCellFormula::~tbCellFormula()
{
    // A host method may destroy the formula that is calling it. The evaluator has to learn of it
    // here, so that _Compute can answer kDestroyed instead of returning to a dead object.
    if (fComputeGuard > 0)
        FormulaEvaluator::Abandon(*this);
    if (fStandsWhileMarksWait)
        ForgetStandingWhileMarksWait(*this);
    DropHeld();
}

// The union has no destructor of its own that frees anything, so fPlaced decides what is ended.
// Afterwards the value is a null pointer, which makes a second call harmless. fValueIsSpare stays
// as it is, here and in the setters below.
void tbCellFormula::DropHeld()
{
    switch (fPlaced) {
    case Placed::kNone: delete fHeld.value; break;
    case Placed::kReal: fHeld.real.~VReal(); break;
    case Placed::kBoolean: fHeld.boolean.~VBoolean(); break;
    case Placed::kText:
    case Placed::kShortText: break; // A formula places no text.
    }
    fHeld.value = nullptr;
    fPlaced = Placed::kNone;
}

void tbCellFormula::SetValue(std::unique_ptr<VValue> value)
{
    DropHeld();
    // The exact type is compared because copying an object of a derived class into the union would
    // cut off what it adds. Anything else, null included, stays a pointer.
    if (value && typeid(*value) == typeid(VReal)) {
        new (&fHeld.real) VReal(static_cast<const VReal&>(*value));
        fPlaced = Placed::kReal;
    } else if (value && typeid(*value) == typeid(VBoolean)) {
        new (&fHeld.boolean) VBoolean(static_cast<const VBoolean&>(*value));
        fPlaced = Placed::kBoolean;
    } else {
        fHeld.value = value.release();
    }
}

void tbCellFormula::SetReal(double real)
{
    DropHeld();
    new (&fHeld.real) VReal(real);
    fPlaced = Placed::kReal;
}

void tbCellFormula::SetBoolean(bool boolean)
{
    DropHeld();
    new (&fHeld.boolean) VBoolean(boolean);
    fPlaced = Placed::kBoolean;
}

std::unique_ptr<VValue> tbCellFormula::TakeValue()
{
    std::unique_ptr<VValue> value;
    // A value on the heap is handed over as it is; a placed one is copied to the heap first. The
    // copy is made before DropHeld ends its source, so a failed allocation leaves the value in
    // place.
    switch (fPlaced) {
    case Placed::kNone: return std::unique_ptr<VValue>(std::exchange(fHeld.value, nullptr));
    case Placed::kReal: value = std::make_unique<VReal>(fHeld.real); break;
    case Placed::kBoolean: value = std::make_unique<VBoolean>(fHeld.boolean); break;
    case Placed::kText:
    case Placed::kShortText: break;
    }
    DropHeld();
    return value;
}

tbCellFormula::tbCellFormula(const tbCellFormula& other)
    : tbCellData(other, Kind::kFormula)
    , fBlock(other.fBlock)
    , fAnchorRow(other.fAnchorRow)
    , fHasInvalidReferences(other.fHasInvalidReferences)
    , fReadsOtherAreas(other.fReadsOtherAreas)
    , fUsesPosition(other.fUsesPosition)
    , fIsPlainArithmetic(other.fIsPlainArithmetic)
{
    // Most formulas have nothing rare.
    if (other.fRare)
        SetCounts(other.UnresolvedCount(), other.RefreshCount(), other.ParseError());
    // Only the text of a failed parse is copied. A result belongs to the cell that computed it.
    if (other.ParseError() != 0 && other.Value())
        SetValue(other.Value()->Clone());
}

void tbCellFormula::SetParseError(int32_t error)
{
    // Without a record the error is already 0, so clearing it allocates nothing.
    if (error != 0 || fRare) {
        if (!fRare)
            fRare = std::make_unique<Rare>();
        fRare->parseError = error;
        ForgetRareIfEmpty();
    }
}

void tbCellFormula::SetCounts(int32_t unresolvedCount, int32_t refreshCount, int32_t parseError)
{
    if (unresolvedCount != 0 || refreshCount != 0 || parseError != 0 || fRare) {
        if (!fRare)
            fRare = std::make_unique<Rare>();
        fRare->unresolvedCount = unresolvedCount;
        fRare->refreshCount = refreshCount;
        fRare->parseError = parseError;
        ForgetRareIfEmpty();
    }
}

void tbCellFormula::ForgetRareIfEmpty()
{
    // References waiting to be put back keep the record alive even when all counts are 0.
    if (fRare && !fRare->savedReferences && fRare->unresolvedCount == 0 && fRare->refreshCount == 0
        && fRare->parseError == 0)
        fRare.reset();
}

std::unique_ptr<tbCellData> tbCellFormula::Clone() const
{
    return std::make_unique<tbCellFormula>(*this);
}

void tbCellFormula::SetBlock(FormulaBlock block, int32_t anchorRow)
{
    fBlock = std::move(block);
    // The field has 24 bits, so the row must not exceed 16,777,215.
    fAnchorRow = uint32_t(anchorRow);
    fHasInvalidReferences = fReadsOtherAreas = fUsesPosition = false;
    fIsPlainArithmetic = IsPlainArithmetic(fBlock);
    if (!fBlock)
        return;
    ForEachToken(fBlock.GetTokens(), [&](TBToken token, const uint16_t* data) {
        fUsesPosition |= token == kFunctionColumn || token == kFunctionRow;
        if (IsInViewToken(token)) {
            // The name of the other area comes before the references, and must be skipped or its
            // characters would be read as one.
            fReadsOtherAreas = true;
            data = SkipString(data);
        }
        for (int32_t i = 0; i < LayoutOf(token).references; ++i)
            fHasInvalidReferences |= LoadCellRef(data + i * kCellRefWords).IsInvalidated();
    });
}

tbCellFormula::tbCellFormula(int32_t column, int32_t row, VStream* stream)
    : tbCellData(Kind::kFormula)
{
    const int16_t version = stream->GetWord();
    CheckStoredVersion(version, kVersion);
    // These two are read into variables first, because the order in which call arguments are
    // evaluated is not fixed and the stream's order is.
    const int32_t unresolvedCount = stream->GetLong();
    const int32_t refreshCount = version >= kFirstVersionWithRefreshCount ? stream->GetLong() : 0;
    SetCounts(unresolvedCount, refreshCount, stream->GetLong());

    // Version 1 stores either the value, after a parse error, or else the block. From version 2 on
    // both are there, and both must be read to stay in step with the stream.
    if (ParseError() != 0 || version >= kFirstVersionWithValue) {
        SetValue(stream->GetValue());
        // ToStream writes an empty value where there is none, so it is read back as none and the
        // formula is computed when needed.
        if (Value() && Value()->GetValueKind() == kValueEmpty)
            SetValue(nullptr);
    }
    if (ParseError() == 0 || version >= kFirstVersionWithValue) {
        // The result is held by hand, and a constructor that throws runs no destructor.
        try {
            ReadBlock(stream);
        } catch (...) {
            SetValue(nullptr);
            throw;
        }
    }

    if (ParseError() == 0 || Value())
        return;
    // A parse error needs a text to show for editing. If none was stored, it is decoded from the
    // block; without a block either, the error is cleared and an empty formula remains.
    if (fBlock) {
        auto text = std::make_unique<VText>();
        _Decode(*text, column, row);
        SetValue(std::move(text));
    } else {
        SetCounts(0, 0, 0);
    }
}

const uint16_t* tbCellFormula::PlainTokens(FormulaBlock& plain) const
{
    if (fAnchorRow == 0)
        return fBlock.GetTokens();
    // The pointer returned leads into the caller's `plain`, which must outlive its use.
    plain = fBlock.Plain(GetAnchorRow());
    return plain.GetTokens();
}

void tbCellFormula::ReadBlock(VStream* stream)
{
    int32_t length = stream->GetLong();
    if (length <= 0)
        return;
    // The length comes from the stream, so the bytes are asked for before a buffer of that size is
    // made.
    if (stream->ExpectBytes(length)) {
        std::vector<uint8_t> bytes(length);
        if (stream->GetBytes(bytes.data(), &length) == kNoError)
            SetBlock(FormulaBlock::FromStoredBytes(bytes, stream->IsSwapped()));
    }
    // A positive length promised a block, so a short stream, a failed read and refused bytes all
    // end here. A length of 0 or less returned above and is no error.
    if (!fBlock)
        throw TBLanguageErrorKind::kDamagedDocument;
}

void tbCellFormula::ToStream(VStream* stream) const
{
    stream->PutLong(kTag);
    stream->PutWord(kVersion);
    stream->PutLong(UnresolvedCount());
    stream->PutLong(RefreshCount());
    stream->PutLong(ParseError());
    // A spare is not a result and is stored as empty.
    if (HasValue())
        stream->PutValue(*Value(), true);
    else
        stream->PutValue(VEmpty(), true);

    // ReadBlock restores the block with anchor row 0, so the anchor has to be settled now, in the
    // bytes.
    const std::vector<uint8_t> bytes = fBlock.ToStoredBytes(stream->IsSwapped(), GetAnchorRow());
    stream->PutLong(static_cast<int32_t>(bytes.size()));
    if (!bytes.empty())
        stream->PutBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
}

const VValue* tbCellFormula::GetValue(tbTabulon& view, int32_t column, int32_t row)
{
    // After kDestroyed no member may be touched, not even to look for a result.
    if (ParseError() == 0 && !HasValue() && _Compute(view, column, row) == kDestroyed)
        return nullptr;
    return GetResult();
}

ValueKind tbCellFormula::GetValueKind(tbTabulon& view, int32_t column, int32_t row)
{
    const VValue* value = GetValue(view, column, row);
    return value ? value->GetValueKind() : kValueEmpty;
}

std::unique_ptr<VValue> tbCellFormula::GetValueClone(tbTabulon& view, int32_t column, int32_t row)
{
    const VValue* value = GetValue(view, column, row);
    return value ? value->Clone() : nullptr;
}

bool tbCellFormula::GetValueReal(double& real, tbTabulon& view, int32_t column, int32_t row)
{
    const VValue* value = GetValue(view, column, row);
    // When there is no usable real, the caller's variable keeps its old content.
    if (!value || value->GetValueKind() != kValueReal || !value->CanBeEvaluated())
        return false;
    real = value->GetReal();
    return true;
}

void tbCellFormula::ComputeCellNow(tbTabulon& view, int32_t column, int32_t row)
{
    // During its own evaluation GetValue would throw, so a request that comes then is passed over.
    if (fComputeGuard == 0)
        GetValue(view, column, row);
}

std::unique_ptr<VValue> tbCellFormula::ForgetValue()
{
    return ParseError() == 0 && HasValue() ? TakeValue() : nullptr;
}

void tbCellFormula::DropValue()
{
    // A failure that stood is computed again too.
    fKeepsFailure = false;
    // A kept 5 stays in the union but stops being a result: HasValue is false and GetResult null
    // until the next evaluation fills it in. The text of a parse error is left alone.
    if (ParseError() == 0 && Value())
        fValueIsSpare = true;
}

const VValue* tbCellFormula::PrepareToShow(VString& errorText, tbTabulon& view, int32_t column, int32_t row)
{
    // The guard is tested first, so a paint in the middle of the evaluation doesn't start another.
    // In that case, and when the formula is destroyed, the error text stays untouched.
    if (fComputeGuard > 0 || (ParseError() == 0 && !HasValue() && _Compute(view, column, row) == kDestroyed))
        return nullptr;
    if (!GetResult() && GetLastError() != 0)
        _BuildErrorString(view, errorText, GetLastError());
    return GetResult();
}

void tbCellFormula::GetDisplayString(VString& text, tbTabulon& view, int32_t column, int32_t row, const tbStyle& style)
{
    // What the text held makes room for what it shows next.
    text.ClearForReuse();
    // Without a result the text already holds the error, or is empty when the formula was being
    // evaluated or has gone.
    if (const VValue* result = PrepareToShow(text, view, column, row))
        style.GetFormat().MakeValueString(&view, *result, text);
}

void tbCellFormula::DoPaintCell(tbTabulon& view, const tbCellPaint& paint)
{
    VText text;
    if (paint.fShowReferences) {
        GetEditString(text, view, paint.fColumn, paint.fRow);
        view.PaintCell(text, paint, true);
    } else if (const VValue* result = PrepareToShow(text, view, paint.fColumn, paint.fRow)) {
        view.PaintCell(*result, paint);
    } else if (!text.IsEmpty()) {
        // The error keeps the cell's look but not its format, which is meant for results. From
        // here on only locals and arguments are used, and a destroyed formula leaves the text
        // empty and paints nothing.
        tbStyle plainStyle(paint.fStyle);
        plainStyle.SetFormat({});
        view.PaintCell(text, {paint.fPane, paint.fColumn, paint.fRow, paint.fPainter, plainStyle, paint.fEvenRow, false,
                              paint.fX, paint.fY, paint.fWidth, paint.fHeight, paint.fScaled});
    }
}
