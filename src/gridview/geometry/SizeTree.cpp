// A treap. A node doesn't know its line, only its distance from the node before it, so that shifting all later lines
// changes one node and the sums above it.
#include "gridview/geometry/SizeTree.h"

#include <utility>

namespace {

/// What a run of lines amounts to.
struct Sum {
    int64_t lines = 0;
    int64_t sizedLines = 0;
    int64_t pixels = 0;
    int64_t scaledPixels = 0;

    Sum operator+(const Sum& other) const
    {
        return {lines + other.lines, sizedLines + other.sizedLines, pixels + other.pixels,
                scaledPixels + other.scaledPixels};
    }

    int64_t Extent(int32_t defaultSize, bool scaled) const
    {
        return (lines - sizedLines) * defaultSize + (scaled ? scaledPixels : pixels);
    }
};

} // namespace

struct SizeTree::Node {
    int64_t distance; ///< The node stands for that many lines, of which only the last has a size of its own.
    int32_t size;
    int32_t scaledSize;
    uint32_t priority;
    Sum total{};
    std::unique_ptr<Node> left{};
    std::unique_ptr<Node> right{};

    Sum Own() const { return {distance, 1, size, scaledSize}; }
};

namespace {

using Tree = std::unique_ptr<SizeTree::Node>;

Sum TotalOf(const Tree& tree)
{
    return tree ? tree->total : Sum{};
}

Tree Summed(Tree tree)
{
    tree->total = TotalOf(tree->left) + tree->Own() + TotalOf(tree->right);
    return tree;
}

/// The nodes up to a line, and those after it.
std::pair<Tree, Tree> Split(Tree tree, int64_t line)
{
    if (!tree)
        return {};
    const int64_t own = TotalOf(tree->left).lines + tree->distance;
    if (own <= line) {
        auto [before, after] = Split(std::move(tree->right), line - own);
        tree->right = std::move(before);
        return {Summed(std::move(tree)), std::move(after)};
    }
    auto [before, after] = Split(std::move(tree->left), line);
    tree->left = std::move(after);
    return {std::move(before), Summed(std::move(tree))};
}

Tree Join(Tree before, Tree after)
{
    if (!before || !after)
        return std::move(before ? before : after);
    if (before->priority > after->priority) {
        before->right = Join(std::move(before->right), std::move(after));
        return Summed(std::move(before));
    }
    after->left = Join(std::move(before), std::move(after->left));
    return Summed(std::move(after));
}

void Shift(const Tree& tree, int64_t distance)
{
    for (SizeTree::Node* node = tree.get(); node; node = node->left.get()) {
        node->total.lines += distance;
        if (!node->left)
            node->distance += distance;
    }
}

/// Puts `newCount` lines of the default size in the place of `count` lines.
Tree Replace(Tree tree, int64_t first, int64_t count, int64_t newCount)
{
    auto [before, rest] = Split(std::move(tree), first - 1);
    auto [replaced, after] = Split(std::move(rest), first - 1 + count - TotalOf(before).lines);
    Shift(after, TotalOf(replaced).lines - count + newCount);
    return Join(std::move(before), std::move(after));
}

/// Gives the node that stands for the line its new size, and sums again the nodes above it; false when no node stands
/// for the line. Nothing is allocated.
bool Resize(SizeTree::Node* node, int64_t line, int32_t size, int32_t scaledSize)
{
    if (!node)
        return false;
    const int64_t own = TotalOf(node->left).lines + node->distance;
    bool found = line == own;
    if (found) {
        node->size = size;
        node->scaledSize = scaledSize;
    } else {
        found = line < own ? Resize(node->left.get(), line, size, scaledSize)
                           : Resize(node->right.get(), line - own, size, scaledSize);
    }
    if (found)
        node->total = TotalOf(node->left) + node->Own() + TotalOf(node->right);
    return found;
}

uint32_t NextRandom(uint32_t& state)
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

} // namespace

SizeTree::SizeTree() = default;
SizeTree::~SizeTree() = default;

void SizeTree::Clear()
{
    fRoot.reset();
}

void SizeTree::Set(int32_t line, int32_t size, int32_t scaledSize)
{
    if (Resize(fRoot.get(), line, size, scaledSize))
        return;
    // The node is made before the tree is taken apart, so that a failure leaves the tree whole.
    Tree node = std::make_unique<Node>(Node{0, size, scaledSize, NextRandom(fRandom)});
    auto [before, after] = Split(std::move(fRoot), line);
    node->distance = line - TotalOf(before).lines;
    Shift(after, -node->distance);
    fRoot = Join(Join(std::move(before), Summed(std::move(node))), std::move(after));
}

void SizeTree::Unset(int32_t line)
{
    fRoot = Replace(std::move(fRoot), line, 1, 1);
}

void SizeTree::Insert(int32_t first, int32_t count)
{
    fRoot = Replace(std::move(fRoot), first, 0, count);
}

void SizeTree::Remove(int32_t first, int32_t count)
{
    fRoot = Replace(std::move(fRoot), first, count, 0);
}

int64_t SizeTree::GetExtent(int32_t count, int32_t defaultSize, bool scaled) const
{
    Sum passed;
    for (const Node* node = fRoot.get(); node;) {
        const Sum through = passed + TotalOf(node->left) + node->Own();
        if (through.lines <= count)
            passed = through;
        node = (through.lines <= count ? node->right : node->left).get();
    }
    passed.lines = count;
    return passed.Extent(defaultSize, scaled);
}

int64_t SizeTree::Find(int64_t position, int32_t defaultSize, bool scaled) const
{
    Sum passed;
    const Node* next = nullptr;
    for (const Node* node = fRoot.get(); node;) {
        const Sum through = passed + TotalOf(node->left) + node->Own();
        if (through.Extent(defaultSize, scaled) <= position) {
            passed = through;
            node = node->right.get();
        } else {
            next = node;
            node = node->left.get();
        }
    }

    const int64_t rest = position - passed.Extent(defaultSize, scaled);
    if (next && rest >= (next->distance - 1) * defaultSize)
        return passed.lines + next->distance;
    return defaultSize > 0 ? passed.lines + rest / defaultSize + 1 : 0;
}
