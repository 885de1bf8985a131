-- Converts a document, choosing the written kind by the second name's extension:
--     zivu run examples/convert.lua IN OUT
-- IN is a document, a template, SYLK, text or one of the earlier product's. OUT ending in .html or .htm is HTML,
-- .slk or .sylk SYLK, .txt or .tab text, anything else a document.
local input, output = arg[1], arg[2]
if not input or not output then
    error("usage: zivu run examples/convert.lua IN OUT", 0)
end

local exported = {html = 3, htm = 3, slk = 2, sylk = 2, txt = 1, tab = 1}
local extension = (output:match("%.([%w]+)$") or ""):lower()

local area = zivu.NewOffscreenArea()
zivu.OpenDocument(area, qx.path(input), 0)
if exported[extension] then
    zivu.ExportDocument(area, qx.path(output), 1, exported[extension])
else
    zivu.SaveDocument(area, qx.path(output), 0, 1, 0)
end
print(input .. " -> " .. output)
