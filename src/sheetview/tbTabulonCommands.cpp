// The view's commands and the options stored for new areas: so far the Repeat command and the search for a free cell.

#include "core/strings/VString.h"
#include "model/cells/tbCellData.h"
#include "model/tbTabulon.h"
#include "system/resources/VResourceFile.h"

namespace {

constexpr int32_t kRepeatCommand = 122;
/// Items of kSheetMessages: "Repeat " before the command's name, and the name of Repeat when there is nothing to
/// repeat.
constexpr int16_t kRepeatPrefix = 36;
constexpr int16_t kNothingToRepeat = 37;

/// A walk over every cell of the sheet, row by row or column by column, that wraps at the edges and at the end.
class WrappingWalk {
public:
    WrappingWalk(TBDirection direction, int32_t columns, int32_t rows)
        : fDirection(direction)
        , fColumns(columns)
        , fRows(rows)
    {
    }

    void Step(int32_t& column, int32_t& row) const
    {
        switch (fDirection) {
        case TBDirection::kRight: return Forward(column, row, fColumns, fRows);
        case TBDirection::kDown: return Forward(row, column, fRows, fColumns);
        case TBDirection::kLeft: return Backward(column, row, fColumns, fRows);
        case TBDirection::kUp: return Backward(row, column, fRows, fColumns);
        }
    }

private:
    static void Forward(int32_t& along, int32_t& across, int32_t alongCount, int32_t acrossCount)
    {
        if (++along <= alongCount)
            return;
        along = 1;
        if (++across > acrossCount)
            across = 1;
    }

    static void Backward(int32_t& along, int32_t& across, int32_t alongCount, int32_t acrossCount)
    {
        if (--along >= 1)
            return;
        along = alongCount;
        if (--across < 1)
            across = acrossCount;
    }

    TBDirection fDirection;
    int32_t fColumns;
    int32_t fRows;
};

} // namespace

void tbTabulon::GetNextFreeCell(TBDirection direction, int32_t& column, int32_t& row)
{
    const int32_t columns = GetCellColCount();
    const int32_t rows = GetCellRowCount();
    const auto isFree = [this](int32_t c, int32_t r) {
        if (IsLinkedRangeCell(c, r))
            return false;
        const tbCellData* data = GetCellData(c, r);
        return !data || (data->IsEmpty() && !data->IsAControl(*this));
    };
    column = row = 0;
    if (columns < 1 || rows < 1)
        return;

    int32_t startColumn = 0;
    int32_t startRow = 0;
    GetCurrentCell(startColumn, startRow);
    if (startColumn < 1 || startRow < 1 || startColumn > columns || startRow > rows) {
        startColumn = startRow = 1;
        if (isFree(1, 1)) {
            column = row = 1;
            return;
        }
    }

    const WrappingWalk walk(direction, columns, rows);
    int32_t c = startColumn;
    int32_t r = startRow;
    for (walk.Step(c, r); c != startColumn || r != startRow; walk.Step(c, r)) {
        if (isFree(c, r)) {
            column = c;
            row = r;
            return;
        }
    }
}

void tbTabulon::SetRepeatCommand(int32_t command, std::unique_ptr<VObject> argument)
{
    if (!IsTabulon())
        return;
    fRepeatCommand = command;
    fRepeatArgument = std::move(argument);

    VText name;
    gResFile->GetString(name, kSheetMessages, command != 0 ? kRepeatPrefix : kNothingToRepeat);
    if (command != 0) {
        VText commandName;
        GetCommandName(commandName, command);
        name += commandName;
    }
    SetCommandName(kRepeatCommand, name, RedrawMode::kLater);
    SetCommandEnabled(kRepeatCommand, command != 0, RedrawMode::kLater);
}
