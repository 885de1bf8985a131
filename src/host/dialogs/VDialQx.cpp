#include "host/dialogs/VDialQx.h"

#include "host/VEngine.h"
#include "host/areas/VPlugIn.h"
#include "host/engine/HostCalls.h"
#include "platform/windows/Windows.h"
#include "ui/commands/CommandIDs.h"
#include "ui/events/VKeySwitch.h"
#include "ui/windows/VWindow.h"
#include "wire/Arguments.h"

using namespace platform;

namespace {

// The host's kinds of window, besides those that are the system's variants.
constexpr int16_t kShadowedWindowKind = 3;
constexpr int16_t kPaletteWindowKind = 1984;
constexpr int16_t kPaletteOptionA = 2;
constexpr int16_t kPaletteOptionB = 4;

/// Objects whose names begin with it reach only the hooks of the cycle handler.
constexpr char kSilentObjectMark = '+';

int16_t DocumentWindowKind(bool grows, bool zooms)
{
    if (zooms)
        return grows ? kGrowZoomDocumentVariant : kZoomDocumentVariant;
    return grows ? kGrowDocumentVariant : kFixedDocumentVariant;
}

void TagRun(uint32_t tag, OSType kind, bool ended)
{
    if (tag == 0)
        return;
    EngineBlock block{};
    block.param1 = tag;
    block.param2 = kind;
    block.flag1 = ended;
    CallHost(wire::kTagDialog, block);
}

} // namespace

VDialQx::VDialQx(VFrame* owner, const char* formName, bool flag)
    : fOwner(owner)
    , fFormName(formName)
    , fDialog(AskHost(flag ? wire::kNewDialog : wire::kNewAlternateDialog).param1)
{
    SetUserData(wire::ToParam(this));
    gVDialQxList->Add(this);
}

VDialQx::~VDialQx()
{
    AskHost(wire::kDisposeDialog, fDialog);
    fAreas.Destroy(ListDestroy::kDestroy);
    fShortcuts.Destroy(ListDestroy::kDestroy);
    gVDialQxList->Delete(this, ListDestroy::kUnlink);
}

void VDialQx::SetUserData(intptr_t value)
{
    EngineBlock block = ObjectBlock("");
    block.param2 = value;
    CallHost(wire::kSetDialogUserData, block);
}

VDialQx* VDialQx::VDialFromDial(void* hostDialog)
{
    const intptr_t userData = AskHost(wire::kGetDialogUserData, wire::ToParam(hostDialog)).param2;
    for (VDialQx* dialog : *gVDialQxList) {
        if (wire::ToParam(dialog) == userData)
            return dialog;
    }
    return nullptr;
}

VShortcut* VDialQx::FindShortcut(int32_t id) const
{
    for (VObject* object : fShortcuts) {
        if (auto* shortcut = static_cast<VShortcut*>(object); shortcut->GetCommand() == id)
            return shortcut;
    }
    return nullptr;
}

// The run

bool VDialQx::RunModal(uint32_t tag, int16_t mode)
{
    fValidated = false;
    fFailure = nullptr;
    bool tagged = false;
    bool opened = false;
    try {
        if (fOwner)
            fOwner->DoCommand(this, kMsgDeactivate, 0);
        fState = VariableState::kCreating;
        fRunning = DoCreateVariables();
        fState = VariableState::kIdle;
        if (fRunning) {
            TagRun(tag, kWindowKindTag, false);
            tagged = true;
            opened = OpenForm(mode);
            if (opened)
                RunForm();
        }
    } catch (...) {
        // The run fails whole: nothing that it was told counts, and everything that it took is given back.
        fRunning = fValidated = false;
        if (fState == VariableState::kCreating)
            fState = VariableState::kIdle;
        EndRun(tag, tagged, opened);
        throw;
    }
    EndRun(tag, tagged, opened);
    return fValidated;
}

/// Each step is taken whatever the others do: a step that fails only leaves its own work undone, such as a repaint.
void VDialQx::EndRun(uint32_t tag, bool tagged, bool opened) noexcept
{
    const auto step = [](auto&& action) {
        try {
            action();
        } catch (...) {
        }
    };
    if (tagged)
        step([&] { TagRun(tag, kWindowKindTag, true); });
    step([&] { DoDeleteVariables(); });
    for (const VText& name : std::exchange(fListNames, {}))
        step([&] { ReleaseFieldList(name); });
    fWindow = nullptr;
    fFailure = nullptr;
    if (opened)
        step([&] { AskHost(wire::kCloseDialog, fDialog); });
    if (fOwner)
        step([&] { fOwner->DoCommand(this, kMsgActivate, 0); });
}

