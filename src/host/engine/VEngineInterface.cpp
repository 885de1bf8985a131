// The host's dialogs, tips, menus and forms, and its drag and drop.
#include "host/VEngine.h"
#include "host/engine/HostCalls.h"
#include "system/geometry/IPlacedFrame.h"
#include "system/geometry/VRect.h"
#include "system/geometry/VRegion.h"

namespace {

// Turns calls on the engine into requests to the host's user interface. Dialog texts are copied
// into counted strings on the stack and passed by address in the block's numeric parameters, so
// they must live until the host returns. The versions that take a resource file read the text
// first and show nothing when it is empty. An optional text may be null and then becomes an empty
// string, which is how Ask passes on a button title that was left out. Some requests use one block
// field in both directions, so what such a field means depends on whether the call succeeded.
wire::String255 ToCounted(const VString* text)
{
    wire::String255 counted{};
    if (text)
        PutText(counted, *text);
    return counted;
}

VText ReadItem(VResourceFile& file, int16_t list, int16_t item)
{
    VText text;
    text.FromStrListResource(file, list, item);
    return text;
}

} // namespace

void VEngine::Alert(const VString& text)
{
    wire::String255 message = ToCounted(&text);
    AskHost(wire::kAlert, wire::ToParam(&message));
}

void VEngine::AlertWithoutMemory(std::string_view text)
{
    // The text goes straight into a string on the stack, with no VString made on the way.
    wire::String255 message{};
    message.Assign(text);
    AskHost(wire::kAlert, wire::ToParam(&message));
}

void VEngine::Alert(VResourceFile& file, int16_t list, int16_t item)
{
    if (const VText text = ReadItem(file, list, item); !text.IsEmpty())
        Alert(text);
}

bool VEngine::Confirm(const VString& text)
{
    wire::String255 question = ToCounted(&text);
    // Only a 1 in param2 counts as a yes, and every other reply as a no.
    return AskHost(wire::kConfirm, wire::ToParam(&question)).param2 == 1;
}

bool VEngine::Confirm(VResourceFile& file, int16_t list, int16_t item)
{
    const VText text = ReadItem(file, list, item);
    // With no text to show, the user is not asked and the answer is no.
    return !text.IsEmpty() && Confirm(text);
}

bool VEngine::Ask(const VString& prompt, VValue& value, const VString* okTitle, const VString* cancelTitle,
                  bool useValue)
{
    // Serves in both directions, first for the suggested answer and then for the reply. Without
    // useValue it stays empty, so nothing is suggested.
    VMacStr<255> text;
    if (useValue)
        value.ToString(text);
    wire::String255 question = ToCounted(&prompt);
    wire::String255 answer = ToCounted(&text);
    wire::String255 ok = ToCounted(okTitle);
    wire::String255 cancel = ToCounted(cancelTitle);

    EngineBlock block{};
    block.param1 = wire::ToParam(&question);
    block.param2 = wire::ToParam(&answer);
    block.param3 = wire::ToParam(&ok);
    block.param4 = wire::ToParam(&cancel);
    CallHost(wire::kRequest, block);
    // Without flag1 the function leaves before the value is touched, so the caller keeps the old
    // one.
    if (!block.flag1)
        return false;
    // The reply arrives in the buffer that carried the suggestion, because the host was given its
    // address in param2.
    GetText(text, answer);
    value.FromString(text);
    return true;
}

void VEngine::CreateTip(const VString& text, const IPlacedFrame& frame, const VPoint* point)
{
    const FramePlacement place = frame.GetPlacement();
    platform::Rect bounds;
    VRect(place.fWindowX, place.fWindowY, place.fWidth, place.fHeight).ToMacRect(bounds);

    EngineBlock block{};
    block.param1 = wire::ToParam(&bounds);
    PutText(block.string, text);
    // The point is relative to the frame and is moved to window coordinates: 5 within a frame at
    // 100 is sent as 105. Without a point, the tag and both coordinates stay 0.
    if (point) {
        block.param2 = wire::kTipPointTag;
        block.param3 = intptr_t{place.fWindowX} + point->GetX();
        block.param4 = intptr_t{place.fWindowY} + point->GetY();
    }
    CallHost(wire::kCreateTip, block);
}

