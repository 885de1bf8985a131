// A user command: an id, a name, an enabled state, and perhaps a value and a list of choices. The controls and menus
// that show it listen to it, so they always agree. A group's value is the id of its selected member.
#pragma once

#include "core/strings/VString.h"
#include "ui/frames/FrameList.h"
#include "ui/frames/FrameTypes.h"

#include <memory>
#include <vector>

class VArrayValue;
class VCommand;
class VFrame;

/// What a command needs of a control. VControl implements it.
class IControlListener {
public:
    virtual VFrame* GetListeningFrame() = 0;
    virtual void SetEnabled(bool enabled, RedrawMode mode) = 0;
    virtual void RedrawValue(RedrawMode mode) = 0;
    /// The command is being deleted: clear the pointers that name it, and only those.
    virtual void ForgetCommand(VCommand* command) = 0;

protected:
    ~IControlListener() = default;
};

/// What a command needs of a menu. VMenu implements it.
class IMenuListener {
public:
    virtual void UpdateCommand(VCommand* command) = 0;
    virtual void ForgetCommand(VCommand* command) = 0;

protected:
    ~IMenuListener() = default;
};

class VCommand : public VObject {
public:
    /// As a group's value, makes every member kMixed.
    static constexpr int32_t kMixedGroup = -97;
    /// The value of a check box or a group's member that is neither on (1) nor off (0).
    static constexpr int32_t kMixed = 2;

    explicit VCommand(int32_t id);
    VCommand(int32_t id, const VString& name, bool isGroup);
    ~VCommand() override;

    int32_t GetCommand() const { return fID; }
    void SetCommand(int32_t id) { fID = id; }
    void GetName(VString& name) const;
    /// Menus follow; controls are not redrawn.
    void SetName(const VString& name, RedrawMode mode);
    bool IsEnabled() const { return fEnabled; }
    void SetEnabled(bool enabled, RedrawMode mode);

    /// May be null.
    VValue* GetValue() const { return fValue.get(); }
    bool IsNull() const;
    /// Takes a copy of the value, which may be null. Every listener follows, the sender too.
    void SetValue(VFrame* sender, const VValue* value, RedrawMode mode);
    /// The same, adopting the value.
    void SetValue(VFrame* sender, std::unique_ptr<VValue> value, RedrawMode mode);
    int32_t GetLong() const;
    /// These two redraw nothing when the value stays, and never the sender.
    void SetLong(VFrame* sender, int32_t number, RedrawMode mode);
    void SetString(VFrame* sender, const VString& text, RedrawMode mode);
    void GetString(VString& text) const;

    VArrayValue* GetChoiceList() const { return fChoices; }
    /// Unless it is `borrowed`, the list becomes the command's.
    void SetChoiceList(VArrayValue* list, bool borrowed);
    void SetValueFromChoiceList(VFrame* sender, int32_t index, RedrawMode mode);
    /// The position of the value, or of the command's own when it is null; 0 for none.
    int32_t FindValueInChoiceList(const VValue* value = nullptr) const;

    bool IsGroup() const { return fIsGroup; }
    VCommand* GetGroupVCommand() const { return fGroup; }
    void AddMember(VCommand& member);

    void AddListener(IControlListener* control) { fControls.Add(control); }
    void DeleteListener(IControlListener* control) { fControls.Remove(control); }
    void AddListener(IMenuListener* menu) { fMenus.Add(menu); }
    void DeleteListener(IMenuListener* menu) { fMenus.Remove(menu); }
    const FrameList<IControlListener>& GetControlListeners() const { return fControls; }
    void UpdateListeners(VFrame* sender, RedrawMode mode);

private:
    /// False when it was that long already.
    bool StoreLong(int32_t number);
    void SpreadOverGroup(VValue& value);

    int32_t fID;
    VStr<255> fName;
    bool fEnabled = true;
    bool fIsGroup = false;
    bool fChoicesBorrowed = false;
    std::unique_ptr<VValue> fValue;
    VArrayValue* fChoices = nullptr;
    FrameList<IControlListener> fControls;
    FrameList<IMenuListener> fMenus;
    VCommand* fGroup = nullptr;
    std::vector<VCommand*> fMembers;
};
