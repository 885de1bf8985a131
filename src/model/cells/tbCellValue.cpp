/*
 * Keeps a constant inside the cell where it can: a real, a boolean or a short text lies directly
 * in fHeld, a longer text as a PackedText, and anything else as an owned VValue on the heap. The
 * members of fHeld share their room, and fPlaced tells which one is alive, so reading, copying and
 * destroying must go by it. fPlacedBits adds the length and ASCII mark of a short text, or the
 * null mark of a scalar. Adopt chooses the form of a value that comes in; texts are then read
 * through GetText and other values mostly through UseValue.
 */
#include "model/cells/tbCellValue.h"

#include "core/streams/VStream.h"
#include "core/values/VScalars.h"
#include "host/VEngine.h"
#include "model/styles/tbStyle.h"
#include "model/tbTabulon.h"

#include <algorithm>
#include <new>
#include <typeinfo>

namespace {

constexpr OSType kNoValueTag = FourCC("NONE");

bool ReadsAsAnotherKind(VString& text)
{
    // The answer may be the text itself, which belongs to the caller. That is ruled out before the
    // unique_ptr takes ownership, or the text would be deleted here.
    VValue* converted = text.ConvertToBestKind(false);
    if (converted == &text)
        return false;
    const std::unique_ptr<VValue> owned(converted);
    return owned && owned->GetValueKind() != kValueString;
}

} // namespace

// A sheet may hold millions of numbers and short texts: each is one block of 32 bytes of the pool.
static_assert(sizeof(void*) != 8 || sizeof(tbCellValue) <= 32);

tbCellValue::tbCellValue(int32_t, int32_t, VStream* stream)
    : tbCellData(Kind::kValue)
{
    ReadVersion(stream);
    Adopt(stream->GetValue());
}

tbCellValue::tbCellValue(const tbCellValue& other)
    : tbCellData(other, Kind::kValue)
{
    switch (other.fPlaced) {
    case Placed::kNone:
        // Adopt sets fPlaced and fPlacedBits itself, so this case returns before the marks of the
        // other cell would overwrite them.
        if (other.fHeld.value)
            Adopt(other.fHeld.value->Clone());
        return;
    // No PackedText lives in fHeld yet, so it is constructed in place rather than assigned.
    case Placed::kText: new (&fHeld.text) PackedText(other.fHeld.text); break;
    case Placed::kShortText: std::ranges::copy(other.fHeld.shortText, fHeld.shortText); break;
    case Placed::kReal: fHeld.real = other.fHeld.real; break;
    case Placed::kBoolean: fHeld.boolean = other.fHeld.boolean; break;
    }
    fPlaced = other.fPlaced;
    fPlacedBits = other.fPlacedBits;
}

tbCellValue::~tbCellValue()
{
    // A PackedText built in place needs its destructor called by hand. The other placed forms own
    // nothing, and deleting a null pointer does nothing.
    switch (fPlaced) {
    case Placed::kNone: delete fHeld.value; break;
    case Placed::kText: fHeld.text.~PackedText(); break;
    case Placed::kReal:
    case Placed::kShortText:
    case Placed::kBoolean: break;
    }
}

// Expects a cell that holds nothing yet, as whatever lies in fHeld is overwritten without being
// released. The typeid tests ask for the exact class: an object of a derived class goes to the
// heap whole, with all it may add.
void tbCellValue::Adopt(std::unique_ptr<VValue> value)
{
    if (value && typeid(*value) == typeid(VReal)) {
        fHeld.real = static_cast<const VReal&>(*value).GetOwnValue();
        fPlacedBits = value->IsNull() ? kPlacedNull : 0;
        fPlaced = Placed::kReal;
    } else if (value && typeid(*value) == typeid(VText) && !value->IsNull()) {
        // Every character is kept, zeros included; a null text keeps its flag on the heap.
        const std::u16string_view units = static_cast<const VText&>(*value).View();
        std::optional<bool> ascii;
        // The size is tested first, so that a long text is never narrowed into the small buffer. A
        // short one whose characters can't be narrowed is packed like a long one.
        if (units.size() <= sizeof fHeld.shortText && (ascii = TextChars::Narrowed(units, fHeld.shortText))) {
            // Length and mark share one byte: an ASCII text of three characters gives 3 |
            // kShortAscii. The buffer must therefore stay too small for a length to reach the bit
            // of the mark.
            fPlacedBits = static_cast<uint8_t>(units.size() | (*ascii ? kShortAscii : 0));
            fPlaced = Placed::kShortText;
        } else {
            new (&fHeld.text) PackedText(units);
            fPlaced = Placed::kText;
        }
    } else if (value && typeid(*value) == typeid(VBoolean)) {
        fHeld.boolean = static_cast<const VBoolean&>(*value).GetOwnValue();
        fPlacedBits = value->IsNull() ? kPlacedNull : 0;
        fPlaced = Placed::kBoolean;
    } else {
        // The cell owns the pointer from here on, and fPlaced stays kNone. A null value ends here
        // too and makes the cell read as empty.
        fHeld.value = value.release();
    }
}

