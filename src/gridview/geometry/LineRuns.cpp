// A treap in line order. A node doesn't know its lines, only how many it stands for, so that inserting or removing
// lines before it changes the sums above it alone. Two neighbouring runs are never alike, and the last run is never
// plain.
#include "gridview/geometry/LineRuns.h"

#include "platform/base/Saturate.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace {

/// What a span of lines amounts to.
struct Sum {
    int64_t lines = 0;
    int64_t sizedLines = 0; ///< Those that don't take the default size.
    int64_t pixels = 0;
    int64_t scaledPixels = 0;
    int64_t runs = 0;

    Sum operator+(const Sum& other) const
    {
        return {lines + other.lines, sizedLines + other.sizedLines, pixels + other.pixels,
                scaledPixels + other.scaledPixels, runs + other.runs};
    }

    // The default size isn't part of the sums, so it can change without touching the tree. With 10
    // lines, 2 of them sized and 50 pixels together, and a default of 20, the extent is 8 * 20 +
    // 50 = 210.
    int64_t Extent(int32_t defaultSize, bool scaled) const
    {
        return (lines - sizedLines) * defaultSize + (scaled ? scaledPixels : pixels);
    }
};

/// A few nodes stay at hand, so that a change of one line neither waits for the allocator nor can fail half-way.
constexpr size_t kSparesKept = 8;

// A xorshift step. A state of 0 would stay 0 and give every node the same priority; from any other
// state it never gets there.
uint32_t NextRandom(uint32_t& state)
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

} // namespace

// `total` covers the node and both its subtrees. Whoever changes the count, the state or a child
// must sum this node again, and then those above it.
struct LineRuns::Node {
    int64_t count = 0;
    LineState state{};
    int32_t size = 0; ///< Of each line, when it doesn't take the default: 0 while hidden.
    int32_t scaledSize = 0;
    uint32_t priority = 0;
    Sum total{};
    std::unique_ptr<Node> left{};
    std::unique_ptr<Node> right{};

    // A hidden line counts as sized, with size 0, so that the default isn't added for it.
    bool IsSized() const { return !state.visible || state.size != kNoSize; }
    Sum Part(int64_t lines) const
    {
        return IsSized() ? Sum{lines, lines, lines * size, lines * scaledSize, 1} : Sum{lines, 0, 0, 0, 1};
    }
    Sum Own() const { return Part(count); }

    // `count` and `total` stay as they were: the node needs its count and a Resum before it joins
    // a tree.
    void Take(const LineState& taken, double scale)
    {
        state = taken;
        size = !state.visible || state.size == kNoSize ? 0 : state.size;
        // Each line is scaled and truncated by itself: three lines of 25 at a scale of 1.5 make 3
        // * 37 = 111, not 112.
        scaledSize = Saturate<int32_t>(size * scale);
    }
};

