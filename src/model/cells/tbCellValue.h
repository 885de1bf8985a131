// A cell that holds a constant. A real, a text or a boolean, the most common of them, lies in the cell itself in the
// room of a pointer: a real as its number, a boolean as its byte, a text as packed characters, and one of up to eight
// characters of one byte each as those bytes; any other value on the heap. A value object for what lies in the cell is
// made on request, in room that the caller gives.
#pragma once

#include "core/strings/PackedText.h"
#include "core/strings/VString.h"
#include "core/values/VScalars.h"
#include "core/values/VValue.h"
#include "model/cells/tbCellData.h"

#include <new>
#include <optional>
#include <variant>

class tbCellValue final : public tbCellData {
public:
    static constexpr OSType kTag = FourCC("VVAL");

    explicit tbCellValue(std::unique_ptr<VValue> value)
        : tbCellData(Kind::kValue)
    {
        Adopt(std::move(value));
    }
    explicit tbCellValue(double real)
        : tbCellData(Kind::kValue)
    {
        fHeld.real = real;
        fPlaced = Placed::kReal;
    }
    /// A text of these bytes, each below 0x80 and its character. Throws std::bad_alloc.
    static std::unique_ptr<tbCellValue> AsciiText(std::string_view bytes);
    /// The same cell as one made from a VBoolean of that value.
    static std::unique_ptr<tbCellValue> Boolean(bool value);
    tbCellValue(int32_t column, int32_t row, VStream* stream);
    tbCellValue(const tbCellValue& other);
    ~tbCellValue() override;

    /// Room for the value object of what the cell keeps in a form of its own, for as long as it is read. Only the one
    /// that is asked for is made.
    using Scratch = std::variant<std::monostate, VText, VReal, VBoolean>;

    bool HasValue() const { return fPlaced != Placed::kNone || fHeld.value; }
    /// The value, or null when the cell has none: one that lies on the heap as it is stored, without a copy; a text,
    /// a real or a boolean, which the cell keeps in a form of its own, as a value in `scratch`.
    const VValue* GetValue(Scratch& scratch) const;
    /// The same, but null for a text: for walks that pass over texts without a copy.
    const VValue* GetValueUnlessText(Scratch& scratch) const;
    /// The characters of the text that the cell holds, as long as it holds them; nothing when it holds no text of its
    /// own.
    std::optional<TextChars> GetText() const
    {
        if (fPlaced == Placed::kText)
            return fHeld.text.GetChars();
        if (fPlaced == Placed::kShortText)
            return TextChars(std::string_view(fHeld.shortText, fPlacedBits & kShortLength),
                             (fPlacedBits & kShortAscii) != 0);
        return std::nullopt;
    }
    /// Appends what `GetDisplayString` shows in that style, converted as `VString::AppendBytesTo` converts it, when
    /// that needs no string in between; false, with nothing appended, otherwise.
    bool AppendShownBytes(std::string& bytes, CharSet set, const tbTabulon& view, const tbStyle& style) const;

    std::unique_ptr<tbCellData> Clone() const override { return std::make_unique<tbCellValue>(*this); }
    void ToStream(VStream* stream) const override;
    bool IsAValue() const override { return true; }

    ValueKind GetValueKind(tbTabulon& view, int32_t column, int32_t row) override;
    std::unique_ptr<VValue> GetValueClone(tbTabulon& view, int32_t column, int32_t row) override;
    /// The value as it is to be typed again: a text that would be entered as something else comes with a leading
    /// apostrophe, unless the format forces text. Entering it gives the same cell back.
    std::unique_ptr<VValue> GetEntryClone(tbTabulon& view, int32_t column, int32_t row) const;
    /// Only for a real.
    bool GetValueReal(double& real, tbTabulon& view, int32_t column, int32_t row) override;
    /// The same for a real that lies in the cell itself, without a call through a class: for walks over many cells.
    bool GetPlacedReal(double& real) const
    {
        if (fPlaced != Placed::kReal)
            return false;
        real = fHeld.real;
        return true;
    }
    /// The same for a boolean that is not null.
    bool GetPlacedBoolean(bool& boolean) const
    {
        if (fPlaced != Placed::kBoolean || (fPlacedBits & kPlacedNull) != 0)
            return false;
        boolean = fHeld.boolean != 0;
        return true;
    }
    bool GetEditString(VString& text, tbTabulon& view, int32_t column, int32_t row) override;
    void GetDisplayString(VString& text, tbTabulon& view, int32_t column, int32_t row, const tbStyle& style) override;
    void ToVariable(wire::VariableBlock& variable, tbTabulon& view) override;
    void DoPaintCell(tbTabulon& view, const tbCellPaint& paint) override;

private:
    /// As the value was kept through a pointer, a reader may change it in place; what the cell keeps in a form of its
    /// own comes as a value in `scratch`.
    VValue* Value(Scratch& scratch) const
    {
        switch (fPlaced) {
        case Placed::kNone: return fHeld.value;
        case Placed::kReal: return &scratch.emplace<VReal>(PlacedReal());
        case Placed::kText:
        case Placed::kShortText: {
            VText& text = scratch.emplace<VText>();
            GetText()->CopyTo(text, GetText()->GetLength());
            return &text;
        }
        case Placed::kBoolean: return &scratch.emplace<VBoolean>(PlacedBoolean());
        }
        return nullptr;
    }
    /// Calls `use` with the value, which lasts for the call; answers whether the cell has one.
    template <class Use>
    bool UseValue(Use&& use) const
    {
        switch (fPlaced) {
        case Placed::kReal: use(static_cast<const VValue&>(PlacedReal())); return true;
        case Placed::kBoolean: use(static_cast<const VValue&>(PlacedBoolean())); return true;
        default: {
            Scratch scratch;
            const VValue* value = Value(scratch);
            if (value)
                use(*value);
            return value != nullptr;
        }
        }
    }
    /// The value that lies in the cell, with its null flag.
    template <class Kind>
    Kind WithNullFlag(auto number) const
    {
        Kind value(number);
        if (fPlacedBits & kPlacedNull)
            value.SetNull();
        return value;
    }
    VReal PlacedReal() const { return WithNullFlag<VReal>(fHeld.real); }
    VBoolean PlacedBoolean() const { return WithNullFlag<VBoolean>(fHeld.boolean); }
    void Adopt(std::unique_ptr<VValue> value);
    tbCellValue()
        : tbCellData(Kind::kValue)
    {
    }

    // What `fPlacedBits` holds: for a short text its length and whether it is ASCII, for a real or a boolean whether
    // the value was null.
    static constexpr uint8_t kShortLength = 0x7F;
    static constexpr uint8_t kShortAscii = 0x80;
    static constexpr uint8_t kPlacedNull = 1;

    union Held {
        Held()
            : value(nullptr)
        {
        }
        ~Held() {}

        VValue* value; ///< Owned, or null; while nothing is placed.
        double real;
        PackedText text;
        char shortText[sizeof(VValue*)];
        uint8_t boolean; ///< As a VBoolean keeps it: anything but 0 is true.
    } fHeld;
    static_assert(sizeof(Held) == sizeof(VValue*) && sizeof(Held::shortText) <= kShortLength);
};

// Cells come from the block pool, whose blocks are aligned as pointers.
static_assert(alignof(tbCellValue) <= BlockPool::kAlignment);