bool VDialQx::OpenForm(int16_t mode)
{
    if (fWindowKind == kNoWindowKind)
        fWindowKind = kMovableDialogVariant;
    Rect rect = MakeRect(fLeft, fTop, int64_t(fLeft) + fWidth, int64_t(fTop) + fHeight);

    EngineBlock block{};
    block.param1 = block.param4 = fDialog;
    wire::PutTerminated(block.name, fFormName.ToBytes().c_str());
    PutText(block.string, fWindowTitle, wire::kShortStringLength);
    block.param2 = wire::ToParam(&rect);
    block.param3 = fWindowKind;
    block.shortValue = mode < 0 || mode > wire::kLastDialogMode ? int16_t(wire::kDialogCentered) : mode;
    block.flag1 = fWindowOption;
    block.flag2 = true;
    block.longValue = wire::kOpenDialogTag;
    const bool opened = CallHost(wire::kOpenDialog, block) && block.param1 != 0;
    if (opened) {
        fDialog = block.param1;
        fState = VariableState::kOpen;
        CallHost(wire::kGetDialogWindow, block);
        fWindow = wire::ToPointer<Window>(block.param2);
    }
    // The host opens the form's areas as it opens the form; one that failed fails the run, with the form to close.
    if (fFailure) {
        fRunning = false;
        if (!opened)
            std::rethrow_exception(std::exchange(fFailure, nullptr));
    }
    return opened;
}

void VDialQx::RunForm()
{
    fRunning = DoSetVariables();
    RefreshVariables();
    if (fRunning) {
        ShowWindow(fWindow);
        SelectWindow(fWindow);
    }
    for (VText objectName; fRunning;)
        RunCycle(objectName);
    if (fFailure)
        std::rethrow_exception(std::exchange(fFailure, nullptr));
    if (fValidated)
        DoDialogOK();
}

void VDialQx::RunCycle(VString& objectName)
{
    EngineBlock block = ObjectBlock("");
    block.param2 = wire::ToParam(&DialQxCycleHandler);
    block.param3 = wire::kNativeCodeTag;
    // A form that the host can no longer run would otherwise be asked for ever.
    const bool ran = CallHost(wire::kRunDialogCycle, block);
    if (fFailure)
        std::rethrow_exception(std::exchange(fFailure, nullptr));
    if (!ran)
        return End(false);

    const int16_t page = GetPage();
    if (block.string.length != 0 && block.string.chars[0] != kSilentObjectMark) {
        ::GetText(objectName, block.string);
        DoSimpleEvent(objectName, page);
    }
    if (fRunning && block.flag2) {
        fValidated = !block.flag1;
        const bool closes = fValidated ? CanValidate(objectName, page) : CanCancel(objectName, page);
        fRunning = fRunning && !closes;
    }
    RefreshVariables();
}

void VDialQx::Cancel()
{
    End(false);
}

void VDialQx::Validate()
{
    End(true);
}

void VDialQx::End(bool validated)
{
    EngineBlock block{};
    block.param1 = !validated;
    block.handle = wire::ToPointer<void>(fDialog);
    CallHost(wire::kEndDialog, block);
    fRunning = false;
    fValidated = validated;
}

void VDialQx::BeginChanges()
{
    if (fState != VariableState::kOpen)
        return;
    AskHost(wire::kBeginDialogChanges, fDialog);
    fState = VariableState::kChanged;
}

void VDialQx::RefreshVariables()
{
    if (fState != VariableState::kChanged)
        return;
    fState = VariableState::kOpen;
    AskHost(wire::kEndDialogChanges, fDialog);
}

// The window and its pages

int16_t VDialQx::GetPage()
{
    return static_cast<int16_t>(AskHost(wire::kGetDialogPage, fDialog).param2);
}

void VDialQx::GotoPage(int16_t page)
{
    EngineBlock block = ObjectBlock("");
    block.param2 = page;
    CallHost(wire::kGotoDialogPage, block);
}

void VDialQx::SetWindowKind(WindowStyle style, bool optionA, bool optionB, bool windowOption)
{
    if (fWindow)
        return;
    fWindowOption = windowOption;
    switch (style) {
    case WindowStyle::kDialog: fWindowKind = kAlertVariant; break;
    case WindowStyle::kMovableDialog: fWindowKind = kMovableDialogVariant; break;
    case WindowStyle::kAlert: fWindowKind = kPlainVariant; break;
    case WindowStyle::kPlainDialog: fWindowKind = kShadowedWindowKind; break;
    case WindowStyle::kDocument: fWindowKind = DocumentWindowKind(optionA, optionB); break;
    case WindowStyle::kFloating:
    case WindowStyle::kDropDown:
        fWindowKind = kPaletteWindowKind + (optionA ? kPaletteOptionA : 0) + (optionB ? kPaletteOptionB : 0);
        break;
    default: break;
    }
}

void VDialQx::SetWindowCoords(int32_t left, int32_t top, int32_t width, int32_t height)
{
    if (fWindow) {
        MoveWindow(fWindow, left, top);
        SizeWindow(fWindow, width, height);
        return;
    }
    fLeft = left;
    fTop = top;
    fWidth = width;
    fHeight = height;
}

void VDialQx::GetWindowCoords(int32_t& left, int32_t& top, int32_t& width, int32_t& height)
{
    if (fWindow) {
        const Rect content = GetWindowContentBounds(fWindow);
        fLeft = content.left;
        fTop = content.top;
        fWidth = content.Width();
        fHeight = content.Height();
    }
    left = fLeft;
    top = fTop;
    width = fWidth;
    height = fHeight;
}

void VDialQx::ShowHide(bool show)
{
    if (show)
        ShowWindow(fWindow);
    else
        HideWindow(fWindow);
}
