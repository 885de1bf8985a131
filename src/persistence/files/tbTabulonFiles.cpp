// The file of a document: which reader or writer a kind takes, the file that stays attached to the area, and the
// new, open, save and save-as commands.
//
// A save never touches the old file until the new content is whole: it is written beside it and then takes its
// place. A read that can't open its file, or finds an unknown kind, magic or version, leaves the document as it was.
#include "host/VEngine.h"
#include "host/language/VEngineStatus.h"
#include "model/ISheetArea.h"
#include "model/LanguageError.h"
#include "model/SheetTypes.h"
#include "model/document/ErrorAlerts.h"
#include "model/tbTabulon.h"
#include "persistence/DocumentKinds.h"
#include "persistence/files/SaveGuards.h"
#include "persistence/files/WriteFailure.h"
#include "persistence/native/DocumentReader.h"
#include "persistence/native/KeptDocument.h"
#include "persistence/sylk/SylkReader.h"
#include "system/files/VFile.h"
#include "system/files/VFileStream.h"
#include "system/resources/VResourceFile.h"
#include "system/services/VSystem.h"

#include <algorithm>
#include <array>
#include <new>
#include <optional>
#include <utility>

namespace {

using enum TBLanguageErrorKind;

/// Items of kSheetMessages.
constexpr int16_t kCannotWriteFile = 44;
constexpr int16_t kFileWouldBeTooLarge = 55;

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

/// Text has no magic: its first block holds no byte that text never does.
bool LooksLikeText(VStream& stream)
{
    constexpr int32_t kSampleSize = 4096;
    std::array<uint8_t, kSampleSize> sample{};
    int32_t count = kSampleSize;
    stream.GetBytes(sample.data(), &count);
    stream.SetPos(0);
    const auto isTextByte = [](uint8_t byte) {
        return byte >= 0x20 || byte == '\t' || byte == '\n' || byte == '\r' || byte == '\f' || byte == 0x1B;
    };
    return count > 0 && std::all_of(sample.begin(), sample.begin() + count, isTextByte);
}

/// A general kind asks the file, and a file without a kind of its own is known by its first bytes: a magic, the
/// identification record of SYLK, or else text.
OSType ResolveKind(const VFile& file, OSType kind, VStream& stream)
{
    if (kind == kAnyFileKind || kind == kDocumentKind || kind == kNumaFlavourKind)
        kind = file.GetKind();
    if (kind != 0 && kind != kAnyFileKind)
        return kind;
    kind = stream.GetULong();
    if (stream.GetLastError() != kNoError)
        throw kNotADocument;
    stream.SetPos(0);
    if (IsKnownKind(kind))
        return kind;
    if (const OSType opening = kind & 0xFFFFFF00;
        opening == FourCC("ID;\0") || opening == FourCC("ID\r\0") || opening == FourCC("ID\n\0"))
        return kSylkKind;
    return LooksLikeText(stream) ? kTextFileKind : kind;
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
    } else if (kind == kSylkKind) {
        const bool isSylk = SylkReader::StartsWithId(stream);
        stream.SetPos(0);
        if (!isSylk)
            throw kNotASylkFile;
    }
}

/// During a language call the host learns which file was chosen at once, and its OK stays 0 until the document has
/// been read from the file or written to it.
std::optional<VEngineStatus> TellHostOfChoice(const ISheetArea& area, const VFile* file)
{
    if (!area.IsLanguageCall())
        return std::nullopt;
    VText path;
    if (file)
        file->GetFullPath(path);
    gEngine->SetVariableDocument(path);
    return VEngineStatus(EngineVariable::kOK, 0);
}

