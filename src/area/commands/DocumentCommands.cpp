// The commands that move whole documents: into and out of a BLOB or a BLOB field of the current record, from and to
// files, and SYLK text from a BLOB.
//
// A document that is refused, before it is read or part-way, leaves the area's document as it was. After a failed
// file command the host's OK is 0; a file command that has done its work sets it to 1, and is never reported as failed
// for that.

#include "area/commands/LockedBlob.h"
#include "area/tbAreaCommandContext.h"
#include "core/memory/VMemoryMgr.h"
#include "core/streams/VHandleStream.h"
#include "host/VEngine.h"
#include "host/language/VEngineStatus.h"
#include "host/records/VRecordStream.h"
#include "persistence/DocumentKinds.h"
#include "persistence/files/SaveGuards.h"
#include "persistence/files/WriteFailure.h"
#include "persistence/native/KeptDocument.h"
#include "persistence/sylk/SylkReader.h"
#include "system/files/VFile.h"
#include "system/resources/VResourceFile.h"
#include "system/services/VSystem.h"

#include <new>

namespace {

using enum TBLanguageErrorKind;

/// The area keeps its title, and its document's file open, as before the save.
void PutBackAfterFailedSave(VFile* attached, KeptTitle& title) noexcept
{
    title.PutBack();
    ReopenForWriting(attached);
}

/// Closes the area's file, which a save or an export may replace; a file that won't close stays open and the command
/// fails. The caller opens it again, unless a native save attaches another.
VFile* LetGoOfAttachedFile(const tbAreaCommandContext& view)
{
    VFile* attached = view->GetCurrentFile();
    if (attached && attached->Close() != kNoError) {
        ReopenForWriting(attached);
        view->ThrowError(kFileFailure);
    }
    return attached;
}

/// The kinds of files that the save and export commands make.
struct DocumentFormat {
    OSType fKind;
    OSType fCreator;
};

constexpr OSType kDocumentCreator = FourCC("QxTB");
constexpr DocumentFormat kFormats[] = {
    {kDocumentKind, kDocumentCreator},
    {kTextFileKind, kDocumentCreator},
    {kSylkKind, kAnyFileKind},
    {kHtmlKind, FourCC("MOSS")},
};
constexpr int32_t kNativeFormat = 0;

/// The step by which the magic is searched in a field, after the first.
constexpr int64_t kFieldSearchStep = 65536;

/// The reader's own codes are the command's, and name the area.
template <class Action>
void Guarded(const tbAreaCommandContext& view, Action action)
{
    try {
        action();
    } catch (TBLanguageErrorKind error) {
        view->ThrowError(error);
    }
}

void CheckDocumentField(const tbAreaCommandContext& view, int16_t table, int16_t field)
{
    view.Require(table >= 1 && table <= gEngine->CountTables(), kUnknownTable);
    const TypeKind kind = gEngine->GetFieldKind(table, field);
    view.Require(kind != TypeKind::kUndefined, kUndefinedField);
    view.Require(kind == TypeKind::kBlob, kBadFieldType);
    view.Require(gEngine->GetRecordInSelectionNumber(table) >= 1, kNoCurrentRecord);
}

/// A magic that reads backwards switches the stream to little-endian data, and answers the magic that it stands for.
OSType ReadMagic(VStream& stream)
{
    const OSType magic = stream.GetULong();
    const auto swapped = [&](OSType kind) {
        stream.SetCpuKind(kCpuSwapped, kCpuUnchanged);
        return kind;
    };
    switch (magic) {
    case kSwappedDocumentKind: return swapped(kDocumentKind);
    case kSwappedNumaFlavourKind: return swapped(kNumaFlavourKind);
    case kSwappedNumaMagic: return swapped(kNumaMagic);
    default: return magic;
    }
}

bool IsDocumentMagic(OSType magic)
{
    return magic == kDocumentKind || magic == kNumaFlavourKind || magic == kNumaMagic;
}

/// The document of a field may lie behind a prefix, whose first word says how long it is.
OSType FindFieldDocument(VStream& stream)
{
    const int32_t start = stream.GetPos();
    const int64_t size = stream.GetSize();
    int64_t step = 0;
    for (bool first = true;; first = false) {
        const int32_t position = stream.GetPos();
        if (const OSType magic = ReadMagic(stream); IsDocumentMagic(magic)) {
            stream.SetPos(static_cast<uint32_t>(position));
            return magic;
        }
        if (first) {
            stream.SetPos(static_cast<uint32_t>(start));
            step = stream.GetWord();
        } else {
            step += kFieldSearchStep;
        }
        const uint32_t next = static_cast<uint32_t>(start) + static_cast<uint32_t>(step);
        if (next >= size)
            return 0;
        stream.SetPos(next);
    }
}

void SetHostDocument(const VFile* file)
{
    VText path;
    if (file)
        file->GetFullPath(path);
    gEngine->SetVariableDocument(path);
}

std::unique_ptr<VFile> MakeFile(const VString& path, OSType kind, OSType creator)
{
    VText absolute(path);
    tbPackage::_CheckPath(absolute);
    return std::make_unique<VFile>(absolute, kind, creator);
}

} // namespace