// A short text gets its ASCII mark without a look at the bytes, so the caller must pass nothing
// but ASCII.
std::unique_ptr<tbCellValue> tbCellValue::AsciiText(std::string_view bytes)
{
    std::unique_ptr<tbCellValue> cell(new tbCellValue());
    if (bytes.size() > sizeof cell->fHeld.shortText) {
        new (&cell->fHeld.text) PackedText(PackedText::FromAscii(bytes));
        // Set only once the text is built: if building it throws, the destructor must not destroy
        // a text that was never there.
        cell->fPlaced = Placed::kText;
    } else {
        std::ranges::copy(bytes, cell->fHeld.shortText);
        cell->fPlacedBits = static_cast<uint8_t>(bytes.size() | kShortAscii);
        cell->fPlaced = Placed::kShortText;
    }
    return cell;
}

std::unique_ptr<tbCellValue> tbCellValue::Boolean(bool value)
{
    std::unique_ptr<tbCellValue> cell(new tbCellValue());
    cell->fHeld.boolean = value ? 1 : 0;
    cell->fPlacedBits = 0;
    cell->fPlaced = Placed::kBoolean;
    return cell;
}

const VValue* tbCellValue::GetValue(Scratch& scratch) const
{
    return Value(scratch);
}

const VValue* tbCellValue::GetValueUnlessText(Scratch& scratch) const
{
    // Null can mean a text as well as no value at all.
    return GetText() ? nullptr : Value(scratch);
}

void tbCellValue::ToStream(VStream* stream) const
{
    WriteTagAndVersion(stream, kTag);
    if (const std::optional<TextChars> chars = GetText()) {
        // The stored form of the text that came in, as the stream would write it.
        if (stream->GetLastError() == kNoError)
            chars->WriteToStream(*stream, kValueTag);
    } else if (fPlaced == Placed::kReal) {
        // As a real value writes itself with its kind, without one made for it; a null flag isn't stored.
        stream->PutLong(kValueReal);
        stream->PutReal(fHeld.real);
    } else if (fPlaced == Placed::kBoolean) {
        stream->PutLong(kValueBoolean);
        stream->PutWord(fHeld.boolean);
    } else if (!UseValue([&](const VValue& value) { stream->PutValue(value, true); })) {
        // Something must stand in the value's place even when there is none, because the stream
        // constructor always reads a value after the version.
        stream->PutLong(static_cast<int32_t>(kNoValueTag));
    }
}

ValueKind tbCellValue::GetValueKind(tbTabulon&, int32_t, int32_t)
{
    // Told from the mark alone, without making a value. A null real or boolean still answers its
    // own kind.
    switch (fPlaced) {
    case Placed::kNone: return fHeld.value ? fHeld.value->GetValueKind() : kValueEmpty;
    case Placed::kReal: return kValueReal;
    case Placed::kText:
    case Placed::kShortText: return kValueString;
    case Placed::kBoolean: return kValueBoolean;
    }
    return kValueEmpty;
}

