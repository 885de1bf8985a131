// The sizes, limits and visibility that the columns or rows of a grid have of their own, as runs of lines that have
// the same. The lines between two runs are held as a plain run; those after the last run have nothing of their own.
// Reading a line, a sum of sizes or the line at a position costs O(log n) in the runs, and a change over any span of
// lines costs the runs that it meets, however many lines they hold.
#pragma once

#include "gridview/CellViewTypes.h"

#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

/// What a line has of its own; the defaults apply where a field is `kNoSize`.
struct LineState {
    int16_t size = kNoSize; ///< Kept while the line is hidden.
    int16_t minimum = kNoSize;
    int16_t maximum = kNoSize;
    bool visible = true;

    bool IsPlain() const { return *this == LineState{}; }
    bool operator==(const LineState&) const = default;
};

/// Lines `first` to `last`, alike.
struct LineRun {
    int32_t first;
    int32_t last;
    LineState state;

    bool operator==(const LineRun&) const = default;
};

class LineRuns {
public:
    LineRuns();
    ~LineRuns();
    LineRuns(const LineRuns&) = delete;
    LineRuns& operator=(const LineRuns&) = delete;

    void Clear();
    LineState Get(int32_t line) const { return RunAt(line).state; }
    /// The whole run that holds the line; past the last run, the plain lines from there to the last line there can be.
    LineRun RunAt(int32_t line) const;
    /// The first line after `line` that has something of its own; 0 when none has.
    int32_t NextOwn(int32_t line) const;
    /// Gives `visit(const LineRun&)` the runs from `first` to `last`, the plain ones too, cut to that span, upwards.
    template <class Visitor>
    void Visit(int32_t first, int32_t last, Visitor&& visit) const
    {
        using Function = std::remove_reference_t<Visitor>;
        VisitRuns(first, last, &visit,
                  [](void* function, const LineRun& run) { (*static_cast<Function*>(function))(run); });
    }
    /// The runs from `first` to `last` that have something of their own, cut to that span.
    std::vector<LineRun> GetOwnRuns(int32_t first, int32_t last) const;

    /// Gives the lines from `first` to `last` the states of `runs`, which lie among them and ascend; the others lose
    /// what they had. A failure to allocate changes nothing.
    void Assign(int32_t first, int32_t last, std::span<const LineRun> runs);
    /// Gives each run from `first` to `last`, the plain ones too, what `change(LineState&)` makes of its state. A
    /// failure to allocate changes nothing.
    template <class Changer>
    void Change(int32_t first, int32_t last, Changer&& change)
    {
        std::vector<LineRun> runs;
        Visit(first, last, [&](LineRun run) {
            change(run.state);
            if (run.state.IsPlain())
                return;
            if (!runs.empty() && runs.back().last + 1 == run.first && runs.back().state == run.state)
                runs.back().last = run.last;
            else
                runs.push_back(run);
        });
        Assign(first, last, runs);
    }
    /// New plain lines at `first`; the lines from there move on.
    void Insert(int32_t first, int32_t count);
    /// The lines after those move back.
    void Remove(int32_t first, int32_t count);

    /// The scaled sizes that the sums below give, each size times the scale and truncated.
    void SetScale(double scale);
    /// The sum of the sizes of lines 1 to `count`: a hidden line has none, and a line without a size of its own has
    /// `defaultSize`, which must be scaled when `scaled` is.
    int64_t GetExtent(int32_t count, int32_t defaultSize, bool scaled) const;
    /// The line that covers a position, which is not negative; 0 when none does.
    int64_t Find(int64_t position, int32_t defaultSize, bool scaled) const;

    /// The runs held, the plain ones between the others among them.
    int64_t GetRunCount() const;

    struct Node;

private:
    void VisitRuns(int32_t first, int32_t last, void* visit, void (*call)(void*, const LineRun&)) const;
    /// Nodes taken from the spares, or made: a failure to make one changes nothing.
    std::unique_ptr<Node> TakeNode();
    void KeepSpares(size_t count);
    void Recycle(std::unique_ptr<Node> tree) noexcept;
    /// Joins the run that ends at the line with the one that follows it, when they are alike. The line must end a run.
    void MergeAfter(int64_t line) noexcept;
    void DropPlainEnd() noexcept;

    std::unique_ptr<Node> fRoot;
    std::vector<std::unique_ptr<Node>> fSpares;
    double fScale = 1.0;
    uint32_t fRandom = 1;
};
