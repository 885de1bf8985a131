/*
 * Replaces the plain test window by one whose owner grants the focus, and puts in it a panel that
 * records the commands it gets.
 */
#include "tests/support/ui/ControlsTest.h"

#include "platform/windows/Screen.h"

namespace test {

VCommand* CommandPanel::FindCommand(int32_t id) const
{
    // A command is made when its id is first asked for, and later calls find the same one.
    // References into a std::map stay valid as others are added, so callers may keep the pointer.
    return id > 0 ? &fCommands.try_emplace(id, id).first->second : nullptr;
}

bool CommandPanel::DoCommand(VObject* sender, int32_t command, intptr_t parameter)
{
    if (command <= 0)
        return VView::DoCommand(sender, command, parameter);
    VText value;
    GetCommandString(value, command);
    fSent.push_back(std::to_string(command) + "=" + value.ToUTF8());
    return !fHandler || fHandler();
}

ControlsTest::ControlsTest()
    : fFile(fBlock, true)
{
    // The place is copied first, because the reset destroys the window that it is read from.
    const VRect place(*fWindow);
    fWindow.reset();
    fWindow = std::make_unique<VWindow>(&fOwner, WindowStyle::kDocument, false, false, true);
    fWindow->SetCoords(place.GetX(), place.GetY(), place.GetWidth(), place.GetHeight(), RedrawMode::kNone);
    fWindow->SetVisible(true);
    fPanel = new CommandPanel(fWindow.get());
}

ControlsTest::~ControlsTest()
{
    DisposeFrame(fPanel);
    // The window refers to fOwner, which is destroyed before the base class's members, so it can't
    // be left for UiTest to release.
    fWindow.reset();
}

ByteWriter ControlsTest::Header(int32_t command, int32_t x, int32_t y, int32_t width, int32_t height)
{
    return ByteWriter().I32(command).I32(x).I32(y).I32(width).I32(height);
}

std::string ControlsTest::TextOf(int32_t id) const
{
    VText text;
    Command(id).GetString(text);
    return text.ToUTF8();
}

std::vector<uint32_t> ControlsTest::PixelsOf(const VFrame& frame)
{
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < frame.GetHeight(); ++y) {
        for (int32_t x = 0; x < frame.GetWidth(); ++x)
            pixels.push_back(platform::GetScreenPixel(At(frame, x, y)));
    }
    return pixels;
}

} // namespace test
