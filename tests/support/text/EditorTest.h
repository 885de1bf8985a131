// A focused text editor, 120 by 50 with a vertical scroll bar, in the controls' panel.
#pragma once

#include "core/strings/VString.h"
#include "tests/support/ui/ControlsTest.h"
#include "text/editor/VTextEditor.h"
#include "ui/scrolling/VViewScroller.h"

#include <utility>

namespace test {

// Puts a text editor inside a scroller on the controls' panel and gives it the focus, ready for a
// test to type into. Tests set text with Put and read the result back through Shown, Selection and
// the editor's list of word breaks.
class EditorTest : public ControlsTest {
protected:
    struct Editor : VTextEditor {
        using VTextEditor::VTextEditor;
        void DoWordBreak(int32_t oldCount, int32_t newCount) override { fBreaks.emplace_back(oldCount, newCount); }

        std::vector<std::pair<int32_t, int32_t>> fBreaks;
    };

    EditorTest()
    {
        fScroller->SetUserFrame(fEditor, true);
        fScroller->SetCoords(10, 100, 120, 50, RedrawMode::kInvalidate);
        fEditor->SetFontSize(12, false, true);
        // Clears the flag after the setup calls, so that a change seen later comes from the test.
        fEditor->SetChanged(false);
        fEditor->AskFocus();
    }

    void Put(std::u16string_view text)
    {
        VText value;
        value.FromUTF16(text);
        fEditor->SetText(value, true);
    }

    std::string Shown() const
    {
        VText text;
        fEditor->GetUnfilteredText(text);
        return text.ToUTF8();
    }

    std::pair<int32_t, int32_t> Selection() const
    {
        std::pair<int32_t, int32_t> ends;
        fEditor->GetSelectionPos(ends.first, ends.second);
        return ends;
    }

    // The panel exists by now, since the base constructor made it. The scroller must stay declared
    // before the editor, which takes it as its parent.
    VViewScroller* fScroller = new VViewScroller(fPanel, true, false);
    Editor* fEditor = new Editor(fScroller, true, true, false);
};

} // namespace test

using test::EditorTest;
