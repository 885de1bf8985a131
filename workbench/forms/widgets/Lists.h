// The widgets that scroll through rows, of which one may be selected. Rows count from 1.
#pragma once

#include "platform/theme/ThemeScrollBar.h"
#include "workbench/forms/widgets/Widget.h"

#include <set>

namespace workbench {

class RowList : public Widget {
public:
    using Widget::Widget;

    void Place(const platform::Rect&) override;
    bool WantsHeight() const override { return true; }
    void Paint() override;

    Focusing GetFocusing() const override { return Focusing::kEditor; }
    void Press(const platform::EventRecord&, bool twice) override;
    void Wheel(const platform::EventRecord&) override;
    bool Key(const platform::EventRecord&) override;
    bool Choose(const std::string& name, int32_t item, bool twice) override;

protected:
    virtual int32_t CountRows() const { return fVariable.Count(); }
    /// Between rows and the elements of the array; 0 for none.
    virtual int32_t ItemOfRow(int32_t row) const { return row >= 1 && row <= CountRows() ? row : 0; }
    virtual int32_t RowOfItem(int32_t item) const { return ItemOfRow(item); }
    virtual std::string TextOf(int32_t item) const { return fVariable.Item(item); }
    virtual void PaintRow(int32_t item, const platform::Rect& row, const platform::RGBColor& color) = 0;
    virtual int32_t GetHeaderHeight() const { return 0; }
    virtual void PaintHeader(const platform::Rect&) {}
    /// The object that a click at this point is reported for.
    virtual const std::string& NameAt(platform::Point) const { return fNode.name; }

    Size MeasureContent() const override;
    /// Where the rows are, without the header and the scroll bar.
    platform::Rect GetBody() const;
    int32_t RowAt(platform::Point) const;
    void RevealSelection();
    void Select(const std::string& name, int32_t item);

private:
    int32_t CountShownRows() const;
    int32_t GetMostScroll() const;
    int32_t GetScroll() const { return std::min(fScroll, GetMostScroll()); }
    void ScrollTo(int32_t scroll);
    platform::Rect GetBar() const;
    platform::ThemeTrackDrawInfo GetTrack() const;
    platform::ControlPart BarPartAt(platform::Point) const;
    void TrackBar(platform::Point start);
    int32_t NextRowBeginningWith(char16_t letter, int32_t row) const;

    int32_t fScroll = 0; ///< Rows above the top.
};

/// One array, or several side by side that share their current element.
class ArrayList final : public RowList {
public:
    explicit ArrayList(const Origin&);
    ~ArrayList() override;

    bool HasName(std::string_view name) const override;

private:
    void PaintRow(int32_t item, const platform::Rect& row, const platform::RGBColor& color) override;
    int32_t GetHeaderHeight() const override;
    void PaintHeader(const platform::Rect&) override;
    const std::string& NameAt(platform::Point) const override;
    void ShareCurrent(int32_t item);
    /// The part of a row that a column has.
    platform::Rect GetCell(size_t column, const platform::Rect& row) const;

    std::vector<FormVariable*> fColumns;
};

/// Tables that open to show their fields.
class FieldTree final : public RowList {
public:
    explicit FieldTree(const Origin&);

    void Press(const platform::EventRecord&, bool twice) override;
    bool Key(const platform::EventRecord&) override;

private:
    int32_t CountRows() const override { return int32_t(fRows.size()); }
    int32_t ItemOfRow(int32_t row) const override { return row >= 1 && row <= CountRows() ? fRows[row - 1] : 0; }
    int32_t RowOfItem(int32_t item) const override;
    std::string TextOf(int32_t item) const override;
    void PaintRow(int32_t item, const platform::Rect& row, const platform::RGBColor& color) override;

    wire::FieldRef FieldOf(int32_t item) const;
    bool IsTable(int32_t item) const { return FieldOf(item).table != 0 && FieldOf(item).field == 0; }
    void SetOpen(int16_t table, bool open);
    void FollowVariable();

    std::set<int16_t> fOpenTables;
    std::vector<int32_t> fRows; ///< The element of each.
};

} // namespace workbench
