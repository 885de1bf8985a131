#include "workbench/text/TextBoxes.h"

#include "platform/base/Saturate.h"
#include "platform/graphics/Text.h"
#include "platform/memory/Handles.h"
#include "workbench/host/Host.h"

namespace workbench {

namespace {

/// A box of lines is drawn a pixel inside each side of the width at which it was measured. Measuring allows for
/// that, so that both break the text at the same places.
constexpr int32_t kSideMargins = 2;

std::string_view TextOf(const wire::EngineBlock& block)
{
    return platform::HandleText(static_cast<platform::Handle>(block.textHandle))
        .substr(0, Saturate<size_t>(block.textLength));
}

void MeasureTextBox(wire::EngineBlock& block)
{
    const int32_t wrapWidth = std::max(Saturate<int16_t>(block.param1) - kSideMargins, 1);
    const std::vector<platform::TextLine> lines = platform::BreakLines(TextOf(block), wrapWidth);
    block.table = Saturate<int16_t>(std::ranges::max(lines, {}, &platform::TextLine::width).width);
    block.field = Saturate<int16_t>(std::ssize(lines) * platform::GetFontInfo().LineHeight());
    block.record = Saturate<int32_t>(lines.size());
}

void DrawTextBox(wire::EngineBlock& block)
{
    platform::TETextBox(TextOf(block), platform::MakeRect(block.param1, block.param2, block.param3, block.param4),
                        block.shortValue, platform::TextBoxBackground::Transparent);
}

} // namespace

void ServeTextBoxes(Host& host)
{
    host.Register(wire::kMeasureTextBox, MeasureTextBox);
    host.Register(wire::kDrawTextBox, DrawTextBox);
}

} // namespace workbench
