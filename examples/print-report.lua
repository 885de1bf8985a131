-- Prints a report of a shop's deliveries to a PDF file, with no dialog and no display:
--   zivu run examples/print-report.lua OUT.pdf
--
-- The title row and the column titles repeat on every page, a manual break starts each quarter on a page of its own,
-- and every page says which it is of how many.

local output = assert(arg[1], "usage: print-report.lua OUT.pdf")
local bold, evenBack, oddBack, format = 22, 11, 12, 7
local cents = 14
local pageBreakBeforeRow = 212
local bottomEdge, everyEdge, thin = 8, 63, 1
local ink, wash = 0x6E3F1C, 0xF6E9DF                  -- 0x00BBGGRR

local area = zivu.NewOffscreenArea()
zivu.SetTitle(area, "Deliveries")

local titles = { "Week", "Customer", "Boxes", "Price", "Amount" }
for column, title in ipairs(titles) do zivu.SetCellString(area, column, 1, title) end
zivu.SetRangeProperty(area, 1, 1, 5, 1, bold, 1)
zivu.SetRangeProperty(area, 1, 1, 5, 1, evenBack, wash)
zivu.SetRangeProperty(area, 1, 1, 5, 1, oddBack, wash)
zivu.SetBordersStyle(area, everyEdge, 0, ink)
zivu.SetBordersStyle(area, bottomEdge, thin, ink)
zivu.SetRangeBorder(area, 1, 1, 5, 1)
zivu.SetColumnsWidth(area, 1, 1, 60)
zivu.SetColumnsWidth(area, 2, 2, 160)
zivu.SetColumnsWidth(area, 3, 5, 90)

local customers = { "Harbour Bakery", "Mill Street Café", "North Gate Deli", "The Corner Shop" }
local row = 1
for week = 1, 52 do
    row = row + 1
    if week % 13 == 1 and week > 1 then                 -- a new quarter starts a page
        zivu.GoToCell(area, 1, row)
        zivu.ExecuteCommand(area, pageBreakBeforeRow)
    end
    zivu.SetCellReal(area, 1, row, week)
    zivu.SetCellString(area, 2, row, customers[week % #customers + 1])
    zivu.SetCellReal(area, 3, row, 10 + (week * 7) % 23)
    zivu.SetCellReal(area, 4, row, 4.5 + (week % 3) * 0.25)
    zivu.SetCellFormula(area, 5, row, ("=C%d*D%d"):format(row, row))
end
zivu.SetRangeProperty(area, 4, 2, 5, row + 1, format, cents)
zivu.SetCellString(area, 2, row + 1, "Total")
zivu.SetCellFormula(area, 5, row + 1, ("=SUM(E2:E%d)"):format(row))
zivu.SetRangeProperty(area, 1, row + 1, 5, row + 1, bold, 1)

zivu.SetPrintHeader(area, 1, "#F")
zivu.SetPrintHeader(area, 3, "#d")
zivu.SetPrintHeader(area, 5, "Page #p of #P")
zivu.SetPrintProperty(area, 6, 1, "")                -- the column titles repeat
zivu.SetPrintProperty(area, 7, 1, "")
zivu.SetPrintProperty(area, 24, 6, qx.path(output))  -- to this file
zivu.SetPrintProperty(area, 27, 0, "Deliveries")
zivu.Print(area)
print(("The report of %d weeks is in %s"):format(52, output))
