// [[form]]: `name`, `title`, `rows` and `buttons`. resources/README.md describes them.

#include "tools/rescomp/Output.h"
#include "workbench/forms/FormDescription.h"

#include <algorithm>
#include <set>

namespace rescomp {

namespace {

using workbench::FormNode;
using Kind = FormNode::Kind;

constexpr int64_t kFirstFormID = 128;
constexpr int16_t kGapAboveButtons = 1;

/// The key that says what an object is; its value is the object's name.
constexpr std::pair<std::string_view, Kind> kObjectKeys[] = {
    {"label", Kind::kLabel}, {"button", Kind::kButton},   {"check", Kind::kCheck}, {"radio", Kind::kRadio},
    {"entry", Kind::kEntry}, {"number", Kind::kNumber},   {"memo", Kind::kText},   {"popup", Kind::kPopup},
    {"tree", Kind::kTree},   {"picture", Kind::kPicture}, {"area", Kind::kArea},   {"sign", Kind::kSign},
};

// Gives an empty string where the key is absent, so callers needn't test for optional texts.
std::string Utf8(const Entry& entry, std::string_view key)
{
    return entry.Has(key) ? entry[key].Utf8() : std::string();
}

std::string Folded(std::string name)
{
    // The parameter is unsigned because tolower is undefined for negative values, which the bytes
    // of non-ASCII UTF-8 can be where char is signed.
    std::ranges::transform(name, name.begin(), [](unsigned char letter) { return char(std::tolower(letter)); });
    return name;
}

// Changes just the given bit, so ReadCell can settle stretching and focus without losing the role
// and style flags that ReadObject has set.
void SetFlag(FormNode& node, FormNode::Flag flag, bool on)
{
    node.flags = uint8_t(on ? node.flags | flag : node.flags & ~flag);
}

// The answer for a node whose cell has no `stretch` key. Kinds that fall to the default answer
// from their children's flags, so the children must be complete before this is called.
bool StretchesByItself(const FormNode& node)
{
    switch (node.kind) {
    case Kind::kEntry:
    case Kind::kPopup:
    // A width of its own keeps the node from stretching: an entry of width 0 stretches, one of
    // width 80 doesn't.
    case Kind::kSpace: return node.width == 0;
    case Kind::kText:
    case Kind::kList:
    case Kind::kTree:
    case Kind::kPicture:
    case Kind::kArea:
    case Kind::kGroup:
    case Kind::kTabs:
    case Kind::kLine: return true;
    default:
        return std::ranges::any_of(node.children,
                                   [](const FormNode& child) { return child.Has(FormNode::kStretches); });
    }
}

// Builds the node tree of one form by recursion: ReadCell tells the sorts of cell apart,
// ReadContent picks the reader for a table, and containers come back to ReadCell through ReadGrid
// or ReadCells. A reader serves a single form, since fNames gathers the names met so far.
class FormReader {
public:
    FormNode ReadForm(const Entry& entry)
    {
        FormNode form = ReadGrid(entry["rows"]);
        form.text = Utf8(entry, "title");
        form.width = int16_t(entry.Int("width", 0));
        form.children.push_back({.kind = Kind::kRow, .children = {{.kind = Kind::kSpace, .height = kGapAboveButtons}}});
        form.children.push_back({.kind = Kind::kRow, .children = {ReadButtons(entry)}});
        return form;
    }

private:
    // `extra` goes before the stretching space and `buttons` after it, which keeps the two groups
    // apart.
    FormNode ReadButtons(const Entry& form)
    {
        FormNode row{.kind = Kind::kRow, .flags = FormNode::kStretches};
        for (const Entry& cell : form.List("extra"))
            row.children.push_back(ReadCell(cell));
        row.children.push_back({.kind = Kind::kSpace, .flags = FormNode::kStretches});
        for (const Entry& cell : form.List("buttons"))
            row.children.push_back(ReadCell(cell));
        // The key is tested, not the number of buttons, so `buttons = []` doesn't bring in Cancel
        // and OK.
        if (!form.Has("buttons")) {
            row.children.push_back(
                {.kind = Kind::kButton, .flags = FormNode::kCancels, .name = "bCancel", .text = "Cancel"});
            row.children.push_back({.kind = Kind::kButton,
                                    .flags = FormNode::kAccepts | FormNode::kIsDefault,
                                    .name = "bOK",
                                    .text = "OK"});
        }
        return row;
    }

    FormNode ReadGrid(const Entry& rows)
    {
        FormNode grid{.kind = Kind::kGrid};
        for (const Entry& row : rows.List())
            grid.children.push_back(ReadCells(Kind::kRow, row));
        // Has to follow the loop, as the answer is taken from the rows: one stretching cell makes
        // its row stretch, and that row the grid.
        SetFlag(grid, FormNode::kStretches, StretchesByItself(grid));
        return grid;
    }

    FormNode ReadCells(Kind kind, const Entry& cells)
    {
        FormNode node{.kind = kind};
        for (const Entry& cell : cells.List())
            node.children.push_back(ReadCell(cell));
        SetFlag(node, FormNode::kStretches, StretchesByItself(node));
        return node;
    }

