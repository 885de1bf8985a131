#include "ui/looks/LookIcons.h"

#include "system/resources/VResourceFile.h"
#include "ui/looks/LookPart.h"

VIcon& LookIcons::MakeScrollIcon(const LookPart& part, const char* suffix)
{
    const std::string name = part.method == PaintMethod::kLeftArrow    ? "ArrowLeft"
                             : part.method == PaintMethod::kRightArrow ? "ArrowRight"
                             : part.method == PaintMethod::kUpArrow    ? "ArrowTop"
                                                                       : "ArrowBottom";
    return Get(part.painter, name + suffix);
}

VIcon& LookIcons::MakeMarkIcon(const LookPart& part, const char* prefix)
{
    std::string name = prefix;
    name += part.method == PaintMethod::kRadioButton ? "Radio" : "Check";
    name += part.IsMarkPressed() ? "Pushed" : part.IsMarkDisabled() ? "Disabled" : "";
    name += part.IsMarkOn() ? "Checked" : part.IsMarkMixed() ? "Mixed" : "Normal";
    return Get(part.painter, name);
}

VIcon& LookIcons::Get(VPainter& painter, const std::string& name)
{
    return fIcons.try_emplace(name, &painter, gResFile, name.c_str()).first->second;
}
