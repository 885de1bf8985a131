/*
 * Ties a control in a grid cell to a host variable and a host method. Values pass in both
 * directions through the command: a host notification makes ShowVariable load the variable into
 * it, and a use of the control reaches DoCommand, which has SetVariable write the command's value
 * back before the form is redrawn and the method queued. The variable is addressed by fName,
 * fRange and fElement together. StartNotifying registers with the area and with the host, and
 * DoDispose ends both. The stored record must be read in the order in which ToStream writes it.
 */
#include "model/controls/tbCellControl.h"

#include "core/streams/VStream.h"
#include "core/strings/VString.h"
#include "core/values/VPointer.h"
#include "core/values/VScalars.h"
#include "graphics/painters/VPainter.h"
#include "host/VEngine.h"
#include "model/Conversions.h"
#include "model/ISheetArea.h"
#include "model/ISheetPackage.h"
#include "model/LanguageError.h"
#include "model/cells/tbCellEmpty.h"
#include "model/tbCallback.h"
#include "model/tbTabulon.h"
#include "model/undo/tbUndo.h"
#include "ui/commands/VCommand.h"
#include "ui/controls/VControl.h"
#include "ui/events/VClic.h"

#include <new>
#include <string>

namespace {

constexpr uint8_t kTitleFollows = 'T';
constexpr size_t kLongestName = 40;

// Counts bytes of ToBytes, not characters. A text shorter than the length comes back whole.
VText Cut(const VString& text, size_t length)
{
    const std::string bytes = text.ToBytes().substr(0, length);
    VText cut;
    cut.FromMacBytes(bytes);
    return cut;
}

// The array types whose elements SetVariable and ShowVariable carry as reals.
bool IsNumbers(TypeKind type)
{
    return type == TypeKind::kRealArray || type == TypeKind::kIntegerArray || type == TypeKind::kLongintArray;
}

} // namespace

tbCellControl::tbCellControl(VView* parent)
    : VView(parent)
    , fCommand(std::make_shared<VCommand>(kCommand))
{
}

tbCellControl::tbCellControl(const VString& reference, const VString& method)
    : tbCellControl(static_cast<VView*>(nullptr))
{
    // The delegated constructor has already made the command and given fElement its default of -1.
    VText name;
    tbGetVarNameWithoutArrayIndex(reference, name, fElement);
    wire::String255 bare{};
    fRange = VEngine::SetVarName(bare, name, EngineVarRange::kByPrefix);
    VText text;
    text.FromMacBytes(bare.As<std::string>());
    // Of a name of 45 bytes the first 40 stay. ReadFromStream cuts in the same way, so a name is
    // the same after storing.
    fName = Cut(text, kLongestName);
    fMethod = method;
}

tbCellControl::~tbCellControl()
{
    // The inner control listens to the command, which must outlive it.
    if (fControl)
        DisposeFrame(std::exchange(fControl, nullptr));
}

void tbCellControl::SetControl(VControl* control)
{
    // The control must not be null, and one held before isn't disposed of here. It takes the
    // command's number because FindCommand and DoCommand recognize the command by that number
    // alone.
    fControl = control;
    fControl->SetCommand(fCommand->GetCommand());
}

