// Keeps an area's document in a BLOB field of the host's current record.
#pragma once

#include "host/areas/VPlugInDocMgr.h"
#include "model/SheetTypes.h"

class tbPlugIn;

class tbDocMgr final : public VPlugInDocMgr {
public:
    /// Without an area there is nothing to load or save.
    explicit tbDocMgr(int32_t selector)
        : fSelector(selector)
    {
    }
    explicit tbDocMgr(tbPlugIn& area);

    OSType GetSignature() override { return FourCC("QxTB"); }
    int32_t GetCurrentVersion() override { return 0x10000; }
    bool CanSaveInBlobField() override { return fSelector == kSpreadsheetSelector; }

    /// Both report a failure as a language command does. An empty field, or no record, gives an empty document.
    void DoLoadRecord() override;
    void DoSaveRecord() override;

    /// Whether a document of an earlier format may be stored in the present one. Asks the user until told not to.
    bool AllowConvertDoc();

private:
    enum class ConversionAnswer { kRefused, kOnce, kAlways };

    /// Runs the dialog.
    ConversionAnswer AskAboutConversion();
    bool HasStoredDocument() const;

    tbPlugIn* fArea = nullptr;
    int32_t fSelector;
    bool fLoadFailed = false;
};