/// Tells the person why the file wasn't written: memory lacked, as any command tells it, the file would be too large,
/// or else the file or its disk refused it.
void AlertCannotWrite(VError failure = kNoError)
{
    const TBLanguageErrorKind error = LanguageErrorOfWrite(failure);
    if (failure == kErrMemoryFull || failure == kErrAlreadyOpen)
        AlertLanguageError(error);
    else
        AlertLanguageError(error, failure == kErrTooLarge ? kFileWouldBeTooLarge : kCannotWriteFile);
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

/// Replaces the document with the stream's, by the reader of the kind. A report's master table was chosen before.
/// Text from a file without a type of its own is read in the character set that its bytes show.
void ReadContent(tbTabulon& view, VFileStream& stream, OSType kind, bool typed, int16_t reportTable)
{
    if (IsNativeKind(kind) || IsNativeTemplateKind(kind)) {
        view.ReadTabulDocument(&stream);
        view.UpdateStyleSheetList();
        return;
    }
    view.ClearView();
    if (IsNumaKind(kind)) {
        stream.SetBufferSize(kNumaBufferSize);
        view.ReadNumaDocument(&stream);
    } else if (kind == kReportKind) {
        view.ReadReportDocument(&stream, reportTable);
    } else if (IsTextKind(kind)) {
        view.ReadTextDocument(&stream, kind == kTextFileKind && !typed ? kForeignTextKind : kind);
    } else {
        view.ReadSylkDocument(&stream, 0, 0, true, true);
    }
}

} // namespace

