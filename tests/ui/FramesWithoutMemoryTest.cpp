// A frame that is made, moved or copied while an allocation fails is wholly where it was or wholly where it goes: no
// parent is left with a half-made child, or with a child that doesn't know it, or without one that does.
#include "core/strings/VString.h"
#include "graphics/painters/VComputingPainter.h"
#include "platform/windows/Windows.h"
#include "tests/area/FailingAllocations.h"
#include "tests/support/ui/UiTest.h"
#include "ui/controls/VCheckRadioButton.h"
#include "ui/controls/VEditBox.h"
#include "ui/controls/VPushButton.h"
#include "ui/controls/VTextDropDown.h"
#include "ui/docking/VSpace.h"
#include "ui/docking/VToolBar.h"
#include "ui/frames/VView.h"
#include "ui/scrolling/VScrolledView.h"

#include <functional>
#include <gmock/gmock.h>
#include <new>
#include <string>

using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

/// Runs the step with each allocation failing in turn, from the first until the step no longer meets one, and
/// checks after each attempt.
void EachAllocationFailing(const std::function<void()>& step, const std::function<void(int64_t attempt)>& check)
{
    for (int64_t attempt = 0; !testing::Test::HasFailure(); ++attempt) {
        SCOPED_TRACE("allocation " + std::to_string(attempt));
        bool failed = false;
        {
            const test::FailingAllocations failing(attempt);
            try {
                step();
            } catch (const std::bad_alloc&) {
            }
            failed = failing.HasFailed();
        }
        check(attempt);
        if (!failed)
            break;
    }
}

TEST(FrameListWithoutMemory, AnAdditionIsWholeOrNone)
{
    int elements[3];
    for (const int held : {0, 2}) {
        SCOPED_TRACE(std::to_string(held) + " held");
        std::unique_ptr<FrameList<int>> list;
        const auto fill = [&] {
            list = std::make_unique<FrameList<int>>();
            for (int i = 0; i < held; ++i)
                list->Add(&elements[i]);
        };
        fill();
        EachAllocationFailing([&] { list->Add(&elements[2]); },
                              [&](int64_t) {
                                  std::vector<int*> expected;
                                  for (int i = 0; i < held; ++i)
                                      expected.push_back(&elements[i]);
                                  if (list->Contains(&elements[2]))
                                      expected.push_back(&elements[2]);
                                  EXPECT_THAT(list->ToVector(), ElementsAreArray(expected));
                                  EXPECT_EQ(list->GetCount(), static_cast<int32_t>(expected.size()));
                                  // An addition that failed can be made again.
                                  list->Add(&elements[2]);
                                  EXPECT_EQ(list->Last(), &elements[2]);
                                  EXPECT_EQ(list->GetCount(), held + 1);
                                  fill();
                              });
    }
}

// Room made ahead serves the additions after it, also after removals, with no memory at all; once it is used up,
// additions ask for memory again.
TEST(FrameListWithoutMemory, ReservedRoomNeedsNoMemory)
{
    int elements[40];
    for (const int held : {0, 3, 30}) {
        SCOPED_TRACE(std::to_string(held) + " held");
        FrameList<int> list;
        for (int i = 0; i < held; ++i)
            list.Add(&elements[i]);
        list.Reserve(4);
        {
            const test::FailingAllocations failing(0);
            list.Remove(&elements[0]);
            for (int i = 0; i < 4; ++i)
                list.Add(&elements[held + i]);
            EXPECT_FALSE(failing.HasFailed());
            EXPECT_THROW(list.Add(&elements[held + 5]), std::bad_alloc);
        }
        EXPECT_EQ(list.GetCount(), held - (held > 0 ? 1 : 0) + 4);
        EXPECT_EQ(list.Last(), &elements[held + 3]);
        EXPECT_FALSE(list.Contains(&elements[held + 5]));
    }
}

using FramesWithoutMemory = UiTest;

/// The children of a view, which the view counts as many.
std::vector<VFrame*> ChildrenOf(const VView& view)
{
    std::vector<VFrame*> children = view.GetChildren().ToVector();
    EXPECT_EQ(view.GetChildren().GetCount(), static_cast<int32_t>(children.size()));
    return children;
}

/// A tool bar lays out its items as each one comes.
struct Bar : VToolBar {
    explicit Bar(VView* parent)
        : VToolBar(parent, 0, 0)
    {
    }
};

TEST_F(FramesWithoutMemory, AFrameThatCantBeMadeIsNoChild)
{
    for (const bool toolBar : {false, true}) {
        SCOPED_TRACE(toolBar ? "in a tool bar" : "in a view");
        VView* parent = toolBar ? new Bar(fWindow.get()) : new VView(fWindow.get());
        new VFrame(parent);
        const std::vector<VFrame*> before = ChildrenOf(*parent);
        VFrame* made = nullptr;
        EachAllocationFailing([&] { made = new VFrame(parent); },
                              [&](int64_t) {
                                  std::vector<VFrame*> expected = before;
                                  if (made)
                                      expected.push_back(made);
                                  EXPECT_THAT(ChildrenOf(*parent), ElementsAreArray(expected));
                                  DisposeFrame(std::exchange(made, nullptr));
                              });
    }
}

