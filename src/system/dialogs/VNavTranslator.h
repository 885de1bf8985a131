// Completes a save whose dialog asked the system for a translation or a hidden extension.
#pragma once

#include "platform/dialogs/Dialogs.h"
#include "system/files/VFileTranslator.h"

class VNavTranslator : public VFileTranslator {
public:
    static constexpr uint32_t kType = 0x4E41;

    VNavTranslator(const platform::FileDialogReply& reply, VTranslationMode mode)
        : fMode(mode)
        , fReply(reply)
    {
    }

    uint32_t GetTranslatorType() override { return kType; }
    void GetTranslatorName(VString&) const override {}
    bool DoTranslation() override
    {
        return platform::NavCompleteSave(fReply, fMode != kTranslateInPlace) == platform::noErr;
    }
    void SetTranslationMode(VTranslationMode mode) override { fMode = mode; }

private:
    VTranslationMode fMode;
    platform::FileDialogReply fReply;
};