void tbCellControl::PutIntoCell(tbTabulon& view, int32_t column, int32_t row, OwnedFrame<tbCellControl> control)
{
    // The cell that was there is only taken out of the grid, with its controls, until the new control stands in
    // every pane: a failure before puts it back as it was.
    const tbCellData* old = view.GetCellData(column, row);
    // The empty cell exists only to carry the style on; without a style the cell gets no data at
    // all.
    auto content = old && old->GetStyle() ? std::make_unique<tbCellEmpty>(old->GetStyle()) : nullptr;
    std::unique_ptr<tbCellData> kept = view.ExchangeCellData(column, row, std::move(content));
    try {
        // The control is lent here, not given: until the release below, an exception still leaves
        // its disposal to the OwnedFrame.
        view.SetCellFrame(column, row, control.get(), false, true);
    } catch (...) {
        // What a failure of memory puts back may meet a second. A cell that can't come back is no longer there, and
        // the command says so.
        const bool back =
            TryTwiceForMemory([&] { static_cast<void>(view.ExchangeCellData(column, row, std::move(kept))); });
        if (!back) {
            if (kept)
                kept->Dispose(view, column, row);
            throw TBLanguageErrorKind::kNotPutBackWhole;
        }
        throw;
    }
    // The panes hold the control from here on, so ownership is given up only now that nothing more
    // can send it back.
    static_cast<void>(control.release());
    if (kept)
        kept->Dispose(view, column, row);
}

ISheetArea* tbCellControl::GetPlugIn() const
{
    // The inner control's host is found through the parents, so a control outside an area falls
    // back to the one it listens to, which is null before StartNotifying.
    for (const VView* parent = GetParent(); parent; parent = parent->GetParent()) {
        if (auto* area = dynamic_cast<ISheetArea*>(const_cast<VView*>(parent)))
            return area;
    }
    return fListening;
}

void tbCellControl::GetVarReference(VString& reference) const
{
    // -1 stands for the whole variable. Zero can't, since element 0 is a real element of a host
    // array.
    if (fElement == -1)
        reference = fName;
    else
        tbGetVarNameWithArrayIndex(fName, fElement, reference);
}

void tbCellControl::GetControlTitle(VString& title) const
{
    title.Clear();
    if (fControl && fControl->GetTitle())
        title = *fControl->GetTitle();
}

void tbCellControl::GetCallback(VString& method) const
{
    method = fMethod;
}

bool tbCellControl::ReadVariable(VariableBlock& variable) const
{
    variable = {};
    return gEngine->GetVariable(variable, fName, fRange);
}

void tbCellControl::WriteVariable(const VariableBlock& variable) const
{
    gEngine->SetVariable(variable, fName, fRange, false);
}

// ---- Values

void tbCellControl::SetVariable()
{
    // Without a value the variable keeps what it holds.
    const VValue* value = fCommand->GetValue();
    if (!value)
        return;
    if (fElement == -1) {
        gEngine->SetVariable(*value, fName, fRange, true);
        return;
    }
    // A single element is changed in a block that is read, altered and written back whole. With
    // fElement 3 and a longint array, the value goes as a real into element 3, and the block then
    // goes to the host. Array types other than Boolean and numbers return before the write.
    VariableBlock variable;
    if (!ReadVariable(variable))
        return;
    if (variable.type == TypeKind::kBooleanArray)
        VEngine::SetArrayBoolean(variable, fElement, value->GetBoolean());
    else if (IsNumbers(variable.type))
        VEngine::SetArrayReal(variable, fElement, value->GetReal());
    else
        return;
    WriteVariable(variable);
}

void tbCellControl::DoEngineNotify(tbTabulon& view, tbLinkedRange*)
{
    if (view.MayUseVariable(fName, fRange)) {
        ShowVariable();
        return;
    }
    // Both are cleared in the shared command, so no copy goes on showing a value that the view may
    // not use.
    fCommand->SetChoiceList(nullptr, false);
    fCommand->SetValue(nullptr, std::unique_ptr<VValue>(), RedrawMode::kInvalidate);
}

void tbCellControl::ShowVariable()
{
    std::unique_ptr<VValue> value;
    if (fElement == -1) {
        value = gEngine->GetVariable(fName, fRange);
    } else if (VariableBlock variable; ReadVariable(variable)) {
        if (variable.type == TypeKind::kBooleanArray)
            value = std::make_unique<VBoolean>(VEngine::GetArrayBoolean(variable, fElement));
        else if (IsNumbers(variable.type))
            value = std::make_unique<VReal>(VEngine::GetArrayReal(variable, fElement));
    }
    // An empty value counts as none. An unreadable variable or an array of another type also ends
    // as null, which replaces the value shown before.
    if (value && value->GetValueKind() == kValueEmpty)
        value.reset();
    fCommand->SetValue(nullptr, std::move(value), RedrawMode::kInvalidate);
}

