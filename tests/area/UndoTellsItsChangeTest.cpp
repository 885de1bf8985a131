// An undo action that a failed command can't replay tells whether the document still holds what it would lay: made
// before its change, it says so until the change comes, and not after, so that a command that failed before its change
// began says that memory ran out, and one that failed after it says that the area is not as it was.
#include "core/values/VScalars.h"
#include "model/cells/tbHeader.h"
#include "model/pictures/tbPictureList.h"
#include "model/styles/tbCustomFormatList.h"
#include "model/styles/tbFontNameList.h"
#include "model/styles/tbInputFilterList.h"
#include "model/styles/tbRangeStyleList.h"
#include "model/styles/tbStyle.h"
#include "model/styles/tbStyleSheetList.h"
#include "model/tbTabulon.h"
#include "model/undo/CellUndo.h"
#include "model/undo/FormatUndo.h"
#include "model/undo/LineUndo.h"
#include "model/undo/tbUndoMgr.h"
#include "tests/support/area/AreaTest.h"

#include <functional>
#include <memory>
#include <string>

namespace {

class UndoTellsItsChange : public AreaTest {
protected:
    UndoTellsItsChange()
    {
        Run(R"lua(
            area = zivu.NewOffscreenArea()
            qx.set("<>rate", 4)
            for row = 1, 6 do zivu.SetCellReal(area, 1, row, row) end
            zivu.SetCellVariable(area, 2, 2, "<>rate")
            zivu.SetRowsHeight(area, 3, 3, 30)
            zivu.AddPicture(area, zivu.CreatePicture(area, 1, 1, 1, 2, 0), "", 0, 0)
            document = zivu.AreaToBlob(area)
        )lua");
    }

    tbTabulon& Sheet() { return *AreaOf("area").GetTabulon(); }
};

struct Case {
    const char* what;
    std::function<std::unique_ptr<tbUndo>(tbTabulon&)> record;
    std::function<void(tbTabulon&)> change;
};

TEST_F(UndoTellsItsChange, UntilItsChangeComes)
{
    const Case cases[] = {
        {"inserted rows", [](tbTabulon& s) { return std::make_unique<tbUndoInsertRows>(s, 2, 3); },
         [](tbTabulon& s) { s.InsertRows(2, 3, true); }},
        {"deleted columns", [](tbTabulon& s) { return std::make_unique<tbUndoDeleteColumns>(s, 4, 2); },
         [](tbTabulon& s) { s.DelCols(4, 2, true, true); }},
        {"a deleted row's size", [](tbTabulon& s) { return std::make_unique<tbUndoDeleteRow>(s, 3); },
         [](tbTabulon& s) { s.SetRowHeight(kNoSize, 3, RedrawMode::kNone); }},
        {"a page break", [](tbTabulon& s) { return std::make_unique<tbUndoRowPageBreak>(s, 5); },
         [](tbTabulon& s) { s.AddRowHeader(5).TogglePageBreak(); }},
        {"a picture's anchor", [](tbTabulon& s) { return std::make_unique<tbUndoPictureAnchors>(s); },
         [](tbTabulon& s) {
             tbPicture& picture = *s.GetPictureList().GetNth(1);
             picture.SetCellRow(picture.GetCellRow() + 4);
         }},
        {"the style sheets", [](tbTabulon& s) { return std::make_unique<tbUndoStyleSheet>(s); },
         [](tbTabulon& s) {
             tbTabulon::Formatting formatting = s.CopyFormatting(false);
             formatting.defaultStyle->SetWordWrap(!s.GetDefaultStyle().GetWordWrap());
             s.ExchangeFormatting(formatting);
         }},
        {"a value written to the host",
         [](tbTabulon& s) {
             return std::make_unique<tbUndoCellValue>(s, 2, 2, false, tbUndoCellValue::Change::kWriteThrough);
         },
         [](tbTabulon& s) { ASSERT_TRUE(s.SetCellValue(2, 2, std::make_unique<VReal>(9.0), false)); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Run("zivu.BlobToArea(area, document)");
        tbTabulon& sheet = Sheet();
        const StIgnoreUndo quiet(sheet);
        const std::unique_ptr<tbUndo> record = test.record(sheet);
        EXPECT_TRUE(record->WouldChangeNothing(sheet)) << "before the change";
        test.change(sheet);
        EXPECT_FALSE(record->WouldChangeNothing(sheet)) << "after the change";
        // An action that exchanges lays the change again at its next replay; the others are then done.
        record->DoUndo(sheet);
        EXPECT_NE(record->WouldChangeNothing(sheet), dynamic_cast<tbUndoSwap*>(record.get()) != nullptr) << "undone";
    }
}

// A move of empty cells in a sheet without formulas leaves nothing to move back; one that carries a cell, or that a
// formula follows, does.
TEST_F(UndoTellsItsChange, AMoveOfNothingLeavesNothingToMoveBack)
{
    tbTabulon& sheet = Sheet();
    const StIgnoreUndo quiet(sheet);
    const tbRange from(8, 1, 8, 3);
    const tbRange to(9, 1, 9, 3);
    tbUndoMoveCellsData move(sheet, from, to, TBCellMoveMode::kMove);
    sheet.MoveArea(from, to, TBCellMoveMode::kMove);
    EXPECT_TRUE(move.WouldChangeNothing(sheet));
    Run("zivu.SetCellFormula(area, 12, 1, '=I2')");
    EXPECT_FALSE(move.WouldChangeNothing(sheet));
}

} // namespace
