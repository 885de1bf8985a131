// The widgets that place others.
#pragma once

#include "workbench/forms/widgets/Widget.h"

namespace workbench {

/// Rows whose cells line up in columns; the last cell of a short row spans the rest. A row alone is a grid too.
class Grid final : public Widget {
public:
    explicit Grid(const Origin&);

    void Place(const platform::Rect&) override;
    bool FillsWidth() const override { return true; }
    bool FillsHeight() const override { return true; }
    bool Holds(platform::Point) const override { return false; }

private:
    struct Cell {
        Widget* widget;
        size_t row;
        size_t column;
        size_t span;
    };

    /// The columns, or the rows.
    struct Tracks {
        int32_t Length(size_t first, size_t count) const;
        int32_t Length() const { return Length(0, sizes.size()); }
        int32_t Start(size_t index) const { return index == 0 ? 0 : Length(0, index) + gap; }
        /// Lengthens those that stretch, or else the last one, until the run is that long.
        void Extend(size_t first, size_t count, int32_t length);

        std::vector<int32_t> sizes;
        std::vector<bool> stretch;
        int32_t gap;
    };

    void AddRow(const FormNode& row);
    Tracks MeasureColumns() const;
    Tracks MeasureRows() const;
    Size MeasureContent() const override;
    bool IsColumnOfButtons() const;

    std::vector<Cell> fCells;
    size_t fRows = 0;
    size_t fColumns = 0;
};

/// Its children share one place: as the pages of the form, or hidden in turn by the dialog.
class Stack : public Widget {
public:
    explicit Stack(const Origin&);

    void Place(const platform::Rect&) override;
    bool FillsWidth() const override { return true; }
    bool FillsHeight() const override { return true; }
    bool Holds(platform::Point) const override { return false; }

protected:
    struct Margins {
        int32_t top = 0;
        int32_t sides = 0;
        int32_t bottom = 0;
    };

    virtual Margins GetMargins() const { return {}; }
    Size MeasureContent() const override;
};

class Group final : public Stack {
public:
    using Stack::Stack;

    void Paint() override;

private:
    Margins GetMargins() const override;
    Size MeasureContent() const override;
};

/// A row of tabs over the pages. Its current element and the form's page follow each other.
class Tabs final : public Stack {
public:
    explicit Tabs(const Origin&);

    void Paint() override;
    Focusing GetFocusing() const override { return Focusing::kByKeyboard; }
    bool Holds(platform::Point) const override;
    void Press(const platform::EventRecord&, bool twice) override;
    bool Key(const platform::EventRecord&) override;
    void PageChanged() override { fVariable.value = int32_t(fForm.GetPage()); }
    bool Choose(const std::string& name, int32_t item, bool twice) override;

private:
    Margins GetMargins() const override;
    Size MeasureContent() const override;
    platform::Rect GetBar() const;
    platform::Rect GetTab(int32_t item) const;
};

} // namespace workbench
