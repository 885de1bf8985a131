#include "workbench/format/Formatting.h"

#include "wire/TextRoutines.h"
#include "workbench/format/Dates.h"
#include "workbench/format/Numbers.h"
#include "workbench/host/Host.h"

namespace workbench {

namespace {

using wire::EngineBlock;
using wire::String255;

void DateToText(const wire::DateBlock* date, String255* text, int16_t format)
{
    text->Assign(FormatDate(*date, DateFormat(format)));
}

void TimeToText(int32_t seconds, String255* text, int16_t format)
{
    text->Assign(FormatTime(seconds, TimeFormat(format)));
}

template <auto Apply>
void ApplyInPlace(String255* text, const String255* pattern)
{
    text->Assign(Apply(text->As<std::string_view>(), pattern->As<std::string_view>()));
}

} // namespace

void RegisterFormatting(Host& host)
{
    static_assert(kRealTextLength == wire::kShortStringLength);
    host.Register(wire::kFormatReal, [](EngineBlock& block) {
        RealText room;
        const std::string_view plain = FormatReal(block.real, room);
        if (const std::string_view pattern = block.string.As<std::string_view>(); !pattern.empty()) {
            const std::string text = ApplyNumericPattern(plain, pattern);
            block.string.Assign(std::string_view(text).substr(0, wire::kShortStringLength));
        } else {
            block.string.Assign(plain);
        }
    });
    host.Register(wire::kEvaluateTime, [](EngineBlock& block) {
        block.longValue = ParseTime(block.string.As<std::string_view>()).value_or(0);
    });
    host.Register(wire::kGetCentury, [](EngineBlock& block) {
        block.param1 = kPivotYear;
        block.param2 = kCentury;
    });
    host.Register(wire::kGetTextRoutines, [](EngineBlock& block) {
        *wire::ToPointer<wire::TextRoutines>(block.param1) = {
            1, DateToText, TimeToText, nullptr, ApplyInPlace<ApplyNumericPattern>, ApplyInPlace<ApplyStringPattern>};
    });
}

} // namespace workbench
