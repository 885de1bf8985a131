/*
 * Connects the host's number, date, time and string formatting to the plug-in in two ways.
 * Handlers registered with the host take an argument from the `EngineBlock` and write the answer
 * back into it. One of them hands out a table of function pointers, which the plug-in then calls
 * directly. Those that make a text run through `Reply`, which turns an exception into a code in
 * `gRoutineError`. The next such call overwrites that code, so it must be taken straight after the
 * call in question.
 */
#include "workbench/format/Formatting.h"

#include "wire/TextRoutines.h"
#include "workbench/format/Dates.h"
#include "workbench/format/Numbers.h"
#include "workbench/host/Host.h"

#include <new>
#include <utility>

namespace workbench {

namespace {

using wire::EngineBlock;
using wire::String255;

/// What the routine called last could not do: 0, or why.
int16_t gRoutineError = 0;

/// The plug-in calls the routines directly, so nothing that they throw may unwind into it. A text that can't be made
/// stays as it was, and the error says so.
template <class Make>
void Reply(Make make) noexcept
{
    try {
        make();
        // Reached only when `make` has returned, so a success also clears an older error that was
        // never taken.
        gRoutineError = 0;
    } catch (const std::bad_alloc&) {
        gRoutineError = kNoRoom;
    } catch (...) {
        gRoutineError = kFailed;
    }
}

void DateToText(const wire::DateBlock* date, String255* text, int16_t format) noexcept
{
    Reply([&] { text->Assign(FormatDate(*date, DateFormat(format))); });
}

void TimeToText(int32_t seconds, String255* text, int16_t format) noexcept
{
    Reply([&] { text->Assign(FormatTime(seconds, TimeFormat(format))); });
}

template <auto Apply>
void ApplyInPlace(String255* text, const String255* pattern) noexcept
{
    // `text` is both source and target: `Apply` builds a string of its own before `Assign`
    // overwrites what it read.
    Reply([&] { text->Assign(Apply(text->As<std::string_view>(), pattern->As<std::string_view>())); });
}

int16_t TakeRoutineError() noexcept
{
    // Taking the error clears it, so asking twice gives 0 the second time.
    return std::exchange(gRoutineError, int16_t{0});
}

} // namespace

void RegisterFormatting(Host& host)
{
    // A plain number then fits the reply uncut; only a text made with a pattern, which can add
    // characters of its own, has to be shortened below.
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
        // A text that is no time gives 0 and no error.
        block.longValue = ParseTime(block.string.As<std::string_view>()).value_or(0);
    });
    host.Register(wire::kGetCentury, [](EngineBlock& block) {
        // With 50 and 19, the year 49 means 2049 and 50 means 1950.
        block.param1 = kPivotYear;
        block.param2 = kCentury;
    });
    host.Register(wire::kGetTextRoutines, [](EngineBlock& block) {
        *wire::ToPointer<wire::TextRoutines>(block.param1) = {1,
                                                              DateToText,
                                                              TimeToText,
                                                              nullptr,
                                                              ApplyInPlace<ApplyNumericPattern>,
                                                              ApplyInPlace<ApplyStringPattern>,
                                                              TakeRoutineError};
    });
}

} // namespace workbench