void tbCellControl::StartNotifying(ISheetArea* area, wire::NotifierCallback callback)
{
    if (!area)
        return;
    // One area at a time: the earlier registration ends before fListening is overwritten.
    if (fListening)
        StopNotifying(fListening);
    fListening = area;
    area->AppendNotifier(this);
    // Name, scope and current task are passed as they stand at this call, so fName and fRange must
    // be set beforehand.
    gEngine->AddVarChangeNotifier(area->GetAreaRef(), GetNotifierReference(), gEngine->CurrentTaskID(), callback, fName,
                                  fRange);
}

void tbCellControl::StopNotifying(ISheetArea* area)
{
    if (!area)
        return;
    area->RemoveNotifier(this);
    gEngine->KillNotifier(area->GetAreaRef(), GetNotifierReference());
    // Leaving another area doesn't disturb the one being listened to.
    if (area == fListening)
        fListening = nullptr;
}

// ---- The frame

void tbCellControl::SetSize(int32_t width, int32_t height, RedrawMode mode)
{
    // The inner control is kept 2 narrower and 1 lower than the frame: 80 by 20 gives it 78 by 19.
    // It is resized without a redraw of its own; the mode goes to the frame.
    if (fControl)
        fControl->SetSize(width - 2, height - 1, RedrawMode::kNone);
    VView::SetSize(width, height, mode);
}

void tbCellControl::DoPaint(VPainter* painter)
{
    VView::DoPaint(painter);
    if (!fControl || !fControl->IsVisible())
        return;
    // The inner control paints from its own origin, so the painter is moved to its position and
    // must be moved back afterwards.
    painter->AddOffset(fControl->GetX(), fControl->GetY());
    fControl->DoPaint(painter);
    painter->RestoreOffset();
}

VCommand* tbCellControl::FindCommand(int32_t command) const
{
    if (fCommand && command == fCommand->GetCommand())
        return fCommand.get();
    return VView::FindCommand(command);
}

bool tbCellControl::DoCommand(VObject* sender, int32_t command, intptr_t parameter)
{
    if (!fCommand || command != fCommand->GetCommand())
        return VView::DoCommand(sender, command, parameter);
    // A control lies in an area; one that isn't placed yet reaches nothing.
    ISheetArea* area = GetPlugIn();
    tbTabulon* view = area && gSheetPackage ? gSheetPackage->FindTabulon(area->GetAreaRef()) : nullptr;
    // Returning true marks the command as handled, here and below, even when nothing was written
    // or called.
    if (!view)
        return true;
    // The write comes before the redraw and the callback, so both find the new value. When it
    // isn't allowed, the redraw still takes place.
    if (view->MayUseVariable(fName, fRange))
        SetVariable();
    gEngine->RedrawLayout();
    if (!view->MayCallMethod(fMethod))
        return true;
    int32_t column = 0;
    int32_t row = 0;
    view->GetFrameCell(this, column, row);
    auto callback = std::make_unique<tbCallback>(fMethod);
    // The method gets its parameters in this order: area, column, row, variable. The variable goes
    // by name and scope; fElement isn't passed.
    callback->AddParam(std::make_unique<VLong>(area->GetAreaRef()));
    callback->AddParam(std::make_unique<VLong>(column));
    callback->AddParam(std::make_unique<VLong>(row));
    callback->AddParam(std::make_unique<VPointer>(fName, -1, fRange));
    area->AddAsynchronousCallback(std::move(callback));
    return true;
}

