// A column of the linked range: it shows data of the host, one element to a row. Its rows count from 1 at the
// range's first row. The grid keeps no cells there: the view asks the column for each row's value, text, width and
// painting, and hands edits to it. The column belongs to the header of its grid column.
#pragma once

#include "core/values/VValue.h"
#include "host/engine/HostTypes.h"
#include "model/LanguageError.h"
#include "model/linked/tbLinkedData.h"
#include "platform/memory/Handles.h"

#include <memory>

class VArrayReal;
class VPainter;
class VSplittedPane;
class VStream;
class tbColHeader;
class tbRowBlock;
class tbStyle;
struct tbCellPaint;

/// One element of a host array: its type, its count and its storage, which stays its owner's.
struct tbArrayElements {
    TypeKind type = TypeKind::kUnknown;
    int32_t count = 0;
    platform::Handle data = nullptr;

    bool IsEmpty() const { return type == TypeKind::kUnknown; }
    /// The elements as a host array block, for the bounds-checked element accessors.
    VariableBlock AsVariable() const;
};

class tbLinkedColumn : public VObject, public tbLinkedData {
public:
    /// A column that goes leaves its range's list and the host's notifiers.
    ~tbLinkedColumn() override;

    static constexpr OSType kFieldTag = FourCC("DYNF");
    static constexpr OSType kArrayTag = FourCC("DYNA");
    static constexpr OSType kCallBackTag = FourCC("DYNK");

    /// Reads one column record after its tag; throws kDamagedDocument for an unknown tag.
    static std::unique_ptr<tbLinkedColumn> FromStream(OSType tag, VStream* stream);

    virtual void SetColumn(int32_t column) { fColumn = column; }
    int32_t GetColumn() const { return fColumn; }
    bool GetTimeFlag() const { return fTimeFlag; }

    /// False when the document's area may not reach what the column shows.
    virtual bool IsAllowed() const { return true; }
    virtual bool IsArray() const { return false; }
    virtual bool IsField() const { return false; }
    virtual bool IsCallBack() const { return false; }
    /// Of an array column; the name has no prefix.
    virtual const VString& GetVarName() const;
    virtual EngineVarRange GetVarRange() const { return EngineVarRange::kProcess; }
    /// Of a field column.
    virtual int16_t GetTable() const { return 0; }
    virtual int16_t GetField() const { return 0; }

    /// A new value, the caller's; an empty one where the row has none.
    virtual std::unique_ptr<VValue> GetRowValue(tbTabulon& view, int32_t row, tbLinkedRange& range) = 0;
    virtual bool GetRowReal(double& real, tbTabulon& view, int32_t row, tbLinkedRange& range) = 0;
    /// Leaves the text as it is where the row has no value.
    virtual void GetRowDisplayString(VString& text, tbTabulon& view, tbLinkedRange& range, VSplittedPane* pane,
                                     int32_t row, const tbStyle& style) = 0;
    virtual bool IsLocked(const tbTabulon&, int32_t /*row*/, tbLinkedRange&) { return false; }
    /// Why an entry of the value into the row would be refused, before anything is written; kNone when it would not.
    /// The base refuses a value that the column's type can't hold.
    virtual TBLanguageErrorKind CheckRowValue(const VValue* value, int32_t row, tbLinkedRange& range);
    /// Null stands for an empty value. A kind that writes takes the value; the others drop it.
    virtual void SetRowValue(std::unique_ptr<VValue> value, int32_t row, tbLinkedRange& range);
    virtual void DoPaintCell(tbTabulon& view, tbLinkedRange& range, int32_t row, const tbCellPaint& paint) = 0;
    virtual int32_t GetRowMinWidth(tbTabulon& view, tbLinkedRange& range, VSplittedPane* pane, tbColHeader& header,
                                   int32_t row, VPainter* painter, const tbStyle& style) = 0;
    /// The column's own number of rows; 0 for one that follows the master table.
    virtual int32_t GetRowCount() { return 0; }
    /// The range gives the column its place in the request or among the computed columns.
    virtual void DoAddColumn(tbLinkedRange&) {}
    /// Appends the column's entry for linked rows `first` on to the computed block.
    virtual void Compute(tbTabulon&, tbRowBlock&, int32_t /*first*/, int32_t /*count*/) {}

