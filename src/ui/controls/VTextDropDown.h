// The drop-down, or combo box, for a list of texts. Its value is a string.
#pragma once

#include "ui/controls/VDropDown.h"

class VTextDropDownList;
class VViewScroller;

class VTextDropDown : public VDropDown {
public:
    explicit VTextDropDown(VView* parent);
    /// A record also gives the command its choice list and its first value.
    VTextDropDown(VView* parent, VPainter* painter, VResourceFile* file, int16_t id, int32_t command = 0);

    /// Sends the command at most once between two keys or clicks, and answers the same again until then.
    bool TryCommand() override;

    bool CanDropDown() const override;
    int32_t GetDropWindowHeight(int32_t available) const override;
    void PaintEditRect(VPainter* painter, const VRect& rect) override;
    void DoInitDropDown(VWindow* window) override;
    void DoDeInitDropDown() override;
    void DoDropDown(VClic& clic) override;
    VEditField* MakeEditFrame() override;
    void DoUpdate() override;

    void MakeValue() override;
    VFrame* Clone(VView* parent, VPainter* painter) override;
    void Copy(VView* parent, VFrame* source, VPainter* painter) override;
    bool DoMouseWheel(VClic& clic) override;
    KeyResult DoKey(VKeySwitch& key) override;
    void DoTakeFocus() override;
    bool CanLoseFocus() const override { return fCancelled || !fCommand || VDropDown::CanLoseFocus(); }
    bool DoCommand(VObject* sender, int32_t command, intptr_t parameter) override;
    CursorID FindCursor(const VPoint& point) const override;

private:
    static constexpr int16_t kDefaultVisibleLines = 5;

    VArrayValue* GetChoices() const { return fCommand ? fCommand->GetChoiceList() : nullptr; }
    void ReadChoices(const ControlRecord& record, VResourceFile& file);
    KeyResult DoOtherKey(VKeySwitch& key);
    bool CommitTypedText();
    void CommitChoice();
    /// Tells the parent that the box is done with, so that a tool bar can give the focus back to what it serves.
    void Done();

    VViewScroller* fScroller = nullptr;
    VTextDropDownList* fList = nullptr;
    int16_t fVisibleLines = kDefaultVisibleLines;
    bool fFontList = false;
    /// What was last committed was refused.
    bool fRefused = false;
};
