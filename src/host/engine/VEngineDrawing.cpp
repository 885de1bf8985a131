// Numbers and times as the host writes them, and text boxes as it draws them.
#include "host/VEngine.h"
#include "host/engine/HostCalls.h"

namespace {

// Fills a block, lets the host work on it and reads the answer from the same block. Numbers,
// formats and times travel in the block's counted string, while the text of a text box is lent as
// a handle of its own. Since that handle has to be allocated, drawing or measuring a text can
// throw std::bad_alloc.
constexpr size_t kMaxTimeTextLength = 82;

/// Lends the text to the host for one call. An empty text is not sent.
void CallWithText(wire::Selector selector, const VString& text, EngineBlock& block)
{
    TextBlock lent{};
    VEngine::FillTextBlock(text, lent);
    // Owning the handle before the early return frees it on both paths. The block still holds its
    // address afterwards, so callers may read only the other fields.
    const platform::OwnedHandle owner(AsHandle(lent.handle));
    if (lent.length == 0)
        return;
    block.textLength = lent.length;
    block.textHandle = lent.handle;
    CallHost(selector, block);
}

} // namespace

void VEngine::FormatReal(double value, const VString& format, VString& result)
{
    EngineBlock block{};
    block.param1 = static_cast<intptr_t>(TypeKind::kReal);
    block.real = value;
    PutText(block.string, format, wire::kShortStringLength);
    CallHost(wire::kFormatReal, block);
    GetText(result, block.string);
}

void VEngine::AppendRealBytes(double value, std::string& bytes)
{
    EngineBlock block{};
    block.param1 = static_cast<intptr_t>(TypeKind::kReal);
    // No format is put into the block, so its string goes to the host empty, unlike in FormatReal.
    block.real = value;
    CallHost(wire::kFormatReal, block);
    const std::string_view reply = block.string.As<std::string_view>();
    // A reply of ASCII, which every number is, comes out as it went in where the dialect keeps ASCII as it is.
    if (std::ranges::all_of(reply, [](char byte) { return static_cast<uint8_t>(byte) < 0x80; })
        && VIntlMgr::GetDefault().KeepsAscii(CharSet::kMac)) {
        // One byte is one character here, so this cut matches the cut by characters further down.
        bytes.append(reply.substr(0, kMostRealTextLength));
        return;
    }
    // Any other reply is converted to a string first and then written as Mac bytes, so that the
    // limit counts whole characters.
    VText text;
    GetText(text, block.string);
    if (text.GetLength() > kMostRealTextLength)
        text.SetLength(kMostRealTextLength);
    text.AppendBytesTo(bytes, CharSet::kMac);
}

int32_t VEngine::EvalTime(const VString& text)
{
    EngineBlock block{};
    block.param1 = static_cast<intptr_t>(TypeKind::kTime);
    PutText(block.string, text, kMaxTimeTextLength);
    CallHost(wire::kEvaluateTime, block);
    return static_cast<int32_t>(block.longValue);
}

int32_t VEngine::GetCenturyInfo(int32_t& pivot, int32_t& century)
{
    const EngineBlock reply = AskHost(wire::kGetCentury);
    pivot = static_cast<int32_t>(reply.param1);
    century = static_cast<int32_t>(reply.param2);
    return reply.error;
}

void VEngine::DrawTransparentTextBox(const VString& text, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                     int16_t justification)
{
    EngineBlock block{};
    block.param1 = left;
    block.param2 = top;
    block.param3 = right;
    block.param4 = bottom;
    block.shortValue = justification;
    CallWithText(wire::kDrawTextBox, text, block);
}

int16_t VEngine::GetTextBoxSize(const VString& text, int16_t* width, int16_t* height, int16_t wrapWidth)
{
    EngineBlock block{};
    block.param1 = wrapWidth;
    // An empty text never reaches the host. The block then keeps its zeros, and the width, the
    // height and the result are all 0.
    CallWithText(wire::kMeasureTextBox, text, block);
    *width = block.table;
    *height = block.field;
    return static_cast<int16_t>(block.record);
}
