-- Orders kept in SQLite, shown live in a sheet:  zivu run --db orders.db examples/orders.lua
--
-- Columns A to C show the table's fields, column D a host method's result for each order, and a check box in F2
-- says whether unpaid orders are shown. A change of the table shows in the sheet, and the sums follow.
qx.sql[[CREATE TABLE IF NOT EXISTS Orders (Customer VARCHAR(30), Total REAL, Paid BOOLEAN)]]
if #qx.sql("SELECT rowid FROM Orders") == 0 then
    qx.sql[[INSERT INTO Orders VALUES ('Ada', 120, 1), ('Bo', 75.5, 0), ('Cyril', 310, 1), ('Dana', 42, 0)]]
end
local orders = qx.table("Orders")
qx.select("Orders")

-- The tax on each order, computed by the host for a whole block of rows at once.
qx.method("Tax", function(area, column, kind, array, first, count)
    local totals = qx.sql("SELECT Total FROM Orders ORDER BY rowid LIMIT ? OFFSET ?", count, first - 1)
    local taxes = {}
    for i = 1, count do taxes[i] = (totals[i] and totals[i].Total or 0) * 0.2 end
    qx.set(array, taxes)
end)

-- Shows all orders, or the unpaid ones only.
qx.set("UnpaidOnly", false)
qx.method("Filter", function()
    if qx.get("UnpaidOnly") then
        qx.select("Orders", qx.sql("SELECT rowid FROM Orders WHERE NOT Paid"))
    else
        qx.select("Orders")
    end
end)

local area = zivu.NewOffscreenArea()
zivu.InsertLinkedFieldColumns(area, 1, 2, orders, {orders, orders, orders, 0}, {1, 2, 3, 1}, {"", "", "", "Tax"})
zivu.SetCellString(area, 1, 1, "Customer")
zivu.SetCellString(area, 2, 1, "Total")
zivu.SetCellString(area, 3, 1, "Paid")
zivu.SetCellString(area, 4, 1, "Tax")
zivu.SetCellControl(area, 6, 2, 3, "UnpaidOnly", "Filter", "Unpaid only")
zivu.SetCellString(area, 6, 4, "Sum of totals")
zivu.SetCellFormula(area, 7, 4, "=SUM(B2:B5)")
print(zivu.GetCellReal(area, 7, 4))                   --> 547.5
print(zivu.GetCellReal(area, 4, 3))                   --> 15.1

-- The host changes an order behind the sheet's back; the sheet hears of it at the next event.
qx.record("Orders", 2)
qx.setfield("[Orders]Total", 80)
qx.save("Orders")
qx.wait(1)
print(zivu.GetCellReal(area, 7, 4))                   --> 552.0