void tbPackage::tbFieldToArea(AreaRef area, int16_t table, int16_t field)
{
    const tbAreaCommandContext view(this, area);
    fNeedsConversion = false;
    CheckDocumentField(view, table, field);
    VRecordStream stream(table, field);
    view.Require(stream.OpenReading() == kNoError, kBadDocumentKind);

    const OSType magic = FindFieldDocument(stream);
    view.Require(magic != 0, kNotADocument);
    Guarded(view, [&] {
        ReadInPlaceOfDocument(*view, [&] {
            if (magic == kNumaMagic) {
                fNeedsConversion = true;
                view->ReadNumaDocument(&stream);
            } else {
                stream.GetLong();
                fNeedsConversion = stream.GetLong() < kDocumentVersion;
                stream.SetPosByOffset(-8);
                view->ReadTabulDocument(&stream);
                view->UpdateStyleSheetList();
            }
        });
    });
    stream.CloseReading();
    view.ShowChange();
}

void tbPackage::tbAreaToField(AreaRef area, int16_t table, int16_t field)
{
    const tbAreaCommandContext view(this, area);
    view->EndInput(false);
    CheckDocumentField(view, table, field);
    VRecordStream stream(table, field);
    // The document is made in memory before it goes to the field, so memory is what its writing can want.
    const auto require = [&](VError result, TBLanguageErrorKind otherwise) {
        view.Require(result != kErrMemoryFull, kOutOfMemory);
        view.Require(result == kNoError, otherwise);
    };
    require(stream.OpenWriting(), kFailed);
    view->WriteTabulDocument(&stream);
    // A stream that isn't closed sets nothing, so a document that failed half-way never reaches the field.
    require(stream.GetLastError(), kFailed);
    require(stream.CloseWriting(true), kFileFailure);
}

void tbPackage::tbBlobToArea(AreaRef area, platform::Handle document)
{
    const tbAreaCommandContext view(this, area);
    view.Require(document != nullptr, kNotADocument);
    LockedBlob blob(document);
    VStream& stream = blob.GetStream();
    view.Require(stream.OpenReading() == kNoError, kFailed);
    const OSType magic = ReadMagic(stream);
    stream.SetPos(0);
    Guarded(view, [&] {
        if (magic != kNumaMagic && magic != kDocumentKind && magic != kNumaFlavourKind)
            throw kNotADocument;
        ReadInPlaceOfDocument(*view, [&] {
            if (magic == kNumaMagic) {
                view->ReadNumaDocument(&stream);
            } else {
                view->ReadTabulDocument(&stream);
                view->UpdateStyleSheetList();
            }
        });
    });
    stream.CloseReading();
    view.ShowChange();
}

platform::OwnedHandle tbPackage::tbAreaToBlob(AreaRef area)
{
    const tbAreaCommandContext view(this, area);
    view->EndInput(false);
    VHandleStream stream;
    const VError opened = stream.OpenWriting();
    if (opened == kNoError)
        view->WriteTabulDocument(&stream);
    const VError written = opened == kNoError ? stream.GetLastError() : opened;
    const VError closed = opened == kNoError ? stream.CloseWriting(true) : opened;
    return view.TakeBlob(stream, written != kNoError ? written : closed);
}

void tbPackage::tbOpenDocument(AreaRef area, const VString& path, int16_t asTemplate)
{
    const tbAreaCommandContext view(this, area);
    VEngineStatus ok(EngineVariable::kOK, 0);
    OSType kind = kAnyFileKind;
    std::unique_ptr<VFile> file;
    if (!path.IsEmpty()) {
        file = MakeFile(path, 0, 0);
        if (!file->Exists())
            file.reset();
    } else {
        file = VSystem::DialogGetFile(gResFile, kOpenKindsList, &kind);
    }
    SetHostDocument(file.get());
    view.Require(file != nullptr, kFileNotFound);
    // A question of the reader that the user cancels reads nothing, and OK says so.
    bool read = false;
    Guarded(view, [&] { read = view->DoFileRead(std::move(file), kind, asTemplate != 0); });
    ok.Report(read);
    view.ShowChange();
}

