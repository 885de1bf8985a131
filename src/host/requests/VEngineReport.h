// A quick report of the host: defined by its editor, by stored bytes or field by field, and run into a text.
#pragma once

#include "core/VObject.h"
#include "core/memory/VHandle.h"
#include "host/engine/HostTypes.h"
#include "platform/memory/Handles.h"

class VString;

class VEngineReport : public VObject {
public:
    explicit VEngineReport(int16_t masterTable = 0)
        : fMasterTable(masterTable)
    {
    }
    VEngineReport(const VEngineReport&) = delete;
    VEngineReport& operator=(const VEngineReport&) = delete;
    ~VEngineReport() override;

    void SetMasterTable(int16_t table) { fMasterTable = table; }
    int16_t GetMasterTable() const { return fMasterTable; }

    /// Runs the host's editor; false when it is cancelled.
    bool FromDialog();
    bool FromReportDefinition(const void* definition, int32_t size);
    void AddField(int16_t table, int16_t field, bool option1, bool option2);

    /// These four do nothing while the report has no definition.
    void SetRowVisible(int32_t row, bool visible);
    /// `kind` is one of the host's five statistics, 0 to 4; any other asks for none.
    void AddStatistics(int32_t column, int32_t row, int32_t kind);
    void SetCellTitle(int32_t column, int32_t row, const VString& title);
    void SetShowRepeat(int32_t column, bool repeat);

    /// The report over the master table's selection. False, without asking the host, for a definition that the host
    /// refused a part of: it would run as another report.
    bool Run(VString& text);
    /// The same, the text as the host gives it: its bytes, in a handle that the caller disposes of; null where Run
    /// answers false. Without the memory for the handle, the host's text goes back and std::bad_alloc is thrown.
    VHandle RunToHandle();

private:
    EngineBlock MakeBlock() const;
    /// The host's text, or null.
    platform::OwnedHandle RunHost();
    void Configure(wire::ReportSetting setting, EngineBlock& block);
    void Dispose();

    int16_t fMasterTable;
    void* fReport = nullptr;
    bool fIncomplete = false;
};