namespace {

using Node = LineRuns::Node;
using Tree = std::unique_ptr<Node>;

Sum TotalOf(const Tree& tree)
{
    return tree ? tree->total : Sum{};
}

// Reads the children's totals, so those must be right first. The recursive functions therefore sum
// on their way back up.
void Resum(Node& node)
{
    node.total = TotalOf(node.left) + node.Own() + TotalOf(node.right);
}

Tree Summed(Tree tree)
{
    Resum(*tree);
    return tree;
}

/// The first `lines` lines, and the others. A run that the cut falls in keeps its first part, and the spare takes the
/// rest; without a cut in a run, the spare stays.
std::pair<Tree, Tree> Split(Tree tree, int64_t lines, Tree& spare) noexcept
{
    if (!tree)
        return {};
    const int64_t before = TotalOf(tree->left).lines;
    // A cut at a run's border takes this branch or the next. Only a cut strictly inside a run
    // needs the spare, and neither part is left without lines.
    if (lines <= before) {
        auto [first, rest] = Split(std::move(tree->left), lines, spare);
        tree->left = std::move(rest);
        return {std::move(first), Summed(std::move(tree))};
    }
    if (lines >= before + tree->count) {
        auto [first, rest] = Split(std::move(tree->right), lines - before - tree->count, spare);
        tree->right = std::move(first);
        return {Summed(std::move(tree)), std::move(rest)};
    }
    assert(spare);
    // The part after the cut heads the rest: its priority, that of the run, is as high as any below it.
    Tree after = std::move(spare);
    // A run of 10 lines cut after its 4th keeps 4, and the spare stands for the other 6.
    after->count = before + tree->count - lines;
    after->state = tree->state;
    after->size = tree->size;
    after->scaledSize = tree->scaledSize;
    after->priority = tree->priority;
    after->left = nullptr;
    after->right = std::move(tree->right);
    tree->count = lines - before;
    return {Summed(std::move(tree)), Summed(std::move(after))};
}

// All lines of `before` come ahead of those of `after`, and both trees must be summed. The root
// with the higher priority stays on top; on a tie it is that of `after`.
Tree Join(Tree before, Tree after) noexcept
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

// The leftmost node has no left child, so its right subtree can take its place. It comes back
// alone and summed, ready for Join.
Tree PopFirst(Tree& tree) noexcept
{
    if (!tree)
        return {};
    if (!tree->left) {
        Tree first = std::move(tree);
        tree = std::move(first->right);
        Resum(*first);
        return first;
    }
    Tree first = PopFirst(tree->left);
    Resum(*tree);
    return first;
}

// The mirror image of PopFirst, down the right edge.
Tree PopLast(Tree& tree) noexcept
{
    if (!tree)
        return {};
    if (!tree->right) {
        Tree last = std::move(tree);
        tree = std::move(last->left);
        Resum(*last);
        return last;
    }
    Tree last = PopLast(tree->right);
    Resum(*tree);
    return last;
}

// Visits every node, children first. A node that is hidden or takes the default has size 0, which
// stays 0 at a new scale.
void Rescale(Node* node, double scale)
{
    if (!node)
        return;
    node->scaledSize = Saturate<int32_t>(node->size * scale);
    Rescale(node->left.get(), scale);
    Rescale(node->right.get(), scale);
    Resum(*node);
}

// `before` counts the lines ahead of this subtree. Going left, then to the node, then right gives
// the runs upwards.
void VisitNode(const Node* node, int64_t before, int64_t first, int64_t last, void* visit,
               void (*call)(void*, const LineRun&))
{
    if (!node)
        return;
    const int64_t start = before + TotalOf(node->left).lines + 1;
    const int64_t end = start + node->count - 1;
    if (first < start)
        VisitNode(node->left.get(), before, first, last, visit, call);
    if (start <= last && end >= first)
        call(visit,
             {static_cast<int32_t>(std::max(start, first)), static_cast<int32_t>(std::min(end, last)), node->state});
    if (last > end)
        VisitNode(node->right.get(), end, first, last, visit, call);
}

} // namespace

LineRuns::LineRuns() = default;
LineRuns::~LineRuns() = default;

void LineRuns::Clear()
{
    fRoot.reset();
}

LineRun LineRuns::RunAt(int32_t line) const
{
    if (line < 1)
        return {line, line, {}};
    int64_t before = 0;
    for (const Node* node = fRoot.get(); node;) {
        const int64_t start = before + TotalOf(node->left).lines + 1;
        const int64_t end = start + node->count - 1;
        if (line < start) {
            node = node->left.get();
        } else if (line <= end) {
            return {static_cast<int32_t>(start), static_cast<int32_t>(end), node->state};
        } else {
            before = end;
            node = node->right.get();
        }
    }
    // The line lies past the tree. An empty tree gives 1 to INT32_MAX.
    return {static_cast<int32_t>(std::max<int64_t>(TotalOf(fRoot).lines + 1, 1)), INT32_MAX, {}};
}

int32_t LineRuns::NextOwn(int32_t line) const
{
    // Widened before adding, so that INT32_MAX doesn't overflow; a negative line starts the search
    // at 1.
    const int64_t wanted = std::max<int64_t>(int64_t{line} + 1, 1);
    const int64_t total = TotalOf(fRoot).lines;
    int64_t before = 0;
    for (const Node* node = fRoot.get(); node;) {
        const int64_t start = before + TotalOf(node->left).lines + 1;
        const int64_t end = start + node->count - 1;
        if (wanted < start) {
            node = node->left.get();
        } else if (wanted <= end) {
            // A plain run is always followed by one that isn't.
            if (!node->state.IsPlain())
                return static_cast<int32_t>(wanted);
            return end < total ? static_cast<int32_t>(end + 1) : 0;
        } else {
            before = end;
            node = node->right.get();
        }
    }
    return 0;
}

void LineRuns::VisitRuns(int32_t first, int32_t last, void* visit, void (*call)(void*, const LineRun&)) const
{
    first = std::max(first, 1);
    if (first > last)
        return;
    VisitNode(fRoot.get(), 0, first, last, visit, call);
    // The tree stops at its last run, and the rest of the span is given as one plain run. With 5
    // lines held, a span of 4 to 9 ends with a plain 6 to 9.
    const int64_t total = TotalOf(fRoot).lines;
    if (last > total)
        call(visit, {static_cast<int32_t>(std::max<int64_t>(first, total + 1)), last, {}});
}

std::vector<LineRun> LineRuns::GetOwnRuns(int32_t first, int32_t last) const
{
    std::vector<LineRun> runs;
    Visit(first, last, [&](const LineRun& run) {
        if (!run.state.IsPlain())
            runs.push_back(run);
    });
    return runs;
}

