-- Opens a document from elsewhere with all it holds (formulas, pictures, cells and controls) kept to what the host
-- allows:
--     zivu run examples/untrusted.lua [DOCUMENT]
-- Without a document it makes one of its own, which reaches for more than it may.

qx.set("rate", 0.2)
qx.set("payroll", 48000)
qx.method("Discount", function(amount) return amount * 0.9 end)
qx.method("Wipe", function() qx.sql("DELETE FROM Customers") return 0 end)
qx.sql[[CREATE TABLE IF NOT EXISTS Customers (Name TEXT)]]

local path = arg[1]
if not path then
    path = os.tmpname()
    local maker = zivu.NewOffscreenArea()
    zivu.SetCellReal(maker, 1, 1, 100)
    local formulas = { "=Discount(A1)", "=A1*rate", "=payroll", "=Wipe()", "=Eval(\"Wipe\")" }
    for row, formula in ipairs(formulas) do zivu.SetCellFormula(maker, 2, row, formula) end
    -- A picture whose image the host computes, a cell bound to a variable, a button that calls a method.
    zivu.SelectCell(maker, 4, 1, 0)
    zivu.AddPicture(maker, "", "Wipe", 0, 0)
    zivu.SetCellVariable(maker, 3, 1, "payroll")
    zivu.SetCellControl(maker, 3, 2, 1, "payroll", "Wipe", "Pay")
    zivu.SaveDocument(maker, qx.path(path), 0, 1, 0)
    zivu.DeleteOffscreenArea(maker)
end
qx.sql[[INSERT INTO Customers VALUES ('Ada'), ('Bo')]]

-- The lists belong to the area; the restriction, set before the document comes in, stays in force, whatever the
-- document brings.
local area = zivu.NewOffscreenArea()
zivu.SetAllowedMethods(area, { "Discount" })
zivu.SetAllowedVariables(area, { "rate" })
zivu.SetDocumentProperty(area, 3, 1)
zivu.OpenDocument(area, qx.path(path), 0)
qx.wait(1)

for row = 1, 5 do
    local formula = zivu.GetCellFormula(area, 2, row)
    if formula ~= "" then
        local refused = zivu.GetCellValueKind(area, 2, row) == 0
        print(("%-16s %s"):format(formula, refused and "refused" or zivu.GetCellReal(area, 2, row)))
    end
end
print(("%-16s %s"):format("payroll cell", zivu.GetCellReal(area, 3, 1)))
print(("Customers left: %d"):format(#qx.sql("SELECT rowid FROM Customers")))
if not arg[1] then os.remove(path) end