std::unique_ptr<VValue> tbCellValue::GetValueClone(tbTabulon&, int32_t, int32_t)
{
    if (const std::optional<TextChars> chars = GetText()) {
        auto text = std::make_unique<VText>();
        // Copied in full, zero characters included, where GetEditString stops at the first. Of A,
        // zero, B this gives three characters and GetEditString one.
        chars->CopyTo(*text, chars->GetLength());
        return text;
    }
    // A scalar's clone is never null.
    switch (fPlaced) {
    case Placed::kReal: return std::make_unique<VReal>(fHeld.real);
    case Placed::kBoolean: return std::make_unique<VBoolean>(fHeld.boolean);
    default: return fHeld.value ? fHeld.value->Clone() : nullptr;
    }
}

// Answers the value in a form that keeps its kind when it is entered again. A text that would
// convert, such as 12, comes back as '12, unless the cell is forced to be text, where the quote
// isn't needed.
std::unique_ptr<VValue> tbCellValue::GetEntryClone(tbTabulon& view, int32_t column, int32_t row) const
{
    Scratch scratch;
    VValue* value = Value(scratch);
    if (!value)
        return nullptr;
    if (value->GetValueKind() != kValueString)
        return value->Clone();

    auto& text = static_cast<VString&>(*value);
    if (!ReadsAsAnotherKind(text) || view.IsTextForced(column, row))
        return text.Clone();
    auto quoted = std::make_unique<VText>("'");
    *quoted += text;
    return quoted;
}

bool tbCellValue::GetValueReal(double& real, tbTabulon&, int32_t, int32_t)
{
    if (fPlaced == Placed::kReal) {
        real = fHeld.real;
        return true;
    }
    // A real on the heap is one that Adopt didn't place, such as an object of a class derived from
    // VReal. Texts are refused even when they look like numbers.
    if (fPlaced != Placed::kNone || !fHeld.value || fHeld.value->GetValueKind() != kValueReal)
        return false;
    real = fHeld.value->GetReal();
    return true;
}

bool tbCellValue::GetEditString(VString& text, tbTabulon& view, int32_t, int32_t)
{
    if (const std::optional<TextChars> chars = GetText()) {
        // As a text's own string form, which ends at a zero character.
        chars->CopyTo(text, chars->LengthBeforeZero());
        return true;
    }
    return UseValue([&](const VValue& value) {
        // Such a value is written for editing as a date and time, through a format of its own and
        // not the cell's.
        if (value.GetValueKind() == kValueLong8) {
            tbFormat format;
            format.AdjustForInput();
            format.SetDateTimeFormat(tbFormat::kLastDateAndTime);
            format.MakeDateSecondsString(&view, value.GetLong8(), text);
        } else {
            text.FromValue(value);
        }
    });
}

void tbCellValue::GetDisplayString(VString& text, tbTabulon& view, int32_t, int32_t, const tbStyle& style)
{
    // An empty cell needs this: UseValue then calls nothing, and the text would keep what it held
    // before.
    text.ClearForReuse();
    if (const std::optional<TextChars> chars = GetText()) {
        style.GetFormat().MakeTextString(&view, *chars, text);
        return;
    }
    UseValue([&](const VValue& value) { style.GetFormat().MakeValueString(&view, value, text); });
}

bool tbCellValue::AppendShownBytes(std::string& bytes, CharSet set, const tbTabulon& view, const tbStyle& style) const
{
    const std::optional<TextChars> chars = GetText();
    // False leaves the bytes untouched. With a string pattern in the format, what is shown may
    // differ from the stored text, so it has to come from GetDisplayString.
    if (!chars || style.GetFormat().HasStringPattern(&view))
        return false;
    const TextChars& text = *chars;
    // Without a zero character the stored text goes out directly, and no VText is made for it.
    if (text.LengthBeforeZero() == text.GetLength()) {
        text.AppendBytesTo(bytes, set);
        return true;
    }
    // What is shown ends at a zero character.
    VText shown;
    text.CopyTo(shown, text.LengthBeforeZero());
    shown.AppendBytesTo(bytes, set);
    return true;
}

void tbCellValue::ToVariable(VariableBlock& variable, tbTabulon&)
{
    // For a cell without a value nothing is called, and the variable stays as the caller passed
    // it.
    UseValue([&](const VValue& value) { gEngine->VariableFromValue(value, variable); });
}

void tbCellValue::DoPaintCell(tbTabulon& view, const tbCellPaint& paint)
{
    UseValue([&](const VValue& value) { view.PaintCell(value, paint); });
}