void LineRuns::Assign(int32_t first, int32_t last, std::span<const LineRun> runs)
{
    first = std::max(first, 1);
    if (first > last)
        return;
    const int64_t total = TotalOf(fRoot).lines;
    const auto isOwn = [](const LineRun& run) { return !run.state.IsPlain() && run.first <= run.last; };
    if (first > total && std::none_of(runs.begin(), runs.end(), isOwn))
        return;
    // The lines that the tree doesn't reach yet are plain, and join the span.
    const int64_t from = std::min<int64_t>(first, total + 1);

    std::vector<LineRun> pieces;
    const auto add = [&](int64_t start, int64_t end, const LineState& state) {
        if (start > end)
            return;
        if (!pieces.empty() && pieces.back().state == state)
            pieces.back().last = static_cast<int32_t>(end);
        else
            pieces.push_back({static_cast<int32_t>(start), static_cast<int32_t>(end), state});
    };
    // `next` is the first line that has no piece yet. A span of 10 to 20 inside the tree, with one
    // run of 12 to 14, becomes a plain 10 to 11, the run, and a plain 15 to 20.
    int64_t next = from;
    for (const LineRun& run : runs) {
        if (!isOwn(run))
            continue;
        // With `next` in the maximum, the earlier of two overlapping runs keeps the shared lines.
        const int64_t start = std::max<int64_t>({run.first, first, next});
        const int64_t end = std::min(run.last, last);
        if (start > end)
            continue;
        add(next, start - 1, {});
        add(start, end, run.state);
        next = end + 1;
    }
    add(next, last, {});
    // One node for each piece and one for each of the two cuts. They are made while the tree is
    // still whole, so a failure here leaves it as it was.
    KeepSpares(pieces.size() + 2);

    // Nothing below allocates.
    Tree spare = TakeNode();
    auto [before, rest] = Split(std::move(fRoot), from - 1, spare);
    // The first cut has used up the spare if it fell inside a run.
    if (!spare)
        spare = TakeNode();
    auto [replaced, after] = Split(std::move(rest), int64_t{last} - from + 1, spare);
    if (spare)
        fSpares.push_back(std::move(spare));
    Recycle(std::move(replaced));
    Tree middle;
    // The pieces ascend, so each joins at the end. A recycled node still holds old values, hence
    // the count, state, priority and children are all set anew.
    for (const LineRun& piece : pieces) {
        Tree node = TakeNode();
        node->count = int64_t{piece.last} - piece.first + 1;
        node->Take(piece.state, fScale);
        node->priority = NextRandom(fRandom);
        node->left.reset();
        node->right.reset();
        middle = Join(std::move(middle), Summed(std::move(node)));
    }
    fRoot = Join(Join(std::move(before), std::move(middle)), std::move(after));
    // Neighbouring pieces already differ, so only the two borders of the span can bring alike runs
    // together.
    MergeAfter(from - 1);
    MergeAfter(last);
    // Must follow the merges: it drops a single run, so plain runs that meet at the end have to be
    // one by now.
    DropPlainEnd();
}

void LineRuns::Insert(int32_t first, int32_t count)
{
    // Lines past the tree are plain already, so new ones there change nothing.
    if (count <= 0 || first > TotalOf(fRoot).lines)
        return;
    first = std::max(first, 1);
    // One for the cut at `first`, one for the new run, and one for a cut at the last possible
    // line.
    KeepSpares(3);
    Tree spare = TakeNode();
    auto [before, after] = Split(std::move(fRoot), first - 1, spare);
    Tree node = TakeNode();
    node->count = count;
    node->Take({}, fScale);
    node->priority = NextRandom(fRandom);
    node->left.reset();
    node->right.reset();
    fRoot = Join(Join(std::move(before), Summed(std::move(node))), std::move(after));
    // Two lines inserted at 5 into a plain run of 1 to 10 leave 1 to 4, 5 to 6 and 7 to 12, which
    // the two merges turn into 1 to 12. A run that isn't plain stays cut in two.
    MergeAfter(first - 1);
    MergeAfter(int64_t{first} + count - 1);
    // No line lies past the last that a grid can have.
    constexpr int64_t kLastLine = INT32_MAX;
    if (TotalOf(fRoot).lines > kLastLine) {
        if (!spare)
            spare = TakeNode();
        // Line numbers are handed out as int32_t, so lines pushed beyond that range are dropped
        // with their states.
        auto [kept, beyond] = Split(std::move(fRoot), kLastLine, spare);
        fRoot = std::move(kept);
        Recycle(std::move(beyond));
        DropPlainEnd();
    }
    if (spare)
        fSpares.push_back(std::move(spare));
}

