// The editor of the entry bar: it shows the edit text of the current cell, and the user can type into it instead of
// into the cell. The view's input ends and commits what it holds.
#pragma once

#include "text/editor/VTextEditor.h"

#include <array>
#include <memory>

class VCommand;
class VTextMenu;
class tbTabulon;

class tbInputEditor final : public VTextEditor {
public:
    /// The commands of the pop-up menu: a function template, a cell name, a host field.
    static constexpr int32_t kInsertFunction = 1000;
    static constexpr int32_t kInsertCellName = 1001;
    static constexpr int32_t kInsertField = 1002;

    tbInputEditor(VViewScroller* scroller, bool plain);
    ~tbInputEditor() override;

    /// Registers with the view, which gets the keys that the editor leaves.
    void SetTabulon(tbTabulon* view);
    tbTabulon* GetTabulon() const { return fView; }
    /// The view is going.
    void ForgetTabulon();
    /// A locked bar refuses the focus, so that a locked cell can't be edited through it.
    void SetLocked(bool locked);
    bool IsLocked() const { return fLocked; }
    /// Visible, and in a tool bar that the user has not hidden.
    bool IsShownToUser() const;

    KeyResult DoKey(VKeySwitch& key) override;
    bool DoRightMouse(VClic& clic) override;
    bool AskFocus() override;
    bool DoCommand(VObject* sender, int32_t command, intptr_t parameter) override;
    VCommand* FindCommand(int32_t command) const override;
    void DoDispose() override;
    void SetHidden(bool hidden) override;

private:
    bool TakesKey(VKeySwitch& key, bool& lineBreak) const;
    void Insert(const VString& text, int32_t caretBack);
    void _UpdateTabulon();
    void FillNameMenu(VTextMenu& menu, VPainter* painter) const;

    tbTabulon* fView = nullptr;
    std::array<std::unique_ptr<VCommand>, 3> fCommands; ///< Those of the pop-up menu.
    bool fLocked = false;
};
