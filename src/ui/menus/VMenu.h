// A menu that the toolkit draws itself.
// TODO: only what the tool bars call is declared; the rest comes with the menus.
#pragma once

#include "core/VObject.h"

class VMenu : public VObject {
public:
    /// The point is global.
    virtual int32_t RunAsPopup(int32_t left, int32_t top, bool alignRight = false);
    virtual void DoLineCommand(int16_t item);
    virtual void SetMini(bool mini);
    virtual void DeleteMenuObject(bool flag);
};
