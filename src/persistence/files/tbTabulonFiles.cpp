// The file of a document: which reader or writer a kind takes, the file that stays attached to the area, and the
// new, open, save and save-as commands.
//
// A save never touches the old file until the new content is whole: it is written beside it and then takes its
// place. A read that can't open its file, or finds an unknown kind, magic or version, leaves the document as it was.
#include "host/VEngine.h"
#include "model/ISheetArea.h"
#include "model/LanguageError.h"
#include "model/SheetTypes.h"
#include "model/tbTabulon.h"
#include "persistence/DocumentKinds.h"
#include "persistence/native/DocumentReader.h"
#include "system/files/VFile.h"
#include "system/files/VFileStream.h"
#include "system/resources/VResourceFile.h"
#include "system/services/VSystem.h"

namespace {

using enum TBLanguageErrorKind;

/// Items of kSheetMessages.
constexpr int16_t kCannotWriteFile = 44;

/// The earlier product's documents are read in large blocks.
constexpr uint32_t kNumaBufferSize = 4096;

bool IsNativeKind(OSType kind)
{
    return kind == kDocumentKind || kind == kSwappedDocumentKind || kind == kNumaFlavourKind
           || kind == kSwappedNumaFlavourKind;
}

bool IsNativeTemplateKind(OSType kind)
{
    return kind == kTemplateKind || kind == kNumaFlavourTemplateKind;
}

bool IsNumaKind(OSType kind)
{
    return kind == kNumaKind || kind == kNumaMagic || kind == kSwappedNumaMagic;
}

bool IsTextKind(OSType kind)
{
    return kind == kTextFileKind || kind == kMacTextKind || kind == kWindowsTextKind;
}

bool IsKnownKind(OSType kind)
{
    return IsNativeKind(kind) || IsNativeTemplateKind(kind) || IsNumaKind(kind) || kind == kReportKind
           || IsTextKind(kind) || kind == kSylkKind;
}

/// A general kind asks the file, and a file without a kind of its own is known by its first long.
OSType ResolveKind(const VFile& file, OSType kind, VStream& stream)
{
    if (kind == kAnyFileKind || kind == kDocumentKind || kind == kNumaFlavourKind)
        kind = file.GetKind();
    if (kind == 0 || kind == kAnyFileKind) {
        kind = stream.GetULong();
        if (stream.GetLastError() != kNoError)
            throw kNotADocument;
        stream.SetPos(0);
    }
    return kind;
}

/// Throws what the reader of the kind would throw for a stream that isn't its own, before anything has changed.
void CheckContent(OSType kind, VStream& stream)
{
    if (IsNativeKind(kind) || IsNativeTemplateKind(kind)) {
        DocumentReader::CheckHeaderStart(stream);
    } else if (IsNumaKind(kind)) {
        const OSType magic = stream.GetULong();
        if (stream.GetLastError() != kNoError || (magic != kNumaMagic && magic != kSwappedNumaMagic))
            throw kNotAnEarlierDocument;
        stream.SetPos(0);
    }
}

void SetHostDocument(const VFile* file)
{
    VText path;
    if (file)
        file->GetFullPath(path);
    gEngine->SetVariableDocument(path);
    gEngine->SetVariableOK(file != nullptr);
}

void AlertCannotWrite()
{
    gEngine->Alert(*gResFile, kSheetMessages, kCannotWriteFile);
}

/// Whether another writer, such as another area that keeps the document, holds the file. Two areas that both kept it
/// would each save over the other's work, or fail to. A file that nobody may write is no such conflict.
bool IsHeldByAnotherWriter(const VFile& file)
{
    VText path;
    file.GetFullPath(path);
    VFile probe(path);
    const VError error = probe.Open(kReadWriteAccess);
    if (error == kNoError)
        probe.Close();
    return error == kErrAlreadyOpen;
}

} // namespace

void tbTabulon::DoFileRead(std::unique_ptr<VFile> file, OSType kind, bool asTemplate)
{
    // The attached file may be the one to read, and is open for writing.
    if (fCurrentFile)
        fCurrentFile->Close();
    const auto keepAttachment = [&] {
        if (fCurrentFile)
            fCurrentFile->Open(kReadWriteAccess);
    };

    VFileStream stream(file.get());
    if (stream.OpenReading() != kNoError) {
        keepAttachment();
        throw kFileFailure;
    }
    try {
        kind = ResolveKind(*file, kind, stream);
        if (!IsKnownKind(kind))
            throw kBadDocumentKind;
        CheckContent(kind, stream);
    } catch (...) {
        stream.CloseReading();
        keepAttachment();
        throw;
    }

    // A file that another area keeps stays that area's: this document comes in untitled, as a template does.
    const bool attach = IsNativeKind(kind) && !asTemplate && !IsHeldByAnotherWriter(*file);
    SetCurrentFile(nullptr);
    try {
        if (IsNativeKind(kind) || IsNativeTemplateKind(kind)) {
            ReadTabulDocument(&stream);
            UpdateStyleSheetList();
        } else {
            ClearView();
            if (IsNumaKind(kind)) {
                stream.SetBufferSize(kNumaBufferSize);
                ReadNumaDocument(&stream);
            } else if (kind == kReportKind) {
                ReadReportDocument(&stream);
            } else if (IsTextKind(kind)) {
                ReadTextDocument(&stream, kind);
            } else {
                ReadSylkDocument(&stream, 0, 0, true, true);
            }
        }
    } catch (...) {
        stream.CloseReading();
        throw;
    }
    stream.CloseReading();

    if (attach) {
        SetDirtyDocument(false);
        file->Open(kReadWriteAccess);
        SetCurrentFile(std::move(file));
    }
    UpdateInputEditor(RedrawMode::kNow);
    fArea->UpdateInterface(false);
}

