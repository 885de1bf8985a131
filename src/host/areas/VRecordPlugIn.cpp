#include "host/areas/VRecordPlugIn.h"

#include "host/VEngine.h"
#include "host/areas/AreaEventRecords.h"

VRecordPlugIn::VRecordPlugIn(int32_t selector, AreaParams* params)
    : VPassivePlugIn(selector, params)
    , fTaskID(static_cast<int16_t>(gEngine->CurrentTaskID()))
{
    const AreaEvent& event = *params->eventRecord;
    fInterprocess = NamesInterprocessVariable(event);
    if (event.what == wire::kAreaInit)
        fTable = std::max<int16_t>(static_cast<int16_t>(event.when), 0);
    else if (const wire::AreaDescription* description = ToDescription(event.message))
        fTable = description->table;
    *params->areaSlot = GetAreaRef();
}

void VRecordPlugIn::HandleRecordEvent(AreaParams& params)
{
    AreaEvent& event = *params.eventRecord;
    switch (event.what) {
    case wire::kAreaInit: Start(params, nullptr); break;
    case wire::kAreaInitDescribed:
        Start(params, ToDescription(event.message));
        event.modifiers = wire::kAnswerDone;
        break;
    case wire::kAreaDeinit:
        DoDeInit();
        DoDispose();
        break;
    case wire::kAreaFocusQuery: event.message = wire::kReplyNeverFocused; break;
    case wire::kAreaSaveRecord:
        if (VPlugInDocMgr* manager = GetDocMgr(); manager && manager->CanAutoSave())
            manager->DoSaveRecord();
        break;
    default: event.modifiers = wire::kReplyNotHandled;
    }
}

void VRecordPlugIn::Start(AreaParams& params, const wire::AreaDescription* description)
{
    VPlugInDocMgr* manager = GetDocMgr();
    if (!description || !HandlesProperties()) {
        SetLook(gEngine->GetCurrentLook());
        DoInit(nullptr, 0);
    } else {
        const bool hasLook = description->version >= wire::kDescriptionWithLook;
        SetLook(hasLook ? static_cast<StdLook>(description->lookPlusOne - 1) : StdLook::kOldTheme);
        if (manager->AcceptsProperties(description->properties, description->propertiesSize))
            DoInit(description->properties, description->propertiesSize);
        else
            DoInit(nullptr, 0);
    }
    *params.areaSlot = GetAreaRef();
    if (manager && manager->CanAutoSave())
        manager->DoLoadRecord();
}
