// The text editor that the view lays over a cell while the user types into it. It keeps the keys that move or edit
// inside its text, and passes the others to the view, which ends the entry or moves on.
#pragma once

#include "sheetview/input/tbInputBox.h"
#include "text/editor/VTextEditor.h"

class tbEditBox final : public VTextEditor, public tbInputBox {
public:
    /// Registers with the view as its editor in the cell. The scroller is the frame over the cell.
    tbEditBox(VViewScroller* scroller, tbTabulon& view);

    /// Passed to the format when a value that isn't a text is written into the editor.
    void SetTimeFlag(bool flag) { fTimeFlag = flag; }
    /// The filter, the font, the size at the view's scale and the face.
    void SetStyle(const tbStyle& style);
    /// Whether the style's filter keeps a template in the text.
    bool HasTemplate() const;
    /// Where typing starts in a template; the caret stays where it is without one.
    void SelectFirstEditablePosition();

    KeyResult DoKey(VKeySwitch& key) override;
    /// A cut, paste or clear of its text reaches the entry bar and the cell as a key does.
    bool DoCommand(VObject* sender, int32_t command, intptr_t parameter) override;
    void DoDispose() override;
    void DoWordBreak(int32_t oldCount, int32_t newCount) override;

    bool CanBeDeleted() const override { return true; }
    std::unique_ptr<VValue> GetInput() override;
    void MarkChanged() override { SetChanged(true); }
    VFrame& GetFrame() override { return *this; }
    void SetValue(tbTabulon& view, const tbStyle& style, const VValue& value) override;

private:
    bool TakesKey(VKeySwitch& key, int32_t caret, bool& lineBreak) const;
    void GrowByLine();
    void FollowText();
    VFrame& Holder() const;

    tbTabulon& fView;
    const VInputFilter* fFilter = nullptr; ///< The editor owns it.
    bool fTimeFlag = false;
};