void tbPackage::tbSaveDocument(AreaRef area, const VString& path, int16_t asTemplate, int16_t replace, int32_t kind)
{
    const tbAreaCommandContext view(this, area);
    VEngineStatus ok(EngineVariable::kOK, 0);
    view.Require(kind >= 0 && kind < std::ssize(kFormats), kBadDocumentKind);
    if (path.IsEmpty()) {
        view->DoFileSaveAs(false, asTemplate != 0);
        return;
    }
    const DocumentFormat format = asTemplate != 0 ? DocumentFormat{kTemplateKind, kDocumentCreator} : kFormats[kind];
    std::unique_ptr<VFile> file = MakeFile(path, format.fKind, format.fCreator);
    view.Require(!file->Exists() || replace != 0, kFileExists);

    // The attached file may be the one that is replaced, whatever the kind. A native document takes the file's name
    // before it is written, so that nothing can fail once the file holds it; a write that fails puts the old title
    // back. Any other kind leaves the area with its file, which now holds what was written.
    const bool native = format.fKind == kDocumentKind;
    VFile* attached = LetGoOfAttachedFile(view);
    KeptTitle title(view.GetPlugIn());
    bool written = false;
    try {
        if (native)
            title.ChangeToNameOf(*file);
        written = view->DoFileWrite(*file, 0);
    } catch (...) {
        PutBackAfterFailedSave(attached, title);
        throw;
    }
    if (!written) {
        PutBackAfterFailedSave(attached, title);
        view->ThrowError(LanguageErrorOfWrite(TakeLastWriteFailure()));
    }
    view->SetDirtyDocument(false);
    if (native) {
        ReopenForWriting(file.get());
        view->SetCurrentFile(std::move(file));
    } else {
        ReopenForWriting(attached);
    }
    ok.Report(1);
}

void tbPackage::tbExportDocument(AreaRef area, const VString& path, int16_t replace, int32_t kind)
{
    const tbAreaCommandContext view(this, area);
    VEngineStatus ok(EngineVariable::kOK, 0);
    view.Require(kind > kNativeFormat && kind < std::ssize(kFormats), kBadDocumentKind);
    if (path.IsEmpty()) {
        view->DoFileSaveAs(true, false);
        return;
    }
    const DocumentFormat& format = kFormats[kind];
    std::unique_ptr<VFile> file = MakeFile(path, format.fKind, format.fCreator);
    view.Require(!file->Exists() || replace != 0, kFileExists);
    // The area's own file may be the one that is replaced; the area keeps it.
    VFile* attached = LetGoOfAttachedFile(view);
    bool written = false;
    try {
        written = view->DoFileWrite(*file, format.fKind, true);
    } catch (...) {
        ReopenForWriting(attached);
        throw;
    }
    ReopenForWriting(attached);
    view.Require(written, LanguageErrorOfWrite(TakeLastWriteFailure()));
    view->SetDirtyDocument(false);
    ok.Report(1);
}

void tbPackage::tbInsertSylkData(AreaRef area, platform::Handle sylk)
{
    const tbAreaCommandContext view(this, area);
    view.Require(sylk != nullptr, kNotADocument);
    LockedBlob blob(sylk);
    VStream& stream = blob.GetStream();
    if (stream.OpenReading() != kNoError)
        return;
    // The text replaces the whole document, as a document read from a file does. Text that isn't SYLK is refused
    // before anything changes.
    const bool isSylk = SylkReader::StartsWithId(stream);
    stream.SetPos(0);
    if (!isSylk)
        stream.CloseReading();
    view.Require(isSylk, kNotASylkFile);
    // Formulas that read the cells that the text fills must see the new values.
    VCellRange filled;
    tbTabulon::ReadSylkDocumentDataRange(&stream, filled, 0, 0);
    stream.SetPos(0);
    // Cells that no sheet can hold can't come in: the text is refused whole, before the document goes.
    if (const TBLanguageErrorKind refusal = SylkReader::RefusalOfPlace(filled.GetRight(), filled.GetBottom());
        refusal != TBLanguageErrorKind::kNone) {
        stream.CloseReading();
        view.Require(false, refusal);
    }
    Guarded(view, [&] {
        ReadInPlaceOfDocument(*view, [&] {
            view->ClearView();
            view->ReadSylkDocument(&stream, 0, 0, true, true);
        });
    });
    stream.CloseReading();
    if (!filled.IsEmpty())
        view->SetTargetsOfRangeDirty(filled);
}