void tbTabulon::DoStreamRead(VStream* stream, OSType kind)
{
    if (kind == kDocumentKind || kind == kNumaFlavourKind) {
        ReadTabulDocument(stream);
        UpdateStyleSheetList();
    } else if (kind == kNumaKind) {
        ReadNumaDocument(stream);
    } else if (kind == kReportKind) {
        ReadReportDocument(stream);
    } else if (IsTextKind(kind)) {
        ReadTextDocument(stream, kind);
    } else if (kind == kSylkKind) {
        ReadSylkDocument(stream, 1, 1, true, true);
    }
}

bool tbTabulon::DoFileWrite(VFile& file, OSType kind, bool exportRanges)
{
    if (kind == 0)
        kind = file.GetKind();
    if (kind != kDocumentKind && kind != kTemplateKind && kind != kHtmlKind && kind != kSylkKind
        && kind != kTextFileKind)
        return true;

    if (file.IsOpen() && file.Close() != kNoError)
        return false;
    VError error = kNoError;
    const std::unique_ptr<VFile> replacement = file.CreateReplacement(error);
    if (!replacement)
        return false;
    const auto giveUp = [&] {
        replacement->Close();
        replacement->Delete();
        return false;
    };

    VFileStream stream(replacement.get());
    if (stream.OpenWriting() != kNoError)
        return giveUp();
    if (kind == kDocumentKind || kind == kTemplateKind)
        WriteTabulDocument(&stream);
    else if (kind == kHtmlKind)
        WriteHtmlDocument(&stream, exportRanges);
    else if (kind == kSylkKind)
        WriteSylkDocument(&stream, exportRanges);
    else
        WriteTextDocument(&stream, exportRanges);
    const VError written = stream.GetLastError();
    if (stream.CloseWriting(true) != kNoError || written != kNoError)
        return giveUp();
    return file.ReplaceWith(*replacement) == kNoError;
}

void tbTabulon::CommitPendingInput()
{
    if (IsInputOpen() || (GetInputEditor() && IsEntryBarFocused()))
        EndInput(false);
}

bool tbTabulon::MayDiscardDocument()
{
    if (!IsDirtyDocument())
        return true;
    switch (GetDirtyDocumentAction(true)) {
    case DirtyDocumentAction::kSave: return DoFileSave();
    case DirtyDocumentAction::kCancel: return false;
    default: return true;
    }
}

bool tbTabulon::DoFileNew(int32_t selector)
{
    EndInput(true);
    if (!MayDiscardDocument())
        return false;
    SetCurrentFile(nullptr);
    ClearView();
    InitView(selector);
    UpdateStyleSheetList();
    fArea->UpdateInterface(false);
    return true;
}

bool tbTabulon::DoFileOpen()
{
    CommitPendingInput();
    OSType kind = kAnyFileKind;
    std::unique_ptr<VFile> file = VSystem::DialogGetFile(gResFile, kOpenKindsList, &kind);
    if (fArea->IsLanguageCall())
        SetHostDocument(file.get());
    if (!file || !MayDiscardDocument())
        return false;

    if (kind == kDocumentKind) {
        SetCurrentFile(nullptr);
        if (file->Open(kReadWriteAccess) != kNoError) {
            AlertCannotWrite();
            return true;
        }
        file->Close();
    }
    VText name;
    file->GetName(name);
    DoFileRead(std::move(file), kind, false);
    fArea->SetDocumentTitle(name);
    return true;
}

bool tbTabulon::DoFileSave()
{
    CommitPendingInput();
    if (!fCurrentFile)
        return DoFileSaveAs(false, false);
    const bool saved = DoFileWrite(*fCurrentFile, kDocumentKind);
    fCurrentFile->Open(kReadWriteAccess);
    if (!saved) {
        AlertCannotWrite();
        return false;
    }
    SetDirtyDocument(false);
    return true;
}

bool tbTabulon::DoFileSaveAs(bool isExport, bool asTemplate)
{
    CommitPendingInput();
    OSType kind = isExport ? kHtmlKind : asTemplate ? kTemplateKind : kDocumentKind;
    VText title;
    fArea->GetDocumentTitle(title);
    std::unique_ptr<VFile> file =
        VSystem::DialogPutFile(&title, gResFile, isExport ? kExportKindsList : kSaveKindsList, &kind);
    if (fArea->IsLanguageCall())
        SetHostDocument(file.get());
    if (!file)
        return false;

    const bool native = kind == kDocumentKind || kind == kTemplateKind;
    if (fCurrentFile)
        fCurrentFile->Close();
    const bool saved = DoFileWrite(*file, kind, isExport);
    if (native && saved) {
        VText name;
        file->GetName(name);
        file->Open(kReadWriteAccess);
        SetCurrentFile(std::move(file));
        fArea->SetDocumentTitle(name);
        SetDirtyDocument(false);
    } else if (fCurrentFile) {
        fCurrentFile->Open(kReadWriteAccess);
    }
    if (!saved) {
        AlertCannotWrite();
        return false;
    }
    return true;
}
