/*
 * Answers a plug-in's requests about dragging and runs the drag itself, in a loop that lasts until
 * the mouse button is released. Each area's properties are kept as bytes under its reference, and
 * an area without them neither offers nor receives anything. During a drag, each followed position
 * looks for a willing target and tells it of entering, moving or leaving; the release then sends
 * the drop. The drag's state lives in members, because the areas and the requester are handed
 * pointers into it.
 */
#include "workbench/areas/DragAndDrop.h"

#include "platform/intl/Encodings.h"
#include "platform/time/Clock.h"
#include "platform/windows/DragOutline.h"
#include "wire/DragDropProperties.h"
#include "workbench/areas/Area.h"
#include "workbench/areas/AreaDriver.h"
#include "workbench/host/DataServices.h"

#include <utility>

namespace workbench {

using namespace platform;

namespace {

/// What the drop information says of a source and of a target that are areas.
constexpr int32_t kAreaMarker = 1;
constexpr int32_t kTokenWidth = 48;
constexpr int32_t kTokenHeight = 16;
/// A target hears of a mouse that rests this often, so that it can scroll.
constexpr uint32_t kRepeatTicks = 6;

// Empty bytes stand for no properties, and give null.
wire::DragDropProperties* AsProperties(std::vector<uint8_t>& bytes)
{
    return bytes.empty() ? nullptr : reinterpret_cast<wire::DragDropProperties*>(bytes.data());
}

std::span<const wire::DragSignature> SignaturesOf(const wire::DragDropProperties& properties)
{
    // A negative count is taken as none, since the cast to an unsigned size would turn it into a
    // huge one.
    return {wire::Signatures(properties), static_cast<size_t>(std::max<int16_t>(properties.count, 0))};
}

std::u16string_view TextOf(const wire::DragSignature& signature)
{
    return {signature.characters, static_cast<size_t>(std::clamp<int>(signature.length, 0, wire::kMaxSignatureLength))};
}

bool AreAlike(const wire::DragSignature& a, const wire::DragSignature& b)
{
    // Text that survives the way to Mac Roman and back is compared by the rules of `Compare`; text
    // that would lose characters on the way has to be equal unit for unit.
    const std::string text = UTF16ToMacRoman(TextOf(a));
    const bool isSpelt = MacRomanToUTF16(text) == TextOf(a);
    return isSpelt ? Compare(text, UTF16ToMacRoman(TextOf(b))) == 0 : TextOf(a) == TextOf(b);
}

bool Matches(const wire::DragDropProperties& source, uint32_t content, const wire::DragDropProperties& target)
{
    // The content is a set of bits, of which one in common is enough: content 2 passes allowed
    // drops of 6, content 1 does not.
    if (!(target.allowedDrops & content))
        return false;
    for (const wire::DragSignature& offered : SignaturesOf(source)) {
        for (const wire::DragSignature& accepted : SignaturesOf(target)) {
            // The source must offer the signature for dragging and the target must take it for
            // dropping. One such pair will do.
            if (offered.drag && accepted.drop && AreAlike(offered, accepted))
                return true;
        }
    }
    return false;
}

/// The area's variable; nothing for an area without one.
wire::PointerBlock ObjectOf(const Area* area)
{
    wire::PointerBlock pointer{};
    if (!area || area->GetSpec().name.empty())
        return pointer;
    const VariableName variable(area->GetSpec().name);
    pointer.isVariable = true;
    pointer.range = static_cast<uint8_t>(variable.interprocess ? wire::EngineVarRange::kInterprocess
                                                               : wire::EngineVarRange::kProcess);
    pointer.variable.name.Assign(variable.name);
    pointer.variable.element = wire::kWholeVariable;
    return pointer;
}

Region OutlineOf(const wire::EngineBlock& request, Point start)
{
    const Region* given = wire::ToPointer<const Region>(request.param1);
    // The parameter is a region only when the tag says so, hence nothing is read through the
    // pointer before the tag has been compared.
    if (wire::ToParam(request.handle) == wire::kDragRegionTag && given && !given->IsEmpty())
        return *given;
    // Otherwise a small box centred on the start: from 100, 100 it spans 76 to 124 across and 92
    // to 108 down.
    return MakeRect(start.h - kTokenWidth / 2, start.v - kTokenHeight / 2, start.h + kTokenWidth / 2,
                    start.v + kTokenHeight / 2);
}

} // namespace

DragAndDrop::DragAndDrop(Host& host, AreaDriver& driver)
    : fDriver(driver)
{
    host.Register(wire::kDragAndDrop, this, &DragAndDrop::Run);
    host.Register(wire::kSetAreaDragDropProperties, this, &DragAndDrop::SetProperties);
    host.Register(wire::kGetAreaDragDropProperties,
                  [this](wire::EngineBlock& block) { block.handle = PropertiesOf(wire::AreaRef(block.param1)); });
    host.Register(wire::kGetObjectDragDropProperties, this, &DragAndDrop::GetObjectProperties);
}

// The pointer leads into the stored bytes, and is stale once the area sets its properties again or
// is forgotten.
wire::DragDropProperties* DragAndDrop::PropertiesOf(wire::AreaRef area)
{
    const auto found = fProperties.find(area);
    return found == fProperties.end() ? nullptr : AsProperties(found->second);
}

void DragAndDrop::SetProperties(wire::EngineBlock& block)
{
    const auto area = wire::AreaRef(block.param1);
    // Setting null takes the area out of dragging.
    if (!block.handle)
        return Forget(area);
    const size_t count = SignaturesOf(*static_cast<const wire::DragDropProperties*>(block.handle)).size();
    const auto* bytes = static_cast<const uint8_t*>(block.handle);
    fProperties[area] = std::vector(bytes, bytes + wire::DragDropPropertiesSize(count));
    // Only the signatures in use were copied, so the capacity has to shrink with them: a block
    // with room for 10 that uses 3 is kept with a capacity of 3.
    PropertiesOf(area)->capacity = static_cast<int16_t>(count);
}

/// Areas are the only objects that take part in drags, and their variables hold their references.
void DragAndDrop::GetObjectProperties(wire::EngineBlock& block)
{
    // The same field brings the object and takes the answer. Emptying it first makes each early
    // return answer null.
    const auto* object = static_cast<const wire::PointerBlock*>(std::exchange(block.handle, nullptr));
    if (!object || !object->isVariable)
        return;
    const bool interprocess = object->range == static_cast<uint8_t>(wire::EngineVarRange::kInterprocess);
    const VariableName variable(object->variable.name.As<std::string_view>(), interprocess);
    block.handle = PropertiesOf(ToLong(fDriver.GetData().variables.Get(variable)));
}

void DragAndDrop::Run(wire::EngineBlock& block)
{
    const Point start = MakePoint(block.param3, block.param4);
    const Region shape = OutlineOf(block, start);
    // `param1` also brought the region, so it can be cleared only after `OutlineOf` has read it.
    // The 0 stands as the answer if there is no drag or no drop.
    block.param1 = 0;
    if (!WaitMouseMoved(start))
        return;

    Begin(wire::AreaRef(block.param2), static_cast<uint32_t>(block.longValue));
    DragOutline outline;
    uint32_t repeatTicks = 0;
    // The next repeat is timed from the end of the calls, so a target that is slow to answer still
    // gets the full interval.
    const auto follow = [&](Point where) {
        MoveTo(where);
        outline.Show(shape, where.h - start.h, where.v - start.v);
        repeatTicks = TickCount() + kRepeatTicks;
    };
    // `repeatTicks` starts at 0, so the first pass follows the mouse even if it happens to be
    // where the previous drag ended.
    do {
        if (GetGlobalMouse() != fLastPoint || TickCount() >= repeatTicks)
            follow(GetGlobalMouse());
    } while (StillDown());
    // The mouse can move between the last pass and the release; the drop must go to where it is
    // now.
    if (GetGlobalMouse() != fLastPoint)
        follow(GetGlobalMouse());
    outline.Hide();

    // The answer points to a member, whose contents last until the next drag begins.
    if (Drop())
        block.param1 = wire::ToParam(&fInfo);
}

void DragAndDrop::Begin(wire::AreaRef source, uint32_t content)
{
    const auto properties = fProperties.find(source);
    // A copy, so that the information for this drag stays valid if the source changes or loses its
    // properties before the end.
    fSourceProperties = properties == fProperties.end() ? std::vector<uint8_t>() : properties->second;
    fTarget = 0;
    fInfo = {};
    fInfo.dragMarker = kAreaMarker;
    fInfo.dragProcess = kMainProcess;
    fInfo.dragArea = source;
    fInfo.dragObject = ObjectOf(fDriver.Find(source));
    fInfo.dragContent = content;
    fInfo.sourceProperties = AsProperties(fSourceProperties);
}

void DragAndDrop::MoveTo(Point where)
{
    const wire::AreaRef target = FindTarget(where);
    // A target can set a trigger rectangle, within which it just hears of moves. Leaving that
    // counts as leaving and entering again, even on the same target: with one from 10 to 50
    // across, a move from 40 to 60 sends a leave at 40 and an enter at 60.
    if (target == fTarget && (EmptyRect(fTriggerRect) || PtInRect(where, fTriggerRect))) {
        Hilite(wire::kDragMoves, where);
    } else {
        Hilite(wire::kDragLeaves, fLastPoint);
        fTarget = target;
        // The old rectangle must not hold for the new target, which can set its own when it is
        // entered.
        fTriggerRect = {};
        Hilite(wire::kDragEnters, where);
    }
    fLastPoint = where;
}

wire::AreaRef DragAndDrop::FindTarget(Point where)
{
    Area* area = fDriver.FindAt(where);
    const wire::DragDropProperties* properties = area ? PropertiesOf(area->GetRef()) : nullptr;
    // The signatures are compared first, so that only an area that could take the drag is asked,
    // and may still refuse.
    if (!properties || !fInfo.sourceProperties || !Matches(*fInfo.sourceProperties, fInfo.dragContent, *properties))
        return 0;
    const wire::AreaEvent reply = area->Send({wire::kAreaDragOver, wire::ToParam(&fInfo), 0, {where.v, where.h}, 0});
    return reply.modifiers == wire::kAnswerAccepted ? area->GetRef() : 0;
}

void DragAndDrop::Hilite(wire::HiliteAction action, Point where)
{
    // The target is looked up by its reference for each event, so no pointer to an area is kept
    // from one to the next.
    Area* area = fDriver.Find(fTarget);
    if (!area)
        return;
    wire::HiliteInfoBlock info{fInfo.sourceProperties,
                               fInfo.dragContent,
                               {fTriggerRect.top, fTriggerRect.left, fTriggerRect.bottom, fTriggerRect.right},
                               {where.v, where.h},
                               action};
    area->Send({wire::kAreaDropHilite, wire::ToParam(&info), 0, info.where, 0});
    // The area may have changed the rectangle in the block, and `MoveTo` goes by the result.
    fTriggerRect = {info.triggerRect.top, info.triggerRect.left, info.triggerRect.bottom, info.triggerRect.right};
}

bool DragAndDrop::Drop()
{
    // The target takes its highlighting down before it gets the drop, and is looked up only after
    // that event.
    Hilite(wire::kDragLeaves, fLastPoint);
    Area* area = fDriver.Find(fTarget);
    if (!area)
        return false;
    fInfo.dropMarker = kAreaMarker;
    fInfo.dropProcess = kMainProcess;
    fInfo.dropArea = fTarget;
    fInfo.dropObject = ObjectOf(area);
    fInfo.dropVertical = fLastPoint.v;
    fInfo.dropHorizontal = fLastPoint.h;
    area->Send({wire::kAreaDrop, wire::ToParam(&fInfo), 0, {fLastPoint.v, fLastPoint.h}, 0});
    // True means that the drop was delivered; the area's reply isn't consulted.
    return true;
}

} // namespace workbench
