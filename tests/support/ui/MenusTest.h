// A frame that owns commands and shortcuts for menus, and notes what they send; and a way to write menu resources.
#pragma once

#include "platform/menus/Menus.h"
#include "tests/support/ui/ControlsTest.h"
#include "ui/events/VKeySwitch.h"
#include "ui/menus/MenuResources.h"

namespace test {

// Gives menus a source of shortcuts and keeps the parameter of the last positive command, while
// the panel class it derives from records the command itself. A fixture places this owner in the
// panel, writes menu resources into the memory file, and supplies points in open menus for the
// input script.
class MenuOwner : public CommandPanel {
public:
    using CommandPanel::CommandPanel;

    VShortcut* FindShortcut(int32_t command) const override
    {
        const auto found = fShortcuts.find(command);
        return found == fShortcuts.end() ? nullptr : &found->second;
    }
    bool DoCommand(VObject* sender, int32_t command, intptr_t parameter) override
    {
        if (command > 0)
            fParameter = parameter;
        return CommandPanel::DoCommand(sender, command, parameter);
    }

    mutable std::map<int32_t, VShortcut> fShortcuts;
    intptr_t fParameter = -1;
};

class MenusTest : public ControlsTest {
protected:
    using Texts = std::vector<std::string>;

    struct Item {
        std::string text;
        int32_t command;
        OSType kind = kTextMenuItem;
        bool isSwitch = false;
        int16_t data = 0;
        int16_t icon = 0;
    };

    static constexpr int32_t kMenuCommand = 50;

    MenusTest() { fOwner = new MenuOwner(fPanel); }
    // Fails the test if a loop asked for more input than was scripted.
    ~MenusTest() override { EXPECT_FALSE(platform::ScriptRanOut()); }

    void AddMenu(int16_t id, const std::string& title, const std::vector<Item>& items, int32_t command = kMenuCommand,
                 int16_t claimedExtra = 0)
    {
        ByteWriter data;
        // The count can differ from the items that follow: three items with a claimedExtra of 2
        // announce five, which lets a test write a record that ends too early.
        data.PString(title, kMenuTextSize).I32(command).I16(int16_t(items.size() + claimedExtra));
        for (const Item& item : items) {
            data.PString(item.text, kMenuTextSize).I16(item.icon).Zeros(2).I32(item.command).U32(item.kind);
            data.U8(item.isSwitch ? 0x80 : 0).Zeros(1).I16(item.data);
        }
        fFile.CreateResource(kTextMenuResource, id, nullptr, data.Data().data(), int32_t(data.Size()));
    }

    VCommand& Own(int32_t command) const { return *fOwner->FindCommand(command); }

    /// A point of an open menu, for a script; a negative `y` counts from the bottom.
    static std::function<platform::Point()> InMenu(size_t depth, int32_t x, int32_t y)
    {
        // The bounds are read when the script calls this, not when it is queued, as the menu need
        // not be open before then. With a top of 100 and a bottom of 300, a y of 5 gives 105 and a
        // y of -5 gives 295.
        return [=] {
            const platform::Rect bounds = platform::GetOpenMenuBounds(depth);
            return platform::MakePoint(bounds.left + x, (y < 0 ? bounds.bottom : bounds.top) + y);
        };
    }

    // Hides the private fOwner of ControlsTest, which is the window's owner.
    MenuOwner* fOwner;
};

} // namespace test

using test::MenusTest;
