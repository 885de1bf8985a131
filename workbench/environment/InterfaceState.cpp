#include "workbench/environment/InterfaceState.h"

#include "platform/intl/Encodings.h"
#include "wire/Arguments.h"

namespace workbench {

namespace {

std::string_view LanguageWord(wire::EngineLocalizedString which)
{
    using enum wire::EngineLocalizedString;
    switch (which) {
    case kOpenTableBracket: return "[";
    case kCloseTableBracket: return "]";
    case kOpenIndexBracket: return "{";
    case kCloseIndexBracket: return "}";
    case kAssignment: return ":=";
    case kInterprocessPrefix: return "<>";
    }
    return {};
}

void GetLocalizedString(wire::EngineBlock& block)
{
    block.name.Assign(LanguageWord(static_cast<wire::EngineLocalizedString>(block.param1)));
    if (block.name.length == 0)
        block.error = kNotFound;
}

} // namespace

InterfaceState::InterfaceState(Host& host)
{
    host.Register(wire::kGetCurrentLook, [this](wire::EngineBlock& block) { block.param1 = fLook; });
    host.Register(wire::kGetMenuMode,
                  [this](wire::EngineBlock& block) { block.param1 = fCustomMenus ? wire::kCustomMenuMode : 0; });
    host.Register(wire::kGetToolbarInfo, [](wire::EngineBlock& block) { block.param1 = block.param2 = 0; });
    // Full screen hides the host's tool bar and shows it again after; there is none to hide.
    host.Register(wire::kShowToolbar, [](wire::EngineBlock&) {});
    // The platform already stacks a window by its class (help over floating over documents), which is the level
    // that the plug-in asks for before it makes one.
    host.Register(wire::kSetNextWindowLevel, [](wire::EngineBlock&) {});
    host.Register(wire::kUpdateEditMenu, this, &InterfaceState::UpdateEditMenu);
    host.Register(wire::kGetLocalizedString, GetLocalizedString);
}

void InterfaceState::UpdateEditMenu(wire::EngineBlock& block)
{
    fEditMenu = {static_cast<uint32_t>(block.param1), platform::MacRomanToUTF8(block.name.As<std::string_view>()),
                 platform::MacRomanToUTF8(block.string.As<std::string_view>())};
}

} // namespace workbench
