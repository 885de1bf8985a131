// The host's quick reports: the host runs one to SYLK text, which is laid into the sheet from where the host put it.
#include "core/memory/VMemoryMgr.h"
#include "core/streams/VHandleStream.h"
#include "host/VEngine.h"
#include "host/requests/VEngineReport.h"
#include "model/ISheetArea.h"
#include "model/tbTabulon.h"
#include "persistence/native/KeptDocument.h"
#include "persistence/sylk/SylkReader.h"

#include <memory>
#include <vector>

bool tbTabulon::ChooseReportTable(int16_t& table)
{
    table = gEngine->GetDefaultTable();
    return RunChooseTableDialog(table);
}

void tbTabulon::ReadReportDocument(VStream* stream, int16_t table)
{
    InitView(fArea->GetSelector());

    std::vector<char> definition(static_cast<size_t>(std::max(stream->GetBytesLeft(), 0)));
    int32_t count = static_cast<int32_t>(definition.size());
    stream->GetBytes(definition.data(), &count);
    VEngineReport report(table);
    if (count <= 0 || !report.FromReportDefinition(definition.data(), count))
        ThrowError(TBLanguageErrorKind::kBadDocumentKind);

    // A report that the host can't run is a failure, and the document that it would replace comes back. Its text is
    // read where the host put it.
    const VHandle handle = report.RunToHandle();
    if (!handle)
        ThrowError(TBLanguageErrorKind::kFailed);
    int32_t column = 1;
    int32_t row = 1;
    if (HasCurrentCell())
        GetCurrentCell(column, row);
    try {
        PasteSylkDocument(handle, column, row, true);
    } catch (...) {
        gMemory->DisposeHandle(handle);
        throw;
    }
    gMemory->DisposeHandle(handle);
}

void tbTabulon::InsertReport()
{
    VHandle handle = fReport ? fReport->RunToHandle() : nullptr;
    if (!handle)
        return;
    int32_t column = 0;
    int32_t row = 0;
    if (HasCurrentCell()) {
        GetCurrentCell(column, row);
        --column;
        --row;
    }
    const std::unique_ptr<VHandle, void (*)(VHandle*)> disposed(&handle,
                                                                [](VHandle* held) { gMemory->DisposeHandle(*held); });
    VHandleStream stream(&handle);
    if (stream.OpenReading() != kNoError)
        return;
    // The report replaces the document; one that can't be read whole gives the area back its own.
    try {
        // Output that would reach past the largest sheet is refused before the area is reset.
        const VCellRange range = SylkReader::FindDataRange(stream, column, row);
        stream.SetPos(0);
        if (const TBLanguageErrorKind refusal = SylkReader::RefusalOfPlace(range.GetRight(), range.GetBottom());
            refusal != TBLanguageErrorKind::kNone)
            RefuseEntry(refusal);
        else
            ReadInPlaceOfDocument(*this, [&] { ReadSylkDocument(&stream, column, row, true, true); });
    } catch (...) {
        stream.CloseReading();
        throw;
    }
    stream.CloseReading();
}
