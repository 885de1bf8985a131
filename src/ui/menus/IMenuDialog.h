// What a menu needs of a host dialog that owns it.
#pragma once

#include <cstdint>

class VCommand;
class VObject;
class VShortcut;

class IMenuDialog {
public:
    virtual VCommand* FindCommand(int32_t command) const = 0;
    virtual VShortcut* FindShortcut(int32_t command) const = 0;
    virtual bool DoCommand(VObject* sender, int32_t command, intptr_t parameter) = 0;

protected:
    ~IMenuDialog() = default;
};
