/*
 * Answers the plug-in's requests for folder paths and for the files in the server folder. Each
 * handler reads its arguments from the engine block and replies through it. Path requests go
 * through ToHostPath, which turns a native path into a colon path in Mac Roman or refuses it. File
 * requests resolve the block's name through ServerPlace, then test, read or replace the file found
 * there. Only the structure path depends on state that the object holds.
 */
#include "workbench/environment/Folders.h"

#include "platform/files/Files.h"
#include "platform/files/Fork.h"
#include "platform/intl/Encodings.h"
#include "platform/memory/Handles.h"

#include <cstring>

namespace workbench {

namespace {

using platform::FSRef;
using platform::noErr;
using platform::StandardFolder;

constexpr std::u16string_view kServerFolderName = u"Server";

/// Nothing for a path that the host's texts can't spell: a near miss would name another place.
std::optional<std::string> ToHostPath(const std::string& nativePath, size_t room)
{
    const std::u16string path = platform::NativePathToColon(nativePath);
    std::string bytes = platform::UTF16ToMacRoman(path);
    // Converting back catches a character that Mac Roman lacks, since the result then differs from
    // the path. The room is counted in bytes, without a final zero.
    if (path.empty() || bytes.size() > room || platform::MacRomanToUTF16(bytes) != path)
        return std::nullopt;
    return bytes;
}

std::optional<std::string> HostPathOf(StandardFolder kind, size_t room)
{
    FSRef folder;
    if (platform::FSFindFolder(kind, true, folder) != noErr)
        return std::nullopt;
    // The slash marks the path as a folder's before it is turned into colon form.
    return ToHostPath(folder.NativePath() + '/', room);
}

void ReplyWithPath(wire::EngineBlock& block, const std::optional<std::string>& path)
{
    // A failed lookup also empties the name, so that no earlier text in the block can pass for a
    // path.
    block.name.Assign(path.value_or(""));
    block.error = path ? 0 : kFailed;
}

void GetCommonFolder(wire::EngineBlock& block)
{
    ReplyWithPath(block, HostPathOf(StandardFolder::kApplicationSupport, wire::String255::kCapacity));
}

void GetPrefsFolder(wire::EngineBlock& block)
{
    // param3 is the address of the caller's buffer and param4 its size. One byte is held back for
    // the final zero, so a buffer of 256 bytes takes a path of up to 255. A size of 0 is turned
    // away first, because 0 - 1 would become a huge room as a size_t.
    const auto path = block.param4 > 0 ? HostPathOf(StandardFolder::kPreferences, block.param4 - 1) : std::nullopt;
    if (path)
        std::memcpy(wire::ToPointer<char>(block.param3), path->c_str(), path->size() + 1);
    else
        block.error = kFailed;
}

/// The place of the file that the block names, taken or not.
std::optional<FSRef> ServerPlace(const wire::EngineBlock& block, bool makeFolder)
{
    FSRef common;
    FSRef server;
    if (platform::FSFindFolder(StandardFolder::kApplicationSupport, makeFolder, common) != noErr)
        return std::nullopt;
    // The folder is looked up first, and made only when that fails and makeFolder allows it.
    // Testing for a file or reading one thus creates nothing.
    if (platform::FSMakeFSRefUnicode(common, kServerFolderName, server) != noErr
        && (!makeFolder || platform::FSCreateDirectoryUnicode(common, kServerFolderName, server) != noErr))
        return std::nullopt;
    return platform::GetChildRef(server, platform::MacRomanToUTF16(block.name.As<std::string_view>()));
}

void ServerFileExists(wire::EngineBlock& block)
{
    const std::optional<FSRef> file = ServerPlace(block, false);
    platform::CatalogInfo info;
    // A folder of that name doesn't count as a file, nor does a place that can't be resolved. The
    // error field is left alone.
    block.param1 = file && platform::FSGetCatalogInfo(*file, info) == noErr && !info.isFolder;
}

platform::OwnedHandle ReadFile(const FSRef& file)
{
    platform::Fork fork;
    int64_t size = 0;
    if (fork.Open(file, false, platform::ForkPermission::kRead) != noErr || fork.GetSize(size) != noErr)
        return nullptr;
    platform::OwnedHandle bytes(platform::NewHandle(size));
    auto count = static_cast<uint32_t>(size);
    return bytes && fork.Read(*bytes, count) == noErr ? std::move(bytes) : nullptr;
}

void GetServerFile(wire::EngineBlock& block)
{
    const std::optional<FSRef> file = ServerPlace(block, false);
    // The handle is given up to whoever receives the block; nothing here disposes of it
    // afterwards.
    block.handle = file ? ReadFile(*file).release() : nullptr;
    block.error = block.handle ? 0 : kNotFound;
}

bool WriteFile(const FSRef& file, const void* bytes, uint32_t size)
{
    platform::Fork fork;
    // The close is part of the test, because a write can still fail at that point.
    return fork.Open(file, false, platform::ForkPermission::kWrite) == noErr && fork.Write(bytes, size) == noErr
           && fork.Close() == noErr;
}

/// The old file stays until the new one is whole.
bool ReplaceFile(const FSRef& file, const wire::EngineBlock& block)
{
    const FSRef place = platform::GetScratchPlace(file);
    const platform::FinderInfo kind{static_cast<OSType>(block.param3), static_cast<OSType>(block.param4)};
    FSRef scratch;
    if (platform::FSCreateFileUnicode(*platform::GetParentRef(place), platform::GetItemName(place), kind, scratch)
        != noErr)
        return false;
    if (WriteFile(scratch, block.handle, static_cast<uint32_t>(block.param2))
        && platform::FSReplaceObject(scratch, file) == noErr)
        return true;
    // Reached when the write or the exchange failed; otherwise the scratch file would be left
    // behind.
    platform::FSDeleteObject(scratch);
    return false;
}

void SendServerFile(wire::EngineBlock& block)
{
    const std::optional<FSRef> file = ServerPlace(block, true);
    block.error = file && ReplaceFile(*file, block) ? 0 : kFailed;
}

} // namespace

Folders::Folders(Host& host)
    : fHost(host)
{
    host.Register(wire::kGetStructurePath, this, &Folders::GetStructurePath);
    host.Register(wire::kGetPrefsFolder, GetPrefsFolder);
    host.Register(wire::kGetCommonFolder, GetCommonFolder);
    host.Register(wire::kServerFileExists, ServerFileExists);
    host.Register(wire::kGetServerFile, GetServerFile);
    host.Register(wire::kSendServerFile, SendServerFile);
}

void Folders::GetStructurePath(wire::EngineBlock& block) const
{
    // Until a path is set, the structure's name from the settings stands in for it. That name is
    // Mac Roman, while ToHostPath starts from a UTF-8 path.
    const std::string file =
        fStructureFile.empty() ? platform::MacRomanToUTF8(fHost.GetSettings().structureName) : fStructureFile;
    ReplyWithPath(block, ToHostPath(file, wire::String255::kCapacity));
}

} // namespace workbench