bool tbTabulon::DoFileRead(std::unique_ptr<VFile> file, OSType kind, bool asTemplate)
{
    // The attached file may be the one to read, and is open for writing. It stays attached until the new document
    // is whole.
    if (fCurrentFile)
        fCurrentFile->Close();
    const auto keepAttachment = [&] {
        if (fCurrentFile)
            fCurrentFile->Open(kReadWriteAccess);
    };

    VFileStream stream(file.get());
    if (const VError opened = stream.OpenReading(); opened != kNoError) {
        keepAttachment();
        throw opened == kErrTooLarge ? kFileTooLarge : kFileFailure;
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
    // What the reader asks is asked before anything changes, so that cancelling leaves the document as it was.
    int16_t reportTable = 0;
    if (kind == kReportKind && !ChooseReportTable(reportTable)) {
        stream.CloseReading();
        keepAttachment();
        return false;
    }

    // A file that another area keeps stays that area's: this document comes in untitled, as a template does.
    const bool attach = IsNativeKind(kind) && !asTemplate && !IsHeldByAnotherWriter(*file);
    const bool typed = file->GetBackEnd().ReadOwnType() != 0;
    VText name;
    file->GetName(name);
    KeptTitle title(*fArea);
    try {
        // The area shows the new document under the file's name, or the old one as it was.
        ReadInPlaceOfDocument(*this, [&] {
            ReadContent(*this, stream, kind, typed, reportTable);
            stream.CloseReading();
            // Kept open for writing once read; a file that refuses it is met when the document is saved.
            if (attach)
                file->Open(kReadWriteAccess);
            title.Change(name);
            UpdateInputEditor(RedrawMode::kNow);
        });
    } catch (...) {
        title.PutBack();
        stream.CloseReading();
        file->Close();
        keepAttachment();
        try {
            UpdateInputEditor(RedrawMode::kNow);
        } catch (const std::bad_alloc&) {
        }
        throw;
    }

    if (attach) {
        SetDirtyDocument(false);
        SetCurrentFile(std::move(file));
    } else {
        SetCurrentFile(nullptr);
        // A SYLK file and an earlier document are read whole, so the document is the file's; text is marked modified
        // by its reader, since it keeps only values.
        if (kind == kSylkKind || IsNumaKind(kind))
            SetDirtyDocument(false);
    }
    // Menus and bars that can't be brought up to date now are when the area is next active.
    try {
        fArea->UpdateInterface(false);
    } catch (const std::bad_alloc&) {
    }
    return true;
}

void tbTabulon::DoStreamRead(VStream* stream, OSType kind)
{
    const bool known = kind == kDocumentKind || kind == kNumaFlavourKind || kind == kNumaKind || kind == kReportKind
                       || IsTextKind(kind) || kind == kSylkKind;
    int16_t reportTable = 0;
    if (!known || (kind == kReportKind && !ChooseReportTable(reportTable)))
        return;
    ReadInPlaceOfDocument(*this, [&] {
        if (kind == kDocumentKind || kind == kNumaFlavourKind) {
            ReadTabulDocument(stream);
            UpdateStyleSheetList();
        } else if (kind == kNumaKind) {
            ReadNumaDocument(stream);
        } else if (kind == kReportKind) {
            ReadReportDocument(stream, reportTable);
        } else if (IsTextKind(kind)) {
            ReadTextDocument(stream, kind);
        } else {
            ReadSylkDocument(stream, 1, 1, true, true);
        }
    });
}

namespace {

VError gLastWriteFailure = kNoError;

} // namespace

VError TakeLastWriteFailure()
{
    return std::exchange(gLastWriteFailure, kNoError);
}

bool tbTabulon::DoFileWrite(VFile& file, OSType kind, bool exportRanges)
{
    gLastWriteFailure = kNoError;
    if (kind == 0)
        kind = file.GetKind();
    if (kind != kDocumentKind && kind != kTemplateKind && kind != kHtmlKind && kind != kSylkKind
        && kind != kTextFileKind)
        return true;

    // Whatever refuses the write says why, for the person and for the language.
    const auto failed = [](VError error) {
        gLastWriteFailure = error;
        return error != kNoError;
    };
    if (file.IsOpen() && failed(file.Close()))
        return false;
    VError error = kNoError;
    const std::unique_ptr<VFile> replacement = file.CreateReplacement(error);
    if (!replacement) {
        failed(error);
        return false;
    }
    const auto giveUp = [&] {
        replacement->Close();
        replacement->Delete();
        return false;
    };

    // A writer that throws, for want of memory, leaves no part of its file among the person's.
    VFileStream stream(replacement.get());
    try {
        if (failed(stream.OpenWriting()))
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
        const VError closed = stream.CloseWriting(true);
        if (failed(written != kNoError ? written : closed))
            return giveUp();
        return !failed(file.ReplaceWith(*replacement));
    } catch (...) {
        stream.CloseWriting(false);
        giveUp();
        throw;
    }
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
    fArea->ShowStatusBar(true);
    fArea->SetNewDocumentTitle();
    UpdateStyleSheetList();
    fArea->UpdateInterface(false);
    return true;
}

bool tbTabulon::DoFileOpen()
{
    CommitPendingInput();
    OSType kind = kAnyFileKind;
    std::unique_ptr<VFile> file = VSystem::DialogGetFile(gResFile, kOpenKindsList, &kind);
    std::optional<VEngineStatus> ok = TellHostOfChoice(*fArea, file.get());
    if (!file || !MayDiscardDocument())
        return false;

    // A native document must be one that this area can save to; the chosen file may be the attached one, which
    // stays attached whatever the answer.
    if (kind == kDocumentKind) {
        if (fCurrentFile)
            fCurrentFile->Close();
        const VError error = file->Open(kReadWriteAccess);
        if (error == kNoError)
            file->Close();
        if (fCurrentFile)
            fCurrentFile->Open(kReadWriteAccess);
        // The person learns that memory lacked, or that another area keeps the file, where it is so.
        if (error != kNoError) {
            AlertCannotWrite(error);
            return true;
        }
    }
    const bool read = DoFileRead(std::move(file), kind, false);
    if (ok)
        ok->Report(read);
    return read;
}

bool tbTabulon::DoFileSave()
{
    CommitPendingInput();
    if (!fCurrentFile)
        return DoFileSaveAs(false, false);
    bool saved = false;
    try {
        saved = DoFileWrite(*fCurrentFile, kDocumentKind);
    } catch (...) {
        ReopenForWriting(fCurrentFile.get());
        throw;
    }
    ReopenForWriting(fCurrentFile.get());
    if (!saved) {
        AlertCannotWrite(TakeLastWriteFailure());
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
    std::optional<VEngineStatus> ok = TellHostOfChoice(*fArea, file.get());
    if (!file)
        return false;

    // A native document takes the file's name before it is written, so that nothing can fail once the file holds
    // it; a write that fails puts the old title back.
    const bool native = kind == kDocumentKind || kind == kTemplateKind;
    if (fCurrentFile)
        fCurrentFile->Close();
    KeptTitle shown(*fArea);
    bool saved = false;
    try {
        if (native)
            shown.ChangeToNameOf(*file);
        saved = DoFileWrite(*file, kind, isExport);
    } catch (...) {
        shown.PutBack();
        ReopenForWriting(fCurrentFile.get());
        throw;
    }
    const VError failure = TakeLastWriteFailure();
    if (native && saved) {
        ReopenForWriting(file.get());
        SetCurrentFile(std::move(file));
        SetDirtyDocument(false);
    } else {
        shown.PutBack();
        ReopenForWriting(fCurrentFile.get());
    }
    if (!saved) {
        AlertCannotWrite(failure);
        return false;
    }
    if (ok)
        ok->Report(1);
    return true;
}