    // Over the rows from `first` to `last`; false when the column holds no numbers. GetReals appends.

    virtual bool GetReals(tbTabulon& view, VArrayReal& reals, int32_t first, int32_t last) = 0;
    virtual bool GetSum(tbTabulon& view, double& sum, int32_t first, int32_t last) = 0;
    virtual bool GetMin(tbTabulon& view, double& minimum, int32_t first, int32_t last) = 0;
    virtual bool GetMax(tbTabulon& view, double& maximum, int32_t first, int32_t last) = 0;

    virtual void ToStream(VStream* stream) const = 0;
    /// The host's type of the data, and the value kind of its elements.
    virtual TypeKind GetTypeKind() = 0;
    virtual ValueKind GetElemValueKind();
    virtual bool CanBeSorted(bool indexedOnly);
    /// False while the host can't give the rows.
    virtual bool CanBeUpdated() { return true; }
    /// A copy with the same binding, which gets its place in a range at the next update.
    virtual std::unique_ptr<tbLinkedColumn> Clone() const = 0;
    /// The host's name of the data.
    virtual void GetRefString(VString& text) const = 0;

    LinkedDataKind GetDataKind() const override { return LinkedDataKind::kColumn; }
    void DoEngineNotify(tbTabulon&, tbLinkedRange*) override {}
    void StartNotifying(ISheetArea*, wire::NotifierCallback) override {}
    void StopNotifying(ISheetArea*) override {}

protected:
    explicit tbLinkedColumn(int32_t column)
        : fColumn(column)
    {
    }
    /// A copy belongs to no range and listens to nothing.
    tbLinkedColumn(const tbLinkedColumn& other)
        : VObject(other)
        , tbLinkedData(other)
        , fTimeFlag(other.fTimeFlag)
        , fColumn(other.fColumn)
    {
    }

    /// Reads the version word, and throws kNewerVersion for one above 1.
    static void ReadVersion(VStream* stream);
    void WriteTagAndVersion(VStream* stream, OSType tag) const;

    /// The document whose range lists the column; null while none does.
    const tbTabulon* GetView() const;
    /// Notifiers of field and array columns: the area's list and the host's registry.
    void ListenTo(ISheetArea* area);
    void StopListening(ISheetArea* area);
    /// The common reaction to a change: the rows are read again, and the formulas that read the column follow.
    void TakeChange(tbTabulon& view, tbLinkedRange* range);

    // Element `index` of the elements: read, shown, measured, painted and summed.

    /// An empty value outside the elements. Integers are read as reals, as formulas expect.
    static std::unique_ptr<VValue> _GetRowValue(const tbArrayElements& elements, int32_t index);
    /// The value that the element shows: integers of a time column are times.
    std::unique_ptr<VValue> _GetShownValue(const tbArrayElements& elements, int32_t index) const;
    void _GetRowDisplayString(VString& text, tbTabulon& view, const tbArrayElements& elements, int32_t index,
                              const tbStyle& style) const;
    int32_t _GetRowMinWidth(tbTabulon& view, const tbArrayElements& elements, int32_t index, VPainter* painter,
                            const tbStyle& style) const;
    void _DoPaintValue(tbTabulon& view, const tbArrayElements& elements, int32_t index, const tbCellPaint& paint) const;
    /// The reference, the host's brackets and the row.
    void _DoPaintRef(tbTabulon& view, int32_t row, const tbCellPaint& paint) const;

    /// False unless 1 <= first <= last <= count and the elements are numbers.
    static bool _GetArrayMin(double& result, const tbArrayElements& elements, int32_t first, int32_t last);
    static bool _GetArrayMax(double& result, const tbArrayElements& elements, int32_t first, int32_t last);
    static bool _GetArraySum(double& result, const tbArrayElements& elements, int32_t first, int32_t last);
    static bool _GetArrayReals(VArrayReal& reals, const tbArrayElements& elements, int32_t first, int32_t last);
    /// Element `index` of numbers as a real.
    static bool _GetArrayReal(double& real, const tbArrayElements& elements, int32_t index);

    bool fTimeFlag = false;

private:
    friend class tbLinkedRange;

    int32_t fColumn;
    tbLinkedRange* fRange = nullptr;  ///< The range that lists it.
    ISheetArea* fListening = nullptr; ///< The area whose notifier it has.
};
