/*
 * Turns a tree of form nodes into bytes and back, depth first: a node's fixed fields, then its
 * texts, items and children. Write and ReadNode must keep the same order and widths, since nothing
 * in the data names a field.
 */
#include "workbench/forms/FormDescription.h"

namespace workbench {

namespace {

constexpr int kDeepestNesting = 32;

void WriteText(ByteWriter& out, const std::string& text)
{
    out.U32(uint32_t(text.size())).Text(text);
}

std::string ReadText(ByteReader& in)
{
    return std::string(in.Text(in.U32()));
}

bool ReadNode(ByteReader& in, FormNode& node, int depth)
{
    node.kind = FormNode::Kind(in.U8());
    node.flags = in.U8();
    node.width = in.I16();
    node.height = in.I16();
    node.name = ReadText(in);
    node.text = ReadText(in);
    node.set = ReadText(in);
    for (int count = in.U16(); count > 0 && !in.Failed(); --count)
        node.items.push_back(ReadText(in));
    // The outermost node has depth 0, so one at depth 32 may have no children: a single child
    // there fails the whole read. The bound keeps damaged data from recursing until the stack runs
    // out.
    for (int count = in.U16(); count > 0; --count) {
        if (depth == kDeepestNesting || !ReadNode(in, node.children.emplace_back(), depth + 1))
            return false;
    }
    return !in.Failed() && node.kind <= FormNode::Kind::kLast;
}

} // namespace

void FormNode::Write(ByteWriter& out) const
{
    out.U8(uint8_t(kind)).U8(flags).I16(width).I16(height);
    WriteText(out, name);
    WriteText(out, text);
    WriteText(out, set);
    out.U16(uint16_t(items.size()));
    for (const std::string& item : items)
        WriteText(out, item);
    out.U16(uint16_t(children.size()));
    for (const FormNode& child : children)
        child.Write(out);
}

std::optional<FormNode> FormNode::Read(std::span<const uint8_t> data)
{
    ByteReader in(data);
    FormNode form;
    return ReadNode(in, form, 0) ? std::optional(std::move(form)) : std::nullopt;
}

} // namespace workbench