    FormNode ReadCell(const Entry& cell)
    {
        if (cell.IsList())
            return ReadCells(Kind::kRow, cell);
        // Must come before the general case for text, or "-" would become a label.
        if (cell.IsText() && cell.Utf8() == "-")
            return {.kind = Kind::kLine, .flags = FormNode::kStretches};
        if (cell.IsText())
            return {.kind = Kind::kLabel, .text = cell.Utf8()};

        FormNode node = ReadContent(cell);
        // The node's own width is the fallback, so the one that `space` has set survives. It must
        // be final before the stretching is decided, which can depend on it.
        node.width = int16_t(cell.Int("width", node.width));
        node.height = int16_t(cell.Int("height", node.height));
        SetFlag(node, FormNode::kStretches, cell.Flag("stretch", StretchesByItself(node)));
        SetFlag(node, FormNode::kTakesFocus, cell.Flag("focus"));
        for (const Entry& item : cell.List("items"))
            node.items.push_back(item.Utf8());
        return node;
    }

    // The first key found decides, in the order of these tests; a table with none of them is a
    // plain grid of `rows`.
    FormNode ReadContent(const Entry& cell)
    {
        for (const auto& [key, kind] : kObjectKeys) {
            if (cell.Has(key))
                return ReadObject(kind, cell[key], cell);
        }
        if (cell.Has("list"))
            return ReadList(cell);
        if (cell.Has("pages"))
            return ReadPages(cell);
        if (cell.Has("stack"))
            return ReadCells(Kind::kStack, cell["stack"]);
        if (cell.Has("space"))
            return {.kind = Kind::kSpace, .width = int16_t(cell.Int("space"))};
        if (cell.Has("group"))
            return {.kind = Kind::kGroup, .text = Utf8(cell, "group"), .children = {ReadGrid(cell["rows"])}};
        return ReadGrid(cell["rows"]);
    }

    FormNode ReadObject(Kind kind, const Entry& name, const Entry& cell)
    {
        FormNode node{.kind = kind, .name = ReadName(name), .text = Utf8(cell, "text")};
        // Without `set`, radios whose names differ only in their final digits belong together:
        // "rSize1" and "rSize2" both give "rSize". If a name is all digits, find_last_not_of
        // returns npos, which wraps to 0 when 1 is added, and the set is empty.
        if (kind == Kind::kRadio)
            node.set = cell.Has("set") ? cell["set"].Utf8()
                                       : node.name.substr(0, node.name.find_last_not_of("0123456789") + 1);
        if (kind == Kind::kLabel && cell.Has("style"))
            node.flags = uint8_t(cell["style"].Choice({{"bold", FormNode::kBold}, {"hint", FormNode::kHint}}));
        if (kind == Kind::kButton) {
            if (cell.Has("role"))
                node.flags =
                    uint8_t(cell["role"].Choice({{"accept", FormNode::kAccepts}, {"cancel", FormNode::kCancels}}));
            // Has to follow the role, whose assignment replaces all the flags. An accepting button
            // is the default one unless `default = false`.
            SetFlag(node, FormNode::kIsDefault, cell.Flag("default", node.Has(FormNode::kAccepts)));
        }
        return node;
    }

    FormNode ReadList(const Entry& cell)
    {
        const std::vector<Entry> headers = cell.List("headers");
        const std::vector<Entry> widths = cell.List("widths");
        FormNode list{.kind = Kind::kList};
        for (const Entry& name : cell.List("list")) {
            // Taken before the column is added, so it is this column's index in `headers` and
            // `widths`. Either may be shorter than `list`: the columns beyond its end get an empty
            // heading or a width of 0.
            const size_t column = list.children.size();
            list.children.push_back({.kind = Kind::kColumn,
                                     .width = int16_t(column < widths.size() ? widths[column].Int() : 0),
                                     .name = ReadName(name),
                                     .text = column < headers.size() ? headers[column].Utf8() : ""});
        }
        if (list.children.empty())
            cell.Fail("a list needs a column");
        // Copied, not read through ReadName again, which would reject it as a duplicate.
        list.name = list.children.front().name;
        return list;
    }

    FormNode ReadPages(const Entry& cell)
    {
        FormNode pages{.kind = Kind::kPages};
        // A page is either a table with `rows` or directly the list of its rows.
        for (const Entry& page : cell.List("pages"))
            pages.children.push_back(ReadGrid(page.IsTable() ? page["rows"] : page));
        if (!cell.Has("tabs"))
            return pages;
        return {.kind = Kind::kTabs, .name = ReadName(cell["tabs"]), .children = {std::move(pages)}};
    }

    // Names are compared without case, so "bSave" and "BSAVE" clash, but returned as written.
    // Empty names aren't recorded, so many objects may go without one.
    std::string ReadName(const Entry& entry)
    {
        const std::string name = entry.Utf8();
        if (!name.empty() && !fNames.insert(Folded(name)).second)
            entry.Fail("the form already has an object named " + name);
        return name;
    }

    std::set<std::string> fNames;
};

/// Forms are found by name, so their ids only have to differ.
void EncodeForm(const Entry& entry, Output& out)
{
    // Static, so it outlives the call: a form's name must be unique across all sources and both
    // output files, and the size of the set numbers the forms.
    static std::set<std::string> forms;
    if (!forms.insert(Folded(entry.Text("name"))).second)
        entry.Fail("there is already a form of this name");
    ByteWriter data;
    // A new reader for each form lets different forms use the same object names.
    FormReader().ReadForm(entry).Write(data);
    out.Add(workbench::kFormResource, kFirstFormID + int64_t(forms.size()), entry.Text("name"), entry, data);
}

const Encoder kForms("form", EncodeForm);

} // namespace

} // namespace rescomp