bool tbCellControl::DoMouseChildren(VClic& clic)
{
    // A left click ends the grid's input before the inner control gets the click; other clicks
    // leave the input alone.
    if (clic.IsLeft()) {
        if (ISheetArea* area = GetPlugIn()) {
            if (tbTabulon* view = gSheetPackage ? gSheetPackage->FindTabulon(area->GetAreaRef()) : nullptr)
                view->EndInput(false);
        }
    }
    return VView::DoMouseChildren(clic);
}

void tbCellControl::DoDispose()
{
    // Looked up first, since the search goes through the parents, and the base class takes the
    // frame apart before StopNotifying needs the area.
    ISheetArea* area = GetPlugIn();
    // With the pointer cleared, the destructor won't dispose of the inner control a second time.
    fControl = nullptr;
    VView::DoDispose();
    StopNotifying(area);
}

void tbCellControl::Copy(VView* parent, VFrame* source, VPainter* painter)
{
    VFrame::Copy(parent, source, painter);
    const auto& original = static_cast<const tbCellControl&>(*source);
    fMethod = original.fMethod;
    // Replaces the command that this frame's constructor made by the original's, which is what
    // keeps the panes in step. fListening isn't copied: a copy has to be registered by its own
    // StartNotifying.
    fCommand = original.fCommand;
    fName = original.fName;
    fRange = original.fRange;
    fElement = original.fElement;
    if (original.fControl)
        fControl = static_cast<VControl*>(original.fControl->Clone(this, painter));
}

// ---- The stored record

void tbCellControl::ToStream(VStream* stream) const
{
    // Tag and kind come first because the reader needs the kind to choose a class; ReadFromStream
    // starts at the version.
    stream->PutLong(static_cast<int32_t>(kKind));
    stream->PutLong(static_cast<int32_t>(GetControlKind()));
    stream->PutWord(kVersion);
    stream->PutWord(static_cast<int16_t>(fRange));
    if (fElement == -1) {
        stream->PutValue(fName);
    } else {
        VText reference;
        GetVarReference(reference);
        stream->PutValue(reference);
    }
    stream->PutValue(fMethod);
    stream->PutLong(fCommand->GetCommand());
    // Written from the control's own, since a copy that memory can't hold would leave the title out.
    const VString* title = fControl ? fControl->GetTitle() : nullptr;
    if (!title || title->IsEmpty()) {
        stream->PutByte(0);
    } else {
        stream->PutByte(kTitleFollows);
        stream->PutValue(*title);
    }
}

void tbCellControl::ReadFromStream(VStream* stream)
{
    CheckStoredVersion(stream->GetWord(), kVersion);
    const int16_t range = stream->GetWord();
    // 0 and 2 are the only numbers told apart: 1, but also 7, gives kProcess.
    fRange = range == 0   ? EngineVarRange::kLocal
             : range == 2 ? EngineVarRange::kInterprocess
                          : EngineVarRange::kProcess;
    fElement = -1;
    VText reference;
    stream->GetValue(reference);
    VText name;
    // Undoes what ToStream joined: a reference such as list{3} is split into the name list and
    // element 3.
    tbGetVarNameWithoutArrayIndex(reference, name, fElement);
    fName = Cut(name, kLongestName);
    stream->GetValue(fMethod);
    const int32_t command = stream->GetLong();
    // The stored number must reach both command and control, or a use of the control would no
    // longer match fCommand.
    fCommand->SetCommand(command);
    if (fControl)
        fControl->SetCommand(command);
    if (stream->GetByte() == kTitleFollows) {
        VText title;
        stream->GetValue(title);
        if (fControl) {
            fControl->SetTitle(title);
            // A title that memory can't hold stays empty, and the control would come back without it.
            const VString* held = fControl->GetTitle();
            if ((held ? held->GetLength() : 0) != title.GetLength())
                throw std::bad_alloc();
        }
    }
    // The reads above aren't checked one by one; a single check at the end rejects the whole
    // record.
    if (stream->GetLastError() != kNoError)
        throw TBLanguageErrorKind::kDamagedDocument;
}
