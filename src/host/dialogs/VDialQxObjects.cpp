// Reading and changing the objects of a form.

#include "core/values/VArrayValue.h"
#include "graphics/painters/VPictureRecorder.h"
#include "host/VEngine.h"
#include "host/dialogs/VDialQx.h"
#include "host/engine/HostCalls.h"
#include "system/geometry/VRect.h"

#include <algorithm>
#include <new>

using namespace platform;

namespace {

// Goes into param4 of the calls that make a field tree or exchange its current table and field.
intptr_t Numbering(bool virtualNumbers)
{
    return virtualNumbers ? wire::kVirtualNumbering : wire::kTrueNumbering;
}

/// False, with the text emptied, for a null handle.
bool TakeText(VString& text, void*& handle)
{
    // Noted first, because DisposeField sets the handle to null.
    const bool given = handle != nullptr;
    GetText(text, AsHandle(handle));
    DisposeField(handle);
    return given;
}

} // namespace

// The object's name goes into `string`, zero-terminated. The counted field `name` stays free for
// the text that a setter sends or a getter finds. What a caller doesn't fill in reaches the host
// as zero.
EngineBlock VDialQx::ObjectBlock(const char* name) const
{
    EngineBlock block{};
    block.param1 = fDialog;
    wire::PutTerminated(block.string, name);
    return block;
}

// BeginChanges runs before the block is filled, so a method that starts from here has made that
// call by the time it reaches the host. ObjectBlock and AskObject leave it out.
EngineBlock VDialQx::ChangeBlock(const char* name)
{
    BeginChanges();
    return ObjectBlock(name);
}

// The host writes its reply into the block it was sent, so the returned copy holds both the
// request and the answer. The result of CallHost isn't passed on, but `error` in the block still
// tells it.
EngineBlock VDialQx::AskObject(wire::Selector selector, const char* name) const
{
    EngineBlock block = ObjectBlock(name);
    CallHost(selector, block);
    return block;
}

void VDialQx::ChangeObject(wire::Selector selector, const char* name, intptr_t param2, intptr_t param3)
{
    EngineBlock block = ChangeBlock(name);
    block.param2 = param2;
    block.param3 = param3;
    CallHost(selector, block);
}

// Numbers

void VDialQx::SetLong(const char* name, int32_t value)
{
    EngineBlock block = ChangeBlock(name);
    block.longValue = value;
    CallHost(wire::kSetObjectLong, block);
}

int32_t VDialQx::GetLong(const char* name)
{
    return static_cast<int32_t>(AskObject(wire::kGetObjectLong, name).longValue);
}

void VDialQx::SetCheckBox3State(const char* name, bool threeState)
{
    ChangeObject(wire::kSetObjectThreeState, name, threeState);
}

void VDialQx::SetReal(const char* name, double value)
{
    EngineBlock block = ChangeBlock(name);
    block.real = value;
    CallHost(wire::kSetObjectReal, block);
}

double VDialQx::GetReal(const char* name)
{
    return AskObject(wire::kGetObjectReal, name).real;
}

void VDialQx::SetRealMin(const char* name, double minimum)
{
    SetLimit(wire::kSetObjectMinimum, name, minimum);
}

void VDialQx::SetRealMax(const char* name, double maximum)
{
    SetLimit(wire::kSetObjectMaximum, name, maximum);
}

// Both limits make the same request, with the number in `real` and param2 set; the selector alone
// tells the minimum from the maximum.
void VDialQx::SetLimit(wire::Selector selector, const char* name, double limit)
{
    EngineBlock block = ChangeBlock(name);
    block.param2 = true;
    block.real = limit;
    CallHost(selector, block);
}

void VDialQx::SetDisplayFormat(const char* name, const VString& format)
{
    EngineBlock block = ChangeBlock(name);
    PutText(block.name, format);
    CallHost(wire::kSetObjectFormat, block);
}

// Texts

void VDialQx::SetString(const char* name, const VString& text)
{
    // The text travels inside the block, so PutText cuts it to the capacity of `name`. SetText
    // sends a handle instead and isn't bound by that size.
    EngineBlock block = ChangeBlock(name);
    PutText(block.name, text);
    CallHost(wire::kSetObjectString, block);
}

void VDialQx::SetString(const char* name)
{
    ChangeObject(wire::kSetObjectString, name);
}

void VDialQx::GetString(const char* name, VString& text)
{
    ::GetText(text, AskObject(wire::kGetObjectString, name).name);
}

void VDialQx::SetText(const char* name, const VString& text, DialectCode dialect)
{
    EngineBlock block = ChangeBlock(name);
    // An object that kept its old text would pass for one that took this one.
    block.handle = VEngine::VStringToMacHandle(text, dialect);
    if (!block.handle)
        throw std::bad_alloc();
    CallHost(wire::kSetObjectText, block);
}

