// The template of an area: a native document under a name that the area gives, which a new area, or a new record's
// document, starts from. It lives in a folder of the host's, or on the host's server when the host is a client.
#include "core/memory/VMemoryMgr.h"
#include "core/streams/VHandleStream.h"
#include "host/VEngine.h"
#include "model/ISheetArea.h"
#include "model/ISheetPackage.h"
#include "model/SheetTypes.h"
#include "model/tbTabulon.h"
#include "persistence/DocumentKinds.h"
#include "system/files/VFile.h"
#include "system/files/VFileStream.h"
#include "system/resources/VResourceFile.h"
#include "system/services/VSystem.h"

namespace {

constexpr OSType kTemplateCreator = FourCC("QxSP");
constexpr std::string_view kTemplatesFolder = "QxViewTemplates";
/// Of the earlier product's name.
constexpr std::string_view kOldTemplateExtension = ".QTB";

/// Items of kOpenKindsList: replacing a template on the server, and failing to send one there.
constexpr int16_t kReplaceServerTemplate = 1;
constexpr int16_t kCannotSendTemplate = 2;
/// Items of kSheetMessages.
constexpr int16_t kReplaceTemplate = 29;
constexpr int16_t kCannotSaveTemplate = 43;

VText Text(std::string_view text)
{
    VText result;
    result.FromUTF8(text);
    return result;
}

/// Owns a handle of the toolbox's memory.
struct OwnedVHandle {
    OwnedVHandle() = default;
    OwnedVHandle(const OwnedVHandle&) = delete;
    ~OwnedVHandle()
    {
        if (handle)
            gMemory->DisposeHandle(handle);
    }
    VHandle handle;
};

/// With `create`, makes the folders of a client's templates that are missing; false when one can't be made.
bool GetTemplateFolder(VText& folder, bool create)
{
    if (!gEngine->IsClient()) {
        gEngine->GetStructurePath(folder);
        return true;
    }
    gEngine->GetOruFolderPath(folder);
    VText structure;
    gEngine->GetStructureName(structure);
    for (const VText& level : {Text(kTemplatesFolder), structure}) {
        folder += level;
        folder += Text(":");
        if (VFolder place(folder); create && !place.Exists() && place.Create() != kNoError)
            return false;
    }
    return true;
}

bool UsesServer(bool saving)
{
    return gEngine->IsClient()
           && (saving ? gSheetPackage->IsSaveTemplatesOnServer() : gSheetPackage->IsLoadTemplatesFromServer());
}

} // namespace

void tbTabulon::SaveAsTemplate()
{
    VText name;
    fArea->GetTemplateFileName(name);
    CommitPendingInput();

    if (UsesServer(true)) {
        if (gEngine->FileOnServerExists(name) && !gEngine->Confirm(*gResFile, kOpenKindsList, kReplaceServerTemplate))
            return;
        OwnedVHandle document;
        VHandleStream stream(&document.handle);
        bool sent = false;
        if (stream.OpenWriting() == kNoError) {
            WriteTabulDocument(&stream);
            const VError written = stream.GetLastError();
            sent = stream.CloseWriting(true) == kNoError && written == kNoError
                   && gEngine->SendDataToFileOnServer(document.handle, name, kDocumentKind, kTemplateCreator);
        }
        if (!sent)
            VSystem::Alert(*gResFile, kOpenKindsList, kCannotSendTemplate);
        return;
    }

    VText path;
    if (!GetTemplateFolder(path, true)) {
        VSystem::Alert(*gResFile, kSheetMessages, kCannotSaveTemplate);
        return;
    }
    path += name;
    VFile file(path, kDocumentKind, kTemplateCreator);
    if (file.Exists() && !gEngine->Confirm(*gResFile, kSheetMessages, kReplaceTemplate))
        return;
    // The old template stays until the new one is whole.
    if (!DoFileWrite(file, kDocumentKind))
        VSystem::Alert(*gResFile, kSheetMessages, kCannotSaveTemplate);
}

void tbTabulon::OpenTemplate()
{
    VText name;
    fArea->GetTemplateFileName(name);

    if (UsesServer(false)) {
        for (const OSType kind : {kDocumentKind, kNumaKind}) {
            OwnedVHandle document;
            document.handle = gMemory->NewHandle(0);
            if (!gEngine->GetDataFromFileOnServer(document.handle, name, kind, kTemplateCreator))
                continue;
            VHandleStream stream(&document.handle);
            if (stream.OpenReading() == kNoError) {
                DoStreamRead(&stream, kind);
                stream.CloseReading();
            }
            return;
        }
    }

    VText path;
    GetTemplateFolder(path, false);
    path += name;
    auto file = std::make_unique<VFile>(path);
    if (!file->Exists() || file->GetKind() != kDocumentKind) {
        if (!IsTabulon())
            return;
        VText older = path;
        older += Text(kOldTemplateExtension);
        file = std::make_unique<VFile>(older);
        if (!file->Exists())
            return;
    }
    VFileStream stream(file.get());
    if (stream.OpenReading() == kNoError) {
        DoStreamRead(&stream, file->GetKind());
        stream.CloseReading();
    }
}
