// The host's folders, server files, printer, keyboard settings and spelling library.
#include "core/memory/VMemoryMgr.h"
#include "host/VEngine.h"
#include "host/engine/HostCalls.h"
#include "system/files/VFolder.h"
#include "system/services/VSystem.h"

#include <cstring>

namespace {

// Packs requests into blocks and unpacks the replies, so that callers deal with paths, flags and
// typed pointers instead of block fields. Sending a file lends the caller's bytes to the host for
// one call; fetching one copies the host's bytes into the caller's handle and then frees the
// host's. Nothing is cached here, so questions such as who holds the printer go to the host each
// time.
constexpr size_t kPathBufferSize = 1024;
/// What the host expects before it shows the job dialog.
constexpr intptr_t kBeforePrintDialogValue = -43200;

platform::OwnedHandle FetchServerFile(const VString& name, OSType extension, OSType creator)
{
    EngineBlock block{};
    PutText(block.name, name);
    block.param3 = extension;
    block.param4 = creator;
    const bool found = CallHost(wire::kGetServerFile, block);
    // The handle is owned even when the call failed, so whatever the host left in the block is
    // freed and not returned.
    platform::OwnedHandle bytes(AsHandle(block.handle));
    return found ? std::move(bytes) : nullptr;
}

VText WithExtension(const VString& name, OSType extension)
{
    VText result = name;
    result += '.';
    // The code is read from its highest byte down and zero bytes are skipped, so a short code
    // gives a short extension: 0x00545854 adds T, X and T after the dot.
    for (int shift = 24; shift >= 0; shift -= 8) {
        if (const auto character = static_cast<uint8_t>(extension >> shift))
            result.AppendMacChar(character);
    }
    return result;
}

int16_t CallWithHandle(wire::Selector selector, void* handle)
{
    EngineBlock block{};
    block.handle = handle;
    CallHost(selector, block);
    return block.error;
}

} // namespace

std::unique_ptr<VFolder> VEngine::GetPrefsFolder()
{
    // The host is told of one byte less than there is. The last byte stays zero and ends the path
    // even when all 1024 others are filled.
    char path[kPathBufferSize + 1] = {};
    EngineBlock block{};
    block.param2 = wire::kPathTag;
    block.param3 = wire::ToParam(path);
    block.param4 = kPathBufferSize;
    CallHost(wire::kGetPrefsFolder, block);
    return std::make_unique<VFolder>(VText(path));
}

void VEngine::GetStructurePath(VString& path)
{
    GetText(path, AskHost(wire::kGetStructurePath).name);
}

void VEngine::GetOruFolderPath(VString& path)
{
    GetText(path, AskHost(wire::kGetCommonFolder).name);
}

bool VEngine::FileOnServerExists(const VString& name)
{
    EngineBlock block{};
    PutText(block.name, name);
    CallHost(wire::kServerFileExists, block);
    return block.param1 != 0;
}

bool VEngine::SendDataToFileOnServer(VHandle data, const VString& name, OSType kind, OSType creator)
{
    if (!data)
        return false;
    // The lock holds the bytes in place while the host reads them through a plain pointer, and
    // lasts until the function returns.
    const VHandleLock bytes(data);
    EngineBlock block{};
    PutText(block.name, name);
    block.handle = bytes.GetData();
    block.param2 = bytes.GetSize();
    block.param3 = gSystem->GetMacKindFromVirtualKind(kind);
    block.param4 = creator;
    return CallHost(wire::kSendServerFile, block);
}

bool VEngine::GetDataFromFileOnServer(VHandle data, const VString& name, OSType kind, OSType creator)
{
    const OSType extension = gSystem->GetWinKindFromVirtualKind(kind);
    platform::OwnedHandle file = FetchServerFile(name, extension, creator);
    // The second try adds the extension to the name: with the extension TXT, a file not found as
    // report is asked for as report.TXT.
    if (!file)
        file = FetchServerFile(WithExtension(name, extension), extension, creator);
    const std::string_view bytes = platform::HandleText(file.get());
    // The file is tested first, so data keeps its size and content when neither name was found.
    if (!file || !gMemory->SetHandleSize(data, static_cast<uint32_t>(bytes.size())))
        return false;
    // An empty file is a success that leaves data with size 0. There is nothing to copy then, and
    // no pointer to copy from.
    if (!bytes.empty())
        std::memcpy(VHandleLock(data).GetData(), bytes.data(), bytes.size());
    return true;
}

bool VEngine::TakePrinter(bool take, bool& mine)
{
    const int32_t process = CurrentTaskID();
    const intptr_t holder = AskHost(take ? wire::kTakePrinter : wire::kGetPrinterOwner).param1;
    mine = holder != 0 && holder == process;
    // The result depends on the question. When taking, true means that this process did not become
    // the holder; when only asking, true means that there is no holder. For process 5 and holder
    // 7, taking gives true and asking gives false, and mine is false in both cases.
    return take ? !mine : holder == 0;
}

void VEngine::ReleasePrinter()
{
    AskHost(wire::kReleasePrinter);
}

platform::PrintSession* VEngine::GetHostPrintSession(int16_t& printerResFile)
{
    EngineBlock block{};
    // A failed call and a reply without a session both give null, and printerResFile then keeps
    // the caller's value.
    if (!CallHost(wire::kGetPrintSession, block) || block.param3 == 0)
        return nullptr;
    printerResFile = static_cast<int16_t>(block.param4);
    return wire::ToPointer<platform::PrintSession>(block.param3);
}

void VEngine::BeforePrintDialog()
{
    AskHost(wire::kBeforePrintDialog, kBeforePrintDialogValue);
}

bool VEngine::SetPrintDestination(int32_t kind, const VString& path, platform::PrintSettings& settings)
{
    EngineBlock block{};
    PutText(block.name, path);
    block.param1 = kind;
    block.param2 = static_cast<intptr_t>(wire::kPrintDestinationTag);
    block.param3 = wire::ToParam(&settings);
    return CallHost(wire::kSetPrintDestination, block);
}

VKeyboardSettingsV2* VEngine::ReadKeybordMapping()
{
    return static_cast<VKeyboardSettingsV2*>(AskHost(wire::kReadKeyboardMapping).handle);
}

int16_t VEngine::WriteKeybordMapping(VKeyboardSettingsV2* settings)
{
    return CallWithHandle(wire::kWriteKeyboardMapping, settings);
}

int16_t VEngine::ReadKeybordMappingV2(sKeyboardSettings*** settings)
{
    const EngineBlock reply = AskHost(wire::kReadKeyboardSettings);
    *settings = static_cast<sKeyboardSettings**>(reply.handle);
    return reply.error;
}

int16_t VEngine::DisposeKeybordMappingV2(sKeyboardSettings** settings)
{
    return CallWithHandle(wire::kDisposeKeyboardSettings, settings);
}

void VEngine::LoadSpellerLibrary(int32_t& language, VLibrary** library, intptr_t& session, int16_t& userDictionary)
{
    EngineBlock block{};
    block.param1 = wire::kSpellerTag;
    block.param3 = language;
    // After a failure the library is null and the session 0, but the other two results are still
    // read from the block. The language is then the one asked for, unless the host changed it.
    const bool loaded = CallHost(wire::kLoadSpellerLibrary, block);
    *library = loaded ? static_cast<VLibrary*>(block.handle) : nullptr;
    session = loaded ? block.param1 : 0;
    userDictionary = static_cast<int16_t>(block.param2);
    language = static_cast<int32_t>(block.param3);
}