StdLook VEngine::GetCurrentLook()
{
    return static_cast<StdLook>(AskHost(wire::kGetCurrentLook).param1);
}

void VEngine::GetToolbarInfo(bool& visible, int16_t& height)
{
    const EngineBlock reply = AskHost(wire::kGetToolbarInfo);
    // Only the low byte of param1 counts, so 0x101 reads as visible and 0x100 as hidden.
    visible = static_cast<uint8_t>(reply.param1) != 0;
    height = static_cast<int16_t>(reply.param2);
}

void VEngine::HideToolbar()
{
    AskHost(wire::kShowToolbar, false);
}

void VEngine::ShowToolbar()
{
    AskHost(wire::kShowToolbar, true);
}

void VEngine::UpdateEditMenu(uint32_t flags, const VString& undoText, const VString& redoText)
{
    EngineBlock block{};
    block.param1 = flags;
    PutText(block.name, undoText);
    // The redo text goes into the block's other string, which has a limit of its own, shorter than
    // that of a full counted string.
    PutText(block.string, redoText, wire::kShortStringLength);
    CallHost(wire::kUpdateEditMenu, block);
}

bool VEngine::IsInCustomMenuMode()
{
    return AskHost(wire::kGetMenuMode, wire::kQueryMenuMode).param1 == wire::kCustomMenuMode;
}

int32_t VEngine::GetCurrentPage()
{
    return static_cast<int32_t>(AskHost(wire::kGetCurrentPage).param1);
}

void VEngine::SetNextWindowLevel(int32_t level)
{
    AskHost(wire::kSetNextWindowLevel, level);
}

void VEngine::AskFocus(const VString& name, EngineVarRange range)
{
    EngineBlock block{};
    // The range that SetVarName returns replaces the one passed in and decides what follows. For a
    // range other than these two, no request is sent.
    range = SetVarName(block.name, name, range);
    if (range != EngineVarRange::kProcess && range != EngineVarRange::kInterprocess)
        return;
    block.param1 = range == EngineVarRange::kInterprocess;
    CallHost(wire::kAskFocus, block);
}

void VEngine::RedrawLayout()
{
    AskHost(wire::kRedrawLayout);
}

void VEngine::RedrawField(int16_t table, int16_t field)
{
    EngineBlock block = FieldBlock(table, field);
    CallHost(wire::kRedrawField, block);
}

void VEngine::RedrawVariable(const VString& name, EngineVarRange range)
{
    EngineBlock block{};
    SetVarName(block.name, name, range);
    CallHost(wire::kRedrawVariable, block);
}

bool VEngine::DragAndDrop(const VPoint& start, VRegion& outline, AreaRef area, int32_t content, DropInfoBlock& info)
{
    EngineBlock block{};
    // The handle field carries a tag here, not the address of anything.
    block.handle = wire::ToPointer<void>(wire::kDragRegionTag);
    block.param1 = wire::ToParam(outline.GetRgnRef());
    block.param2 = area;
    block.param3 = start.GetX();
    block.param4 = start.GetY();
    block.longValue = content;
    // After a failure param1 would still be the region.
    if (!CallHost(wire::kDragAndDrop, block) || !block.param1)
        return false;
    // The information is copied out at once, so the caller holds no pointer into the host's
    // memory.
    info = *wire::ToPointer<const DropInfoBlock>(block.param1);
    return true;
}

wire::DragDropProperties* VEngine::GetPlugInDragDropProperties(AreaRef area)
{
    return static_cast<wire::DragDropProperties*>(AskHost(wire::kGetAreaDragDropProperties, area).handle);
}

void VEngine::SetPlugInDragDropProperties(AreaRef area, wire::DragDropProperties* properties)
{
    EngineBlock block{};
    block.param1 = area;
    block.handle = properties;
    CallHost(wire::kSetAreaDragDropProperties, block);
}

wire::DragDropProperties* VEngine::GetQxObjectDragDropProperties(PointerBlock* object)
{
    EngineBlock block{};
    block.handle = object;
    // The handle goes in as the object and comes back as its properties. After a failure it could
    // still be the object, which must not be returned as properties.
    if (!CallHost(wire::kGetObjectDragDropProperties, block))
        return nullptr;
    return static_cast<wire::DragDropProperties*>(block.handle);
}
