-- Builds a year's budget and hands it to you. Without a display it saves a picture of the window instead.
--   zivu run examples/showcase.lua [PICTURE.png]

local property = {
    format = 7, evenBack = 11, oddBack = 12, evenText = 13, oddText = 14, evenNegative = 17, oddNegative = 18,
    size = 20, bold = 22, italic = 23, horizontal = 29, vertical = 30,
}
local thousands, dollars, percent, cents = 6, 13, 8, 14
local left, centre, right = 1, 2, 3
local topEdge, bottomEdge, everyEdge = 2, 8, 63
local thin, double = 1, 7

--- Colours are 0x00BBGGRR.
local function rgb(red, green, blue) return red | green << 8 | blue << 16 end
local ink, grey, white, red = rgb(28, 63, 110), rgb(105, 112, 122), rgb(255, 255, 255), rgb(190, 45, 45)
local stripe, wash, note = rgb(244, 247, 251), rgb(223, 233, 246), rgb(255, 248, 222)

local area = qx.window { title = "Harbour Bakery" }

-- A build without the style commands still shows the figures, plainly.
local styled = pcall(zivu.SetRangeProperty, area, 1, 1, 1, 1, property.bold, 0)

--- Without formats a formula shows all its digits, so then it is rounded instead.
local function rounded(formula, digits)
    return styled and formula or ("=Round(%s;%d)"):format(formula:sub(2), digits)
end

local function style(l, t, r, b, settings)
    if not styled then return end
    for name, value in pairs(settings) do
        local numbers = ({
            back = { property.evenBack, property.oddBack },
            text = { property.evenText, property.oddText },
            negative = { property.evenNegative, property.oddNegative },
        })[name] or { property[name] }
        for _, number in ipairs(numbers) do zivu.SetRangeProperty(area, l, t, r, b, number, value) end
    end
end

local function rule(l, r, row, edge, line)
    zivu.SetBordersStyle(area, everyEdge, 0, ink)
    zivu.SetBordersStyle(area, edge, line, ink)
    zivu.SetRangeBorder(area, l, row, r, row)
end

local function put(column, row, value)
    if type(value) == "number" then
        zivu.SetCellReal(area, column, row, value)
    elseif value:sub(1, 1) == "=" then
        zivu.SetCellFormula(area, column, row, value)
    else
        zivu.SetCellString(area, column, row, value)
    end
end

local function line(row, values, firstColumn)
    for i, value in ipairs(values) do put((firstColumn or 2) + i - 1, row, value) end
end

--- A row whose five amounts follow one formula, in which "@" stands for the column.
local function across(row, label, formula)
    put(2, row, label)
    for column = 3, 7 do put(column, row, (formula:gsub("@", string.char(64 + column)))) end
end

--- Rows of amounts by quarter, and their total.
local function section(row, title, items)
    put(2, row, title)
    style(2, row, 8, row, { bold = 1, text = ink })
    local first, total = row + 1, row + #items + 1
    for i, item in ipairs(items) do
        local r = row + i
        line(r, item)
        line(r, { ("=Sum(C%d:F%d)"):format(r, r), rounded(("=G%d/G$%d"):format(r, total), 3) }, 7)
    end
    across(total, "Total " .. title:lower(), ("=Sum(@%d:@%d)"):format(first, total - 1))
    style(2, first, 8, total - 1, { oddBack = stripe })
    style(3, first, 7, total, { format = thousands })
    style(8, first, 8, total, { format = percent, text = grey })
    style(2, total, 8, total, { bold = 1 })
    rule(2, 8, total, topEdge, thin)
end

for column, width in ipairs { 24, 210, 100, 100, 100, 100, 110, 80, 36, 170, 110 } do
    zivu.SetColumnsWidth(area, column, column, width)
end

put(2, 2, "Harbour Bakery: the year ahead")
style(2, 2, 2, 2, { size = 22, bold = 1, text = ink })
if styled then zivu.SetRowsHeight(area, 2, 2, 34) end
put(2, 3, ("Change a figure, or one of the %sassumptions, and the rest follows."):format(styled and "yellow " or ""))
style(2, 3, 2, 3, { italic = 1, text = grey })

line(5, { "Assumptions" }, 10)
for i, assumption in ipairs {
    { "Ingredients, of sales", "Ingredients", 0.31, percent },
    { "Loan for the new oven", "Loan", 48000, dollars },
    { "Interest a year", "Interest", 0.054, percent },
    { "Months to repay", "Months", 60, thousands },
} do
    local label, name, value, format = table.unpack(assumption)
    line(5 + i, { label, value }, 10)
    zivu.SetCellName(area, 11, 5 + i, name, 0)
    style(11, 5 + i, 11, 5 + i, { format = format, back = note })
end
line(10, { "Monthly payment", rounded("=PMT(Interest/12;Months;Loan)", 2) }, 10)
style(10, 10, 11, 10, { bold = 1, format = cents })
rule(10, 11, 10, topEdge, thin)

line(5, { "Dollars", "Winter", "Spring", "Summer", "Autumn", "Year", "Share" })
for _, columns in ipairs { { 2, 8 }, { 10, 11 } } do
    style(columns[1], 5, columns[2], 5, { bold = 1, back = ink, text = white, vertical = centre })
end
style(3, 5, 8, 5, { horizontal = right })
zivu.SetRowsHeight(area, 5, 5, 26)

section(6, "Sales", {
    { "Bread", 41200, 44800, 47300, 45900 },
    { "Cakes and pastries", 18400, 26100, 29800, 31500 },
    { "Coffee", 12900, 15600, 19400, 16200 },
    { "Catering", 2100, 9800, 16700, 8400 },
})
section(13, "Costs", {
    { "Wages", 38500, 40200, 44600, 41000 },
    { "Ingredients", rounded("=C11*Ingredients", 0), rounded("=D11*Ingredients", 0), rounded("=E11*Ingredients", 0),
      rounded("=F11*Ingredients", 0) },
    { "Rent", 9600, 9600, 9600, 9600 },
    { "Power and water", 4900, 3800, 3600, 4300 },
    { "The new oven", rounded("=3*$K$10", 0), rounded("=3*$K$10", 0), rounded("=3*$K$10", 0), rounded("=3*$K$10", 0) },
})

across(21, "Profit", "=@11-@19")
style(2, 21, 8, 21, { bold = 1, back = wash, format = dollars, negative = red })
rule(2, 8, 21, bottomEdge, double)
across(22, "Margin", rounded("=@21/@11", 3))
style(2, 22, 7, 22, { format = percent, text = grey, negative = red })
put(2, 24, '=If(Min(C21:F21)<0;"One season runs at a loss: keep "+String(-Min(C21:F21);12)+" in reserve.";"Every season pays its way.")')
style(2, 24, 2, 24, { italic = 1, horizontal = left })

zivu.GoToCell(area, 11, 10)

if arg[1] or not qx.show() then
    local picture = arg[1] or "build/showcase.png"
    qx.snapshot(picture)
    print("A picture of the window is in " .. picture)
end
