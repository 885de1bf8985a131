// A control in a cell: a push button, a radio button, a check box, a drop-down list or a combo box. It is a frame
// that the grid places in the cell, bound to a host variable (or one element of a host array) and to a host method.
// A use writes the control's value into the variable, has the host redraw its form, and queues the method with the
// area, the cell and the variable; the method runs after the host's event, never inside a language call. A change of
// the variable in the host shows in the control.
//
// Copies of a control, one for each pane, share its command, and so its value and its choices.
#pragma once

#include "core/strings/VString.h"
#include "host/engine/HostTypes.h"
#include "model/linked/tbLinkedData.h"
#include "ui/frames/VView.h"

#include <memory>

class VCommand;
class VControl;
class VPainter;
class VStream;

enum class TBControlKind : int32_t {
    kNone = 0,
    kPushButton = 1,
    kRadioButton = 2,
    kCheckBox = 3,
    kDropDown = 4,
    kComboBox = 5
};

class tbCellControl : public VView, public tbLinkedData {
public:
    static constexpr OSType kKind = FourCC("TBCC");
    static constexpr int32_t kCommand = 10000;
    static constexpr int16_t kVersion = 2;

    /// A new control of a kind; null for kNone and any other number. The painter only measures.
    static tbCellControl* Make(TBControlKind kind, VPainter* painter, const VString& title, const VString& reference,
                               const VString& method);
    /// Reads the record after its tag and kind; null for an unknown kind. Throws kNewerVersion.
    static tbCellControl* FromStream(int32_t kind, VStream* stream);
    /// Puts the control, or with none no control, into the cell in every pane, in place of the cell's content and of
    /// the control that it had; the cell's style stays. Done whole or not at all: when it fails, the cell keeps its
    /// content and its control, and the given control is disposed of.
    static void PutIntoCell(tbTabulon& view, int32_t column, int32_t row, OwnedFrame<tbCellControl> control);

    ~tbCellControl() override;

    virtual TBControlKind GetControlKind() const = 0;
    /// Writes the control's value into the variable. The view's check of the variable is the caller's.
    virtual void SetVariable();

    void ToStream(VStream* stream) const;
    /// Without scope prefix and element.
    void GetVarName(VString& name) const { name = fName; }
    /// The name, followed by the element in braces when the control shows one.
    void GetVarReference(VString& reference) const;
    EngineVarRange GetVarRange() const { return fRange; }
    int32_t GetElement() const { return fElement; }
    /// Empty without a title.
    void GetControlTitle(VString& title) const;
    void GetCallback(VString& method) const;
    VCommand* GetCommand() const { return fCommand.get(); }
    VControl* GetControl() const { return fControl; }
    /// The area that the control lies in; null before it is placed.
    ISheetArea* GetPlugIn() const;

    // The host's notifications

    /// Shows the variable's value, or nothing when the view may not read it.
    void DoEngineNotify(tbTabulon& view, tbLinkedRange* range) final;
    void StartNotifying(ISheetArea* area, wire::NotifierCallback callback) override;
    void StopNotifying(ISheetArea* area) override;
    LinkedDataKind GetDataKind() const override { return LinkedDataKind::kControl; }

    // The frame

    OSType GetKind() const override { return kKind; }
    void SetSize(int32_t width, int32_t height, RedrawMode mode) override;
    /// Also paints the inner control: printing and pictures of cells paint this frame alone, without its children.
    void DoPaint(VPainter* painter) override;
    bool DoCommand(VObject* sender, int32_t command, intptr_t parameter) override;
    VCommand* FindCommand(int32_t command) const override;
    bool DoMouseChildren(VClic& clic) override;
    void DoDispose() override;
    void Copy(VView* parent, VFrame* source, VPainter* painter) override;

protected:
    /// For copies and the stream constructors.
    explicit tbCellControl(VView* parent);
    /// A new control: the reference's prefix gives the scope, and braces an element.
    tbCellControl(const VString& reference, const VString& method);

    /// Adopts the inner control, and binds it to the command.
    void SetControl(VControl* control);
    void ReadFromStream(VStream* stream);
    /// Shows what the variable holds now.
    virtual void ShowVariable();
    bool ReadVariable(VariableBlock& variable) const;
    void WriteVariable(const VariableBlock& variable) const;

    std::shared_ptr<VCommand> fCommand;
    EngineVarRange fRange = EngineVarRange::kProcess;
    VText fName;
    int32_t fElement = -1;
    VText fMethod;
    VControl* fControl = nullptr;
    ISheetArea* fListening = nullptr;
};

class tbCellPushButton final : public tbCellControl {
public:
    explicit tbCellPushButton(VView* parent);
    explicit tbCellPushButton(VStream* stream);
    tbCellPushButton(VPainter* painter, const VString& title, const VString& reference, const VString& method);

    TBControlKind GetControlKind() const override { return TBControlKind::kPushButton; }
    VFrame* Clone(VView* parent, VPainter* painter) override;
};

class tbCellRadioButton final : public tbCellControl {
public:
    explicit tbCellRadioButton(VView* parent);
    explicit tbCellRadioButton(VStream* stream);
    tbCellRadioButton(VPainter* painter, const VString& title, const VString& reference, const VString& method);

    TBControlKind GetControlKind() const override { return TBControlKind::kRadioButton; }
    VFrame* Clone(VView* parent, VPainter* painter) override;
};

class tbCellCheckBox final : public tbCellControl {
public:
    explicit tbCellCheckBox(VView* parent);
    explicit tbCellCheckBox(VStream* stream);
    tbCellCheckBox(VPainter* painter, const VString& title, const VString& reference, const VString& method);

    TBControlKind GetControlKind() const override { return TBControlKind::kCheckBox; }
    VFrame* Clone(VView* parent, VPainter* painter) override;
};

/// Shows a host array as its choices, and the array's current element as its value.
class tbCellDropDown : public tbCellControl {
public:
    explicit tbCellDropDown(VView* parent);
    explicit tbCellDropDown(VStream* stream);
    tbCellDropDown(VPainter* painter, const VString& title, const VString& reference, const VString& method);

    TBControlKind GetControlKind() const override { return TBControlKind::kDropDown; }
    VFrame* Clone(VView* parent, VPainter* painter) override;
    void SetVariable() override;

protected:
    void ShowVariable() override;
    /// Without an inner control yet.
    tbCellDropDown(const VString& reference, const VString& method);
    void MakeInnerControl(VPainter* painter, const VString* title, bool editable);
};

/// A drop-down in which one can type: element 0 of the array holds what is typed.
class tbCellComboBox final : public tbCellDropDown {
public:
    explicit tbCellComboBox(VView* parent);
    explicit tbCellComboBox(VStream* stream);
    tbCellComboBox(VPainter* painter, const VString& title, const VString& reference, const VString& method);

    TBControlKind GetControlKind() const override { return TBControlKind::kComboBox; }
    VFrame* Clone(VView* parent, VPainter* painter) override;
    void SetVariable() override;

protected:
    void ShowVariable() override;
};