TEST_F(FramesWithoutMemory, AFrameThatCantMoveStaysWithItsParent)
{
    auto* from = new VView(fWindow.get());
    auto* to = new VView(fWindow.get());
    auto* staying = new VFrame(to);
    auto* moving = new VFrame(from);
    for (const bool direct : {true, false}) {
        SCOPED_TRACE(direct ? "direct" : "told");
        EachAllocationFailing(
            [&] {
                if (direct)
                    moving->SetParentDirect(to);
                else
                    moving->SetParent(to);
            },
            [&](int64_t) {
                if (moving->GetParent() == to) {
                    EXPECT_THAT(ChildrenOf(*to), ElementsAre(staying, moving));
                    EXPECT_THAT(ChildrenOf(*from), ElementsAre());
                } else {
                    EXPECT_EQ(moving->GetParent(), from);
                    EXPECT_THAT(ChildrenOf(*to), ElementsAre(staying));
                    EXPECT_THAT(ChildrenOf(*from), ElementsAre(moving));
                }
                moving->SetParentDirect(from);
            });
    }
}

// A window lists itself among the toolbox's windows and owns a window of the platform; one that can't have both is
// not made, and takes nothing with it.
TEST_F(FramesWithoutMemory, AWindowThatCantBeMadeIsNotListed)
{
    VWindow* made = nullptr;
    EachAllocationFailing([&] { made = new VWindow(nullptr, WindowStyle::kDocument, false, false, true); },
                          [&](int64_t) {
                              if (made) {
                                  ASSERT_NE(made->GetParentMacHwnd(), nullptr);
                                  EXPECT_EQ(VWindow::FindWindow(made->GetParentMacHwnd()), made);
                              }
                              delete std::exchange(made, nullptr);
                          });
}

// A window grows, and its only child with it, while each allocation fails in turn: without the memory for the
// platform's bigger window, the wrapper keeps the old size as the platform does. Before, the wrapper believed the new
// size that the platform had refused.
TEST_F(FramesWithoutMemory, AWindowThatCantGrowKeepsItsSizeEverywhere)
{
    VWindow window(nullptr, WindowStyle::kDocument, true, false, true);
    auto* content = new VView(&window);
    window.SetSize(200, 100, RedrawMode::kInvalidate);
    int64_t failures = 0;
    EachAllocationFailing([&] { window.SetSize(640, 480, RedrawMode::kInvalidate); },
                          [&](int64_t) {
                              const platform::Rect bounds = platform::GetWindowPortBounds(window.GetParentMacHwnd());
                              EXPECT_EQ(window.GetWidth(), bounds.Width());
                              EXPECT_EQ(window.GetHeight(), bounds.Height());
                              EXPECT_EQ(content->GetWidth(), bounds.Width());
                              failures += window.GetWidth() == 200;
                              window.SetSize(200, 100, RedrawMode::kInvalidate);
                          });
    EXPECT_GT(failures, 0);
}

/// Frames of the toolbox that are copied, each with a title and, for a view, children of its own.
struct Original {
    const char* name;
    std::function<VFrame*(VView* parent)> make;
};

const Original kOriginals[] = {
    {"Frame", [](VView* parent) { return new VFrame(parent); }},
    {"ViewWithChildren",
     [](VView* parent) {
         auto* view = new VView(parent);
         new VFrame(view);
         (new VPushButton(view))->SetTitle(VText("inner"));
         return view;
     }},
    {"PushButton", [](VView* parent) { return new VPushButton(parent); }},
    {"CheckBox", [](VView* parent) { return new VCheckBox(parent); }},
    {"RadioButton", [](VView* parent) { return new VRadioButton(parent); }},
    {"DropDown", [](VView* parent) { return new VTextDropDown(parent); }},
    {"EditBox", [](VView* parent) { return new VEditBox(parent, nullptr, nullptr, 0); }},
    {"Space", [](VView* parent) { return new VSpace(parent, true); }},
    {"ScrolledView",
     [](VView* parent) {
         auto* view = new VScrolledView(parent);
         new VPushButton(view);
         return view;
     }},
};

class CloneWithoutMemory : public UiTest, public testing::WithParamInterface<Original> {};

TEST_P(CloneWithoutMemory, LeavesNoHalfMadeCopy)
{
    auto* parent = new VView(fWindow.get());
    VFrame* original = GetParam().make(parent);
    original->SetTitle(VText("original"));
    VComputingPainter painter;
    VFrame* clone = nullptr;
    EachAllocationFailing([&] { clone = original->Clone(parent, &painter); },
                          [&](int64_t) {
                              if (clone) {
                                  EXPECT_THAT(ChildrenOf(*parent), ElementsAre(original, clone));
                                  EXPECT_EQ(clone->GetTitle() ? clone->GetTitle()->ToBytes() : "", "original");
                              } else {
                                  EXPECT_THAT(ChildrenOf(*parent), ElementsAre(original));
                              }
                              DisposeFrame(std::exchange(clone, nullptr));
                          });
}

INSTANTIATE_TEST_SUITE_P(Frames, CloneWithoutMemory, testing::ValuesIn(kOriginals),
                         [](const testing::TestParamInfo<Original>& info) { return std::string(info.param.name); });

} // namespace
