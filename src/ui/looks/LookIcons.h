// The arrows and marks of a look. Each is read from the resources, by name, when it is first needed.
#pragma once

#include "graphics/pictures/VIcon.h"

#include <map>
#include <string>

struct LookPart;

class LookIcons {
public:
    /// The arrow of the part's method: "ArrowLeft" and so on, and then the suffix.
    VIcon& MakeScrollIcon(const LookPart& part, const char* suffix = "");
    /// The check or radio mark of the part's status, such as "WinCheckPushedMixed" for the prefix "Win".
    VIcon& MakeMarkIcon(const LookPart& part, const char* prefix);

private:
    VIcon& Get(VPainter& painter, const std::string& name);

    std::map<std::string, VIcon> fIcons;
};
