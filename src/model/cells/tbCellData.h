// What an occupied cell of the sheet holds. The base stands for no content at all; each kind overrides what it has.
#pragma once

#include "core/memory/BlockPool.h"
#include "core/values/ValueTypes.h"
#include "gridview/cells/VCell.h"
#include "model/SheetTypes.h"
#include "wire/VariableBlock.h"

#include <memory>

class tbStyle;
class tbTabulon;
class VPainter;
class VSplittedPane;
class VStream;
class VString;
class VValue;

/// One cell to be painted.
struct tbCellPaint {
    VSplittedPane* fPane; ///< Null for the first.
    int32_t fColumn;
    int32_t fRow;
    VPainter* fPainter;
    const tbStyle& fStyle; ///< Resolved.
    bool fEvenRow;
    bool fShowReferences;
    int32_t fX;
    int32_t fY;
    int32_t fWidth;
    int32_t fHeight;
    bool fScaled;
};

/// A stored cell is its kind's tag, then what the kind's stream constructor reads. The style is stored apart.
class tbCellData : public VCell {
public:
    ~tbCellData() override;

    /// A sheet holds cells by the million, so they come from the block pool. Every kind is aligned as a pointer.
    static void* operator new(std::size_t size) { return BlockPool::Shared().Take(size); }
    static void operator delete(void* block, std::size_t size) noexcept { BlockPool::Shared().Give(block, size); }
    tbCellData& operator=(const tbCellData&) = delete;

    /// The copy shares the style.
    virtual std::unique_ptr<tbCellData> Clone() const = 0;
    virtual void ToStream(VStream*) const {}
    bool CanBeDeleted() const override;

    /// The cell's own style, or null. The cell holds a reference to it.
    tbStyleObject* GetStyle() const { return fStyle; }
    /// For a cell that lies in a sheet, use `tbTabulon::SetOwnStyle` or announce the change to the grid, which keeps
    /// an index of the cells that have an own style.
    void SetStyle(tbStyleObject* style);
    bool HasOwnStyle() const override { return fStyle != nullptr; }
    void SetDeleted(bool deleted)
    {
        fFlags = static_cast<uint8_t>(deleted ? fFlags | kDeletedBit : fFlags & ~kDeletedBit);
    }
    /// The painting pass that drew the cell last.
    uint32_t GetUpdateStamp() const { return fUpdateStamp; }
    void SetUpdateStamp(uint32_t stamp) { fUpdateStamp = stamp; }

    /// What IsAValue and IsAFormula tell, without a call, for the walks over many cells.
    enum class Kind : uint8_t { kOther, kValue, kFormula };
    Kind GetKind() const { return static_cast<Kind>(fFlags >> kKindShift); }

    virtual bool IsEmpty() const { return false; }
    virtual bool IsAFormula() const { return false; }
    virtual bool IsAVariable() const { return false; }
    virtual bool IsAField() const { return false; }
    virtual bool IsAValue() const { return false; }
    virtual bool IsAControl(const tbTabulon&) const { return false; }
    /// True for a tbCellLinked.
    virtual bool IsLinked() const { return false; }
    virtual bool IsLocked() const { return false; }

    // Reading may compute, or ask the host. Without a value the answer is kValueEmpty, null or false.

    virtual ValueKind GetValueKind(tbTabulon& view, int32_t column, int32_t row);
    virtual std::unique_ptr<VValue> GetValueClone(tbTabulon& view, int32_t column, int32_t row);
    virtual bool GetValueReal(double& real, tbTabulon& view, int32_t column, int32_t row);
    virtual bool GetEditString(VString& text, tbTabulon& view, int32_t column, int32_t row);
    virtual void GetDisplayString(VString& text, tbTabulon& view, int32_t column, int32_t row, const tbStyle& style);
    virtual void ToVariable(wire::VariableBlock& variable, tbTabulon& view);

    /// The pixels that the content needs in its resolved style.
    virtual int32_t GetMinWidth(tbTabulon& view, VPainter* painter, const tbStyle& style, int32_t column, int32_t row);
    virtual int32_t GetMinHeight(tbTabulon& view, VPainter* painter, const tbStyle& style, int32_t column, int32_t row);
    virtual void DoPaintCell(tbTabulon&, const tbCellPaint&) {}

    /// Something that the cell reads has changed.
    virtual void SetDirty(tbTabulon& view, int32_t column, int32_t row, RecomputeStamp stamp);

    // The band from `first` to `last` has come or gone; `column` and `row` are where the cell is now. Only a cell that
    // `WatchesLines` is told.

    virtual void DelCols(tbTabulon& view, int32_t column, int32_t row, int32_t first, int32_t last);
    virtual void DelRows(tbTabulon& view, int32_t column, int32_t row, int32_t first, int32_t last);
    virtual void InsertCols(tbTabulon& view, int32_t column, int32_t row, int32_t first, int32_t last);
    virtual void InsertRows(tbTabulon& view, int32_t column, int32_t row, int32_t first, int32_t last);

protected:
    tbCellData() = default;
    explicit tbCellData(Kind kind)
        : fFlags(KindFlags(kind))
    {
    }
    /// The copy is of Kind::kOther unless its kind is given, as a value and a formula give theirs.
    tbCellData(const tbCellData& other);
    tbCellData(const tbCellData& other, Kind kind);

    static void WriteTagAndVersion(VStream* stream, OSType tag);
    /// Throws kNewerVersion.
    static void ReadVersion(VStream* stream);

    /// For a kind that keeps its value in the cell itself: which value lies there now, if any, and a byte of the
    /// kind's own about it. Both lie in room that would otherwise be padding, and a copy starts without a value.
    enum class Placed : uint8_t { kNone, kReal, kText, kShortText, kBoolean };
    Placed fPlaced = Placed::kNone;
    uint8_t fPlacedBits = 0;

private:
    int32_t GetMinSize(bool isWidth, tbTabulon& view, VPainter* painter, const tbStyle& style, int32_t column,
                       int32_t row);

    static constexpr uint8_t kDeletedBit = 1;
    static constexpr int kKindShift = 1;
    static constexpr uint8_t KindFlags(Kind kind)
    {
        return static_cast<uint8_t>(static_cast<uint8_t>(kind) << kKindShift);
    }
    /// Whether it is deleted, and its Kind. A whole byte, so that a new cell's fields are set in one store.
    uint8_t fFlags = 0;
    uint32_t fUpdateStamp = 0;
    tbStyleObject* fStyle = nullptr;
};
