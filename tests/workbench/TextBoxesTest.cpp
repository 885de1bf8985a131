/*
 * Checks that a text box, when drawn, reaches as far down as measuring the same text foretold, for
 * each width from 40 to 99. The measuring call gets one block and the drawing call a copy, and the
 * port's damage tells how far down the drawing went.
 */
#include "workbench/text/TextBoxes.h"
#include "platform/graphics/Text.h"
#include "platform/memory/Handles.h"
#include "workbench/host/Host.h"

#include <gtest/gtest.h>

namespace {

TEST(TextBoxes, TextIsDrawnInTheLinesThatWereMeasured)
{
    workbench::Host host;
    workbench::ServeTextBoxes(host);
    const platform::OwnedPort port(platform::NewGWorld(platform::MakeRect(0, 0, 100, 200)));
    const platform::PortScope scope(port.get());
    const platform::OwnedHandle text(platform::NewHandleFrom("one two three four five six\rseven"));
    const int32_t lineHeight = platform::GetFontInfo().LineHeight();

    for (int32_t width = 40; width < 100; ++width) {
        wire::EngineBlock measured{};
        measured.textHandle = text.get();
        measured.textLength = 32000;
        wire::EngineBlock drawn = measured;
        measured.param1 = width;
        host.Call(wire::kMeasureTextBox, measured);
        EXPECT_LE(measured.table, width);
        EXPECT_GE(measured.record, 3);

        drawn.param1 = 1;
        drawn.param3 = width - 1;
        drawn.param4 = 200;
        drawn.shortValue = platform::kJustifyLeft;
        // Empties the damage left by the previous width, so that the reading below covers this
        // drawing alone.
        platform::TakePortDamage(port.get());
        host.Call(wire::kDrawTextBox, drawn);
        // Half a line of slack: a whole line too many or too few still fails.
        EXPECT_NEAR(platform::TakePortDamage(port.get()).bottom, measured.field, lineHeight / 2) << width;
    }
}

} // namespace
