// A cell that holds a constant. A real, a text or a boolean, the most common of them, lies in the cell itself, a text
// as packed characters, and a short one of one byte a character in the room that a real takes; any other value on the
// heap.
#pragma once

#include "core/strings/PackedText.h"
#include "core/strings/VString.h"
#include "core/values/VScalars.h"
#include "core/values/VValue.h"
#include "model/cells/tbCellData.h"

#include <algorithm>
#include <new>
#include <optional>

class tbCellValue final : public tbCellData {
public:
    static constexpr OSType kTag = FourCC("VVAL");

    explicit tbCellValue(std::unique_ptr<VValue> value) { Adopt(std::move(value)); }
    explicit tbCellValue(double real)
    {
        new (&fHeld.real) VReal(real);
        fPlaced = Placed::kReal;
    }
    /// A text of these bytes, each below 0x80 and its character. Throws std::bad_alloc.
    static std::unique_ptr<tbCellValue> AsciiText(std::string_view bytes);
    tbCellValue(int32_t column, int32_t row, VStream* stream);
    tbCellValue(const tbCellValue& other);
    ~tbCellValue() override;

    bool HasValue() const { return fPlaced != Placed::kNone || fHeld.value; }
    /// The value as it is stored, without a copy, or null when the cell has none; a text, which the cell keeps as
    /// packed characters, comes as a copy in `scratch`.
    const VValue* GetValue(VText& scratch) const;
    /// The characters of the text that the cell holds, as long as it holds them; nothing when it holds no text of its
    /// own.
    std::optional<TextChars> GetText() const
    {
        if (fPlaced == Placed::kText)
            return fHeld.text.GetChars();
        if (fPlaced == Placed::kShortText)
            return TextChars(std::string_view(fHeld.shortText.bytes, fHeld.shortText.length), fHeld.shortText.ascii);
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
        real = fHeld.real.GetOwnValue();
        return true;
    }
    bool GetEditString(VString& text, tbTabulon& view, int32_t column, int32_t row) override;
    void GetDisplayString(VString& text, tbTabulon& view, int32_t column, int32_t row, const tbStyle& style) override;
    void ToVariable(wire::VariableBlock& variable, tbTabulon& view) override;
    void DoPaintCell(tbTabulon& view, const tbCellPaint& paint) override;

private:
    /// As the value was kept through a pointer, a reader may change it in place; a text comes as a copy in `scratch`.
    VValue* Value(VText& scratch) const
    {
        switch (fPlaced) {
        case Placed::kNone: return fHeld.value;
        case Placed::kReal: return const_cast<VReal*>(&fHeld.real);
        case Placed::kText:
        case Placed::kShortText: GetText()->CopyTo(scratch, GetText()->GetLength()); return &scratch;
        case Placed::kBoolean: return const_cast<VBoolean*>(&fHeld.boolean);
        }
        return nullptr;
    }
    void Adopt(std::unique_ptr<VValue> value);
    tbCellValue() = default;

    /// The room of the other values, which a short text takes without making the cell larger.
    static constexpr size_t kHeldSize =
        std::max({sizeof(VValue*), sizeof(VReal), sizeof(PackedText), sizeof(VBoolean)});
    struct ShortText {
        static constexpr size_t kRoom = kHeldSize - 2;
        uint8_t length;
        bool ascii;
        char bytes[kRoom];
    };
    static_assert(sizeof(ShortText) <= kHeldSize && ShortText::kRoom <= UINT8_MAX);

    union Held {
        Held()
            : value(nullptr)
        {
        }
        ~Held() {}

        VValue* value; ///< Owned, or null; while nothing is placed.
        VReal real;
        PackedText text;
        ShortText shortText;
        VBoolean boolean;
    } fHeld;
};

// Cells come from the block pool, whose blocks are aligned as pointers.
static_assert(alignof(tbCellValue) <= BlockPool::kAlignment);