void VDialQx::SetText(const char* name)
{
    ChangeObject(wire::kSetObjectText, name);
}

// The handle in the reply is the plug-in's to free. TakeText copies its text out and disposes of
// it; a null handle leaves the text empty.
void VDialQx::GetText(const char* name, VString& text)
{
    EngineBlock block = AskObject(wire::kGetObjectText, name);
    TakeText(text, block.handle);
}

// Asks about the whole dialog instead of a named object. False means that the host gave no handle,
// which sets that case apart from a text that is there but empty.
bool VDialQx::GetEditedText(VString& text)
{
    EngineBlock block = AskHost(wire::kGetEditedText, fDialog);
    return TakeText(text, block.handle);
}

std::unique_ptr<VValue> VDialQx::GetVariable(const char* name)
{
    VariableBlock variable{};
    // Set before the call, so that a call that fills in nothing is still read as an undefined
    // variable.
    variable.type = TypeKind::kUndefined;
    EngineBlock block = ObjectBlock(name);
    // The field carries the address of a local record here, not a memory handle, so DisposeField
    // must not be used on it. The host fills the record during the call.
    block.handle = &variable;
    CallHost(wire::kGetObjectVariable, block);
    return VEngine::VariableToValue(variable);
}

// States

void VDialQx::SetEnable(const char* name, bool enabled)
{
    // This state and the enterable one travel in flag1. ChangeObject fills only param2 and param3,
    // so it can't send them.
    EngineBlock block = ChangeBlock(name);
    block.flag1 = enabled;
    CallHost(wire::kSetObjectEnabled, block);
}

void VDialQx::SetEnterable(const char* name, bool enterable)
{
    EngineBlock block = ChangeBlock(name);
    block.flag1 = enterable;
    CallHost(wire::kSetObjectEnterable, block);
}

void VDialQx::SetObjectVisible(const char* name, bool visible)
{
    ChangeObject(wire::kSetObjectVisible, name, visible);
}

// Sends two requests, first the one for the variable and then the one for the object.
// SetObjectVisible alone sends just the second.
void VDialQx::SetVisible(const char* name, bool visible)
{
    ChangeObject(wire::kSetVariableVisible, name, visible);
    SetObjectVisible(name, visible);
}

void VDialQx::RedrawObject(const char* name)
{
    ChangeObject(wire::kRedrawObject, name);
}

// Does nothing unless the variables are in one of the two states tested. It goes through
// AskObject, so it doesn't call BeginChanges.
void VDialQx::UpdateObjectTitle(const char* name)
{
    if (fState == VariableState::kOpen || fState == VariableState::kChanged)
        AskObject(wire::kUpdateObjectTitle, name);
}

void VDialQx::GetVarCoords(const char* name, VRect& rect)
{
    // The host writes the edges through the address in param2. VRect wants a size instead: edges
    // 10, 20, 110 and 50 (left, top, right, bottom) become left 10, top 20, width 100, height 30.
    Rect bounds{};
    EngineBlock block = ObjectBlock(name);
    block.param2 = wire::ToParam(&bounds);
    CallHost(wire::kGetObjectRect, block);
    rect = VRect(bounds.left, bounds.top, bounds.Width(), bounds.Height());
}

// Arrays

void VDialQx::NewArrayString(const char* name)
{
    ChangeObject(wire::kNewStringArray, name);
}

void VDialQx::NewArrayString(const char* name, const VArrayValue& elements)
{
    NewArrayString(name);
    VText text;
    // Elements count from 1 on both sides, so the last index is the count itself. Three elements
    // make one call for the new array and then one each for 1, 2 and 3; an empty array makes only
    // the first.
    for (int32_t index = 1; index <= elements.GetCount(); ++index) {
        elements.ToString(text, nullptr, index);
        SetArrayString(name, index, text);
    }
}

void VDialQx::NewArrayText(const char* name)
{
    ChangeObject(wire::kNewTextArray, name);
}

void VDialQx::NewArrayText(const char* name, OSType kind, int16_t id)
{
    ChangeObject(wire::kLoadTextArray, name, kind, id);
}

void VDialQx::SetArrayString(const char* name, int32_t index, const VString& text)
{
    EngineBlock block = ChangeBlock(name);
    block.param2 = index;
    PutText(block.name, text);
    CallHost(wire::kSetArrayString, block);
}

void VDialQx::GetArrayString(const char* name, int32_t index, VString& text)
{
    // One block serves both ways: the index goes out in param2, and the text comes back in `name`.
    EngineBlock block = ObjectBlock(name);
    block.param2 = index;
    CallHost(wire::kGetArrayString, block);
    ::GetText(text, block.name);
}