void LineRuns::Remove(int32_t first, int32_t count)
{
    first = std::max(first, 1);
    if (count <= 0 || first > TotalOf(fRoot).lines)
        return;
    KeepSpares(2);
    Tree spare = TakeNode();
    auto [before, rest] = Split(std::move(fRoot), first - 1, spare);
    if (!spare)
        spare = TakeNode();
    // A count that reaches past the tree takes everything from `first` on and leaves `after`
    // empty.
    auto [removed, after] = Split(std::move(rest), count, spare);
    if (spare)
        fSpares.push_back(std::move(spare));
    Recycle(std::move(removed));
    fRoot = Join(std::move(before), std::move(after));
    // Closing the gap can bring two alike runs together, and removing the last run can leave a
    // plain one at the end.
    MergeAfter(first - 1);
    DropPlainEnd();
}

void LineRuns::SetScale(double scale)
{
    if (scale == fScale)
        return;
    // Rescale covers the runs held now; later ones get the scale from here through Take.
    fScale = scale;
    Rescale(fRoot.get(), scale);
}

int64_t LineRuns::GetExtent(int32_t count, int32_t defaultSize, bool scaled) const
{
    Sum passed;
    int64_t rest = count;
    for (const Node* node = fRoot.get(); node && rest > 0;) {
        const Sum before = TotalOf(node->left);
        if (rest <= before.lines) {
            node = node->left.get();
            continue;
        }
        passed = passed + before;
        rest -= before.lines;
        const int64_t taken = std::min(rest, node->count);
        // The count may end inside this run, so only the lines up to it are added.
        passed = passed + node->Part(taken);
        rest -= taken;
        node = node->right.get();
    }
    passed.lines += rest;
    return passed.Extent(defaultSize, scaled);
}

int64_t LineRuns::Find(int64_t position, int32_t defaultSize, bool scaled) const
{
    Sum passed;
    for (const Node* node = fRoot.get(); node;) {
        const Sum before = passed + TotalOf(node->left);
        const int64_t start = before.Extent(defaultSize, scaled);
        if (position < start) {
            node = node->left.get();
            continue;
        }
        const int64_t each = node->IsSized() ? (scaled ? node->scaledSize : node->size) : defaultSize;
        if (each > 0 && position < start + each * node->count)
            return before.lines + (position - start) / each + 1;
        passed = before + node->Own();
        node = node->right.get();
    }
    const int64_t rest = position - passed.Extent(defaultSize, scaled);
    return defaultSize > 0 ? passed.lines + rest / defaultSize + 1 : 0;
}

int64_t LineRuns::GetRunCount() const
{
    return TotalOf(fRoot).runs;
}

std::unique_ptr<LineRuns::Node> LineRuns::TakeNode()
{
    if (fSpares.empty())
        return std::make_unique<Node>();
    Tree node = std::move(fSpares.back());
    fSpares.pop_back();
    return node;
}

void LineRuns::KeepSpares(size_t count)
{
    // Room is reserved ahead, so that giving a spare back while the tree is apart doesn't make the
    // vector grow.
    if (fSpares.capacity() < count + kSparesKept)
        fSpares.reserve(count + kSparesKept);
    while (fSpares.size() < count)
        fSpares.push_back(std::make_unique<Node>());
}

void LineRuns::Recycle(std::unique_ptr<Node> tree) noexcept
{
    if (!tree)
        return;
    // The children go first, which leaves the node bare, as a spare must be. A node that isn't
    // kept is freed on return.
    Recycle(std::move(tree->left));
    Recycle(std::move(tree->right));
    // The capacity is checked because a push_back that allocates could throw out of this noexcept
    // function.
    if (fSpares.size() < std::min(fSpares.capacity(), kSparesKept))
        fSpares.push_back(std::move(tree));
}

void LineRuns::MergeAfter(int64_t line) noexcept
{
    if (line < 1 || line >= TotalOf(fRoot).lines)
        return;
    // The line ends a run, so Split cuts none and needs no spare.
    Tree none;
    auto [before, after] = Split(std::move(fRoot), line, none);
    Tree last = PopLast(before);
    Tree next = PopFirst(after);
    if (last && next && last->state == next->state) {
        // Alike runs have the same sizes, so adding the counts is enough: 4 lines and 5 lines
        // become one run of 9.
        last->count += next->count;
        Resum(*last);
        Recycle(std::move(next));
    }
    // After a merge `next` is empty, and Join passes over it.
    fRoot = Join(Join(Join(std::move(before), std::move(last)), std::move(next)), std::move(after));
}

void LineRuns::DropPlainEnd() noexcept
{
    // One look is enough: neighbouring runs differ, so the run before a plain one isn't plain.
    Tree last = PopLast(fRoot);
    if (last && last->state.IsPlain())
        Recycle(std::move(last));
    else
        fRoot = Join(std::move(fRoot), std::move(last));
}
