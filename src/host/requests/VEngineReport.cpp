/*
 * Builds a report that lives in the host, known here only by the handle in fReport, and runs it
 * for its text. The handle comes from the editor, from stored bytes or from the first AddField,
 * and MakeBlock passes it on together with the master table. A field or setting that the host
 * refuses marks fIncomplete, and RunHost, which both ways of running go through, then gives up
 * without a call.
 */
#include "host/requests/VEngineReport.h"

#include "core/memory/VMemoryMgr.h"
#include "host/engine/HostCalls.h"

#include <new>

namespace {

constexpr int32_t kStatisticCount = 5;

} // namespace

VEngineReport::~VEngineReport()
{
    Dispose();
}

EngineBlock VEngineReport::MakeBlock() const
{
    EngineBlock block = FieldBlock(fMasterTable);
    block.handle = fReport;
    return block;
}

void VEngineReport::Dispose()
{
    if (!fReport)
        return;
    EngineBlock block = MakeBlock();
    CallHost(wire::kDisposeReport, block);
    // Cleared so that a second call, such as the destructor's, doesn't dispose of the same report
    // again.
    fReport = nullptr;
}

bool VEngineReport::FromDialog()
{
    EngineBlock block = MakeBlock();
    // When the editor is cancelled, fReport keeps the definition that it had.
    if (!CallHost(wire::kEditReport, block) || !block.handle)
        return false;
    fReport = block.handle;
    return true;
}

bool VEngineReport::FromReportDefinition(const void* definition, int32_t size)
{
    // The old report goes first, so a definition that fails to load leaves the object with none.
    Dispose();
    EngineBlock block = MakeBlock();
    // `handle` carries the stored bytes in and the new report out.
    block.handle = const_cast<void*>(definition);
    block.param1 = size;
    if (!CallHost(wire::kLoadReport, block))
        return false;
    fReport = block.handle;
    return true;
}

void VEngineReport::AddField(int16_t table, int16_t field, bool option1, bool option2)
{
    if (!fReport) {
        EngineBlock block = MakeBlock();
        fIncomplete |= !CallHost(wire::kNewReport, block) || !block.handle;
        fReport = block.handle;
    }
    // The block names the field's own table, not the master table, so the report's handle is set
    // by hand.
    EngineBlock block = FieldBlock(table, field);
    block.handle = fReport;
    block.flag1 = option1;
    block.flag2 = option2;
    fIncomplete |= !CallHost(wire::kAddReportField, block);
    fReport = block.handle;
}

void VEngineReport::Configure(wire::ReportSetting setting, EngineBlock& block)
{
    block.param1 = setting;
    // Without a report nothing is sent, and that doesn't count as a refusal.
    if (fReport)
        fIncomplete |= !CallHost(wire::kConfigureReport, block);
}

void VEngineReport::SetRowVisible(int32_t row, bool visible)
{
    EngineBlock block = MakeBlock();
    block.param2 = row;
    Configure(visible ? wire::kReportShowRow : wire::kReportHideRow, block);
}

void VEngineReport::AddStatistics(int32_t column, int32_t row, int32_t kind)
{
    EngineBlock block = MakeBlock();
    block.param2 = column;
    block.param3 = row;
    // The host takes a bit, not a number: kind 3 becomes 8, while -1 or 5 becomes 0.
    block.param4 = kind >= 0 && kind < kStatisticCount ? 1 << kind : 0;
    Configure(wire::kReportStatistics, block);
}

void VEngineReport::SetCellTitle(int32_t column, int32_t row, const VString& title)
{
    EngineBlock block = MakeBlock();
    block.param2 = column;
    block.param3 = row;
    PutText(block.name, title);
    Configure(wire::kReportTitle, block);
}

void VEngineReport::SetShowRepeat(int32_t column, bool repeat)
{
    EngineBlock block = MakeBlock();
    block.param2 = column;
    block.param3 = repeat;
    Configure(wire::kReportRepeat, block);
}

platform::OwnedHandle VEngineReport::RunHost()
{
    if (fIncomplete)
        return nullptr;
    EngineBlock block = MakeBlock();
    CallHost(wire::kRunReport, block);
    return platform::OwnedHandle(AsHandle(block.param1));
}

bool VEngineReport::Run(VString& text)
{
    const platform::OwnedHandle output = RunHost();
    if (output)
        GetText(text, output.get());
    return output != nullptr;
}

VHandle VEngineReport::RunToHandle()
{
    platform::OwnedHandle output = RunHost();
    if (!output)
        return nullptr;
    const VHandle text = gMemory->InsertTrueHandle(output.get());
    if (!text)
        throw std::bad_alloc();
    // The handle is let go only once gMemory has accepted it. Before that, a throw still frees it
    // through `output`; without this line it would be freed while the caller holds it.
    output.release();
    return text;
}
