// A split of panes that memory fails, once or twice, leaves the panes as they were: each in its place with its own
// frames, and the splitter able to split and merge them again.
#include "tests/area/FailingAllocations.h"
#include "tests/support/gridview/PaneTest.h"

#include <new>
#include <sstream>
#include <string>

namespace {

class PanesWithoutMemory : public PaneTest {
protected:
    /// Each pane by its place, with its rectangle, the frames at its places and how many children it has; whatever
    /// is not where it should be is named. With `same`, which frames they are: a split and a merge leave copies.
    std::string Describe(bool same = true) const
    {
        std::ostringstream text;
        const int32_t panes = fGrid->GetPanes().GetCount();
        if (panes != fGrid->GetPaneColCount() * fGrid->GetPaneRowCount())
            text << panes << " panes for " << fGrid->GetPaneColCount() << " x " << fGrid->GetPaneRowCount() << "\n";
        if (fGrid->GetChildren().GetCount() != panes + 1)
            text << fGrid->GetChildren().GetCount() << " children for " << panes << " panes\n";
        for (const VSplittedPane* pane : fGrid->GetPanes()) {
            if (fGrid->FindPane(pane->GetPaneColumn(), pane->GetPaneRow()) != pane)
                text << "a second pane at " << pane->GetPaneColumn() << "," << pane->GetPaneRow() << "\n";
        }
        for (int16_t column = 1; column <= fGrid->GetPaneColCount(); ++column) {
            for (int16_t row = 1; row <= fGrid->GetPaneRowCount(); ++row) {
                const VSplittedPane* pane = fGrid->FindPane(column, row);
                text << column << "," << row << ":";
                if (!pane) {
                    text << " missing\n";
                    continue;
                }
                const VRect rect(*pane);
                text << " at " << rect.GetX() << "," << rect.GetY() << " " << rect.GetWidth() << "x" << rect.GetHeight()
                     << ", " << pane->GetChildren().GetCount() << " children,";
                for (int place = 0; place < VViewSplitter::kPlaceCount; ++place) {
                    const VFrame* frame = pane->GetFrame(static_cast<VViewSplitter::Place>(place));
                    text << " " << (same ? static_cast<const void*>(frame) : frame ? "frame" : "none");
                    if (frame && frame->GetParent() != pane)
                        text << " (not its child)";
                }
                text << (pane->GetHScrollBar() ? " h" : "") << (pane->GetVScrollBar() ? " v" : "") << "\n";
            }
        }
        return text.str();
    }
};

TEST_F(PanesWithoutMemory, ASplitIsMadeWholeOrNotAtAll)
{
    struct Case {
        const char* name;
        bool rows;
        int32_t position;
    };
    // The grid has two panes across the split already, so that a failure at the second leaves a first to take back.
    const Case cases[] = {{"rows", true, 120}, {"columns", false, 250}};
    fGrid->ShowColFooters(true);
    for (const auto& [name, rows, position] : cases) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(fGrid->DoSplit(!rows, 1, rows ? 200 : 150, false, false));
        Play();
        int64_t refused = 0;
        for (int64_t first = 0;; ++first) {
            bool failed = false;
            for (int64_t second = 0; second < 4 && !HasFailure(); ++second) {
                SCOPED_TRACE("allocations " + std::to_string(first) + " and " + std::to_string(second) + " after it");
                bool split = false;
                const std::string before = Describe();
                const std::string shape = Describe(false);
                {
                    const test::FailingAllocations failing(first, second);
                    try {
                        split = fGrid->DoSplit(rows, 1, position, false, false);
                    } catch (const std::bad_alloc&) {
                    }
                    failed = failing.HasFailed();
                }
                if (split) {
                    EXPECT_EQ(fGrid->GetPanes().GetCount(), 4);
                    fGrid->DoUnSplit(rows, 1);
                    EXPECT_EQ(Describe(false), shape);
                } else {
                    ++refused;
                    EXPECT_EQ(Describe(), before);
                }
            }
            if (!failed || HasFailure())
                break;
        }
        EXPECT_GT(refused, 20);
        // The splitter splits and merges as it did.
        ASSERT_TRUE(fGrid->DoSplit(rows, 1, position, false, false));
        EXPECT_TRUE(ShowsAsRepainted());
        for (const bool bars : {false, true}) {
            for (int16_t index = bars ? fGrid->GetPaneRowCount() : fGrid->GetPaneColCount(); index > 1; --index)
                fGrid->DoUnSplit(bars, index);
        }
        ASSERT_EQ(fGrid->GetPanes().GetCount(), 1);
        EXPECT_TRUE(Pane().IsTopFrameVisible() && Pane().IsLeftFrameVisible() && Pane().GetBottomFrame());
        EXPECT_TRUE(Pane().GetHScrollBar() && Pane().GetVScrollBar());
        EXPECT_TRUE(ShowsAsRepainted());
    }
}

// Two panes merge, in a grid of four, while memory fails: the panes that stay take over the frames and scroll bars of
// those that go, or nothing changes.
TEST_F(PanesWithoutMemory, AMergeIsMadeWholeOrNotAtAll)
{
    fGrid->ShowColFooters(true);
    ASSERT_TRUE(fGrid->DoSplit(false, 1, 200, false, false));
    for (const bool rows : {true, false}) {
        SCOPED_TRACE(rows ? "rows" : "columns");
        int64_t refused = 0;
        for (int64_t first = 0;; ++first) {
            bool failed = false;
            for (int64_t second = 0; second < 4 && !HasFailure(); ++second) {
                SCOPED_TRACE("allocations " + std::to_string(first) + " and " + std::to_string(second) + " after it");
                ASSERT_TRUE(fGrid->DoSplit(true, 1, 120, false, false));
                const std::string before = Describe();
                const int32_t panes = fGrid->GetPanes().GetCount();
                {
                    const test::FailingAllocations failing(first, second);
                    try {
                        fGrid->DoUnSplit(rows, 2);
                    } catch (const std::bad_alloc&) {
                    }
                    failed = failing.HasFailed();
                }
                if (fGrid->GetPanes().GetCount() == panes) {
                    ++refused;
                    EXPECT_EQ(Describe(), before);
                    fGrid->DoUnSplit(true, 1);
                } else {
                    EXPECT_EQ(fGrid->GetPanes().GetCount(), 2);
                    EXPECT_EQ(Describe().find("not its child"), std::string::npos) << Describe();
                    if (!rows) {
                        fGrid->DoUnSplit(true, 1);
                        ASSERT_TRUE(fGrid->DoSplit(false, 1, 200, false, false));
                    }
                }
            }
            if (!failed || HasFailure())
                break;
        }
        EXPECT_GT(refused, 5);
    }
    EXPECT_EQ(fGrid->GetPanes().GetCount(), 2);
    fGrid->DoUnSplit(false, 1);
    EXPECT_TRUE(Pane().IsTopFrameVisible() && Pane().IsLeftFrameVisible() && Pane().GetBottomFrame());
    EXPECT_TRUE(Pane().GetHScrollBar() && Pane().GetVScrollBar());
    EXPECT_TRUE(ShowsAsRepainted());
}

} // namespace
