/*
 * Passes the plug-in's alerts, questions and tips to the host's responder and puts the answers
 * back into the engine block. Texts arrive as counted Mac Roman strings, mostly by address, and
 * are turned into UTF-8 on the way out; a typed answer is turned back. The responder is fetched
 * anew for each call and not kept.
 */
#include "workbench/environment/Questions.h"

#include "platform/graphics/Types.h"
#include "platform/intl/Encodings.h"
#include "wire/Arguments.h"
#include "workbench/host/Responder.h"

namespace workbench {

namespace {

template <size_t Capacity>
std::string ToUTF8(const wire::CountedString<Capacity>& text)
{
    return platform::MacRomanToUTF8(text.template As<std::string_view>());
}

// The parameter is the address of a counted string; 0 stands for a text that was not given and
// becomes an empty one.
std::string TextAt(intptr_t param)
{
    return param ? ToUTF8(*wire::ToPointer<wire::String255>(param)) : std::string();
}

} // namespace

Questions::Questions(Host& host)
    : fHost(host)
{
    host.Register(wire::kAlert, this, &Questions::Alert);
    host.Register(wire::kConfirm, this, &Questions::Confirm);
    host.Register(wire::kRequest, this, &Questions::Request);
    host.Register(wire::kCreateTip, this, &Questions::CreateTip);
}

void Questions::Alert(wire::EngineBlock& block)
{
    fHost.GetResponder().Alert(TextAt(block.param1));
}

void Questions::Confirm(wire::EngineBlock& block)
{
    block.param2 = fHost.GetResponder().Confirm(TextAt(block.param1));
}

void Questions::Request(wire::EngineBlock& block)
{
    // param2 serves both ways: its text is copied out before the responder is asked, and the
    // answer then overwrites it. Without an answer the string stays as it was and flag1 is false.
    const std::optional<std::string> answer = fHost.GetResponder().Request(
        {TextAt(block.param1), TextAt(block.param2), TextAt(block.param3), TextAt(block.param4)});
    block.flag1 = answer.has_value();
    if (answer)
        wire::ToPointer<wire::String255>(block.param2)->Assign(platform::UTF8ToMacRoman(*answer));
}

void Questions::CreateTip(wire::EngineBlock& block)
{
    const platform::Rect& bounds = *wire::ToPointer<platform::Rect>(block.param1);
    // param3 and param4 hold a point only when param2 carries the tag. Otherwise the tip points at
    // the lower left corner: bounds with left 10 and bottom 40 give the point 10, 40.
    const bool hasPoint = block.param2 == wire::kTipPointTag;
    fHost.GetResponder().ShowTip({ToUTF8(block.string), bounds.left, bounds.top, bounds.right, bounds.bottom,
                                  hasPoint ? static_cast<int32_t>(block.param3) : bounds.left,
                                  hasPoint ? static_cast<int32_t>(block.param4) : bounds.bottom});
}

} // namespace workbench