void VDialQx::GetArrayText(const char* name, int32_t index, VString& text)
{
    EngineBlock block = ChangeBlock(name);
    block.param2 = index;
    // An empty handle goes along for the host to fill, whereas in GetText the handle comes with
    // the reply. TakeText reads and frees whatever handle the field holds after the call.
    block.handle = NewHandle(0);
    CallHost(wire::kGetArrayText, block);
    TakeText(text, block.handle);
}

int32_t VDialQx::GetArrayCount(const char* name)
{
    return static_cast<int32_t>(AskObject(wire::kGetArrayCount, name).param2);
}

int32_t VDialQx::FindArrayString(const char* name, const VString& text, int32_t start)
{
    EngineBlock block = ObjectBlock(name);
    block.param2 = start;
    PutText(block.name, text);
    // param2 carries the start in and the position found out. After an error it may still hold the
    // start, so a failed search from 5 returns 0 and not 5. No element has the index 0.
    return CallHost(wire::kFindArrayString, block) ? static_cast<int32_t>(block.param2) : 0;
}

void VDialQx::DeleteArrayElems(const char* name, int16_t first, int16_t count)
{
    ChangeObject(wire::kDeleteArrayElements, name, first, count);
}

// Pictures

void VDialQx::SetPicture(const char* name)
{
    ChangeObject(wire::kSetObjectPicture, name);
}

void VDialQx::SetPicture(const char* name, VPictureRecorder& recorder)
{
    // Without data no call is made, and the object keeps the picture it has.
    if (const Handle picture = recorder.GetData())
        SetPict(name, picture, GetHandleSize(picture));
}

// `size` counts the picture's bytes without the trailer. The handle itself is resized to hold
// both, and the trailer is zeroed, so the caller's handle changes. A negative size sends the
// handle as it is.
void VDialQx::SetPict(const char* name, Handle picture, int32_t size)
{
    // The sum is made in 64 bits, since a size near INT32_MAX would overflow 32.
    if (size >= 0 && SetHandleSize(picture, int64_t(size) + wire::kPictureTrailerSize))
        std::ranges::fill(HandleBytes(picture).last(wire::kPictureTrailerSize), 0);
    EngineBlock block = ChangeBlock(name);
    block.handle = picture;
    CallHost(wire::kSetObjectPicture, block);
}

// Lists of tables and fields

void VDialQx::NewTableFieldHList(const char* name, int16_t table, const char* types, bool a, bool b, bool c, bool d,
                                 bool virtualNumbers)
{
    const VText listName(name);
    // A name stands in fListNames once at most. The tree already made under it is released before
    // the new one takes its place, and before the erase, because `listed` still supplies the name.
    if (const auto listed = std::find(fListNames.begin(), fListNames.end(), listName); listed != fListNames.end()) {
        ReleaseFieldList(*listed);
        fListNames.erase(listed);
    }
    EngineBlock block = ChangeBlock(name);
    block.table = table;
    block.param2 = wire::ToParam(types);
    block.flag1 = a;
    // `field` holds a yes or no in this request, not a field's number as in
    // SetTableFieldHListCurrent.
    block.field = b;
    block.flag2 = c;
    block.param3 = d;
    block.param4 = Numbering(virtualNumbers);
    CallHost(wire::kNewFieldTree, block);
    // Added after the call, so that a call that throws leaves no name behind for a tree that
    // wasn't made.
    fListNames.push_back(listName);
}

void VDialQx::ReleaseFieldList(const VString& name)
{
    // The temporary bytes live until the end of the whole statement, so the pointer stays valid
    // throughout the call.
    AskObject(wire::kDisposeFieldTree, name.ToBytes().c_str());
}

void VDialQx::SetTableFieldHListCurrent(const char* name, int16_t table, int16_t field, int32_t item,
                                        bool virtualNumbers)
{
    EngineBlock block = ChangeBlock(name);
    block.table = table;
    block.field = field;
    // The item number travels in the pointer field as a plain value: item 7 goes as the pointer
    // value 7. It must not be dereferenced or disposed of. GetTableFieldHListCurrent turns it
    // back.
    block.handle = wire::ToPointer<void>(item);
    block.param4 = Numbering(virtualNumbers);
    CallHost(wire::kSetFieldTreeCurrent, block);
}

void VDialQx::GetTableFieldHListCurrent(const char* name, int16_t& table, int16_t& field, int32_t& item,
                                        bool virtualNumbers)
{
    EngineBlock block = ChangeBlock(name);
    block.param4 = Numbering(virtualNumbers);
    CallHost(wire::kGetFieldTreeCurrent, block);
    table = block.table;
    field = block.field;
    item = static_cast<int32_t>(wire::ToParam(block.handle));
}

int32_t VDialQx::GetHListCount(const char* name)
{
    // Called by hand, since AskObject doesn't do it.
    BeginChanges();
    return static_cast<int32_t>(AskObject(wire::kCountFieldTreeItems, name).param2);
}
