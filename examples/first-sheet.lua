-- A sheet without a window, exported as HTML:  zivu run examples/first-sheet.lua OUT.html
local area = zivu.NewOffscreenArea()
zivu.SetCellReal(area, 1, 1, 21)
zivu.SetCellFormula(area, 1, 2, "=A1*2")
print(zivu.GetCellReal(area, 1, 2))                   --> 42.0
zivu.SelectRange(area, 2, 3, 4, 5, 0)
local column, row = zivu.GetActiveCell(area)          --> 2, 3
print(column, row)
zivu.ExportDocument(area, qx.path(arg[1]), 1, 3)      -- HTML
