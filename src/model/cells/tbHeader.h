// The header cells: what the document knows of a whole row or column beyond its size.
#pragma once

#include "gridview/cells/VCell.h"

#include <memory>

class tbLinkedColumn;
class tbTabulon;
class VPainter;
class VString;

class tbHeader : public VCell {
public:
    tbHeader();
    ~tbHeader() override;

    /// Null while the header shows its number or letters.
    const VString* GetHeaderTitle() const { return fTitle.get(); }
    void SetHeaderTitle(std::unique_ptr<VString> title);
    /// Keeps a copy.
    void SetHeaderTitle(const VString& title);
    std::unique_ptr<VString> ForgetHeaderTitle();

    /// A manual page break comes before this row or column.
    bool IsPageBreak() const { return fPageBreak; }
    void SetPageBreak(bool pageBreak) { fPageBreak = pageBreak; }
    void TogglePageBreak() { fPageBreak = !fPageBreak; }

    bool CanBeDeleted() const override;

private:
    bool fPageBreak = false;
    std::unique_ptr<VString> fTitle;
};

class tbColHeader final : public tbHeader {
public:
    tbColHeader();
    ~tbColHeader() override;

    tbLinkedColumn* GetLinkedColumn() const { return fLinkedColumn.get(); }
    /// Destroys the column that was attached.
    void SetLinkedColumn(std::unique_ptr<tbLinkedColumn> column);
    std::unique_ptr<tbLinkedColumn> ForgetLinkedColumn();

    /// A click on the header sorts by this column.
    bool IsAutoSort() const { return fAutoSort; }
    void SetAutoSort(bool autoSort) { fAutoSort = autoSort; }

    /// The pixels that the title and the first rows of the linked column need.
    int32_t GetMinWidth(tbTabulon& view, VPainter* painter, int32_t column);
    bool CanBeDeleted() const override;

private:
    std::unique_ptr<tbLinkedColumn> fLinkedColumn;
    bool fAutoSort = false;
};

/// Frees a header that is back at its defaults, and then its row's or column's record if that may go too.
void DropUnusedRowHeader(tbTabulon& view, int32_t row);
void DropUnusedColHeader(tbTabulon& view, int32_t column);
