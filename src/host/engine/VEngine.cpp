// The bridge's life, and texts in the host's form.
#include "host/VEngine.h"

#include "core/containers/VChainListOf.h"
#include "core/intl/VIntlManagerRoot.h"
#include "core/intl/VIntlMgr.h"
#include "host/engine/HostCalls.h"
#include "host/engine/VDesignResFile.h"
#include "platform/resources/Resources.h"
#include "system/resources/VMacResFile.h"

#include <cstring>
#include <new>
#include <utility>

// Connects the engine object to its host: the constructor stores the host's callback, publishes
// the object through the global host pointers and then runs Reset, which already talks to the
// host. The dialog list and the resource file objects live from one Reset to the next, and the
// destructor frees them before it clears the host pointers. The text functions turn strings into
// handles of Mac characters for the host's blocks, and read such blocks back.
VEngine* gEngine = nullptr;
VChainListOf<VDialQx*>* gVDialQxList = nullptr;

namespace {

/// Sizes the handle to the text, which is cut so that it would fit the largest text with a terminator.
bool WriteText(platform::Handle handle, const VString& text, VIntlMgr* manager)
{
    // Two bytes are allowed per character and one for the terminator: 10 characters get 21 bytes,
    // as long as the limit is higher. The inner min keeps the doubling from overflowing for a huge
    // text.
    const int32_t room = std::min(2 * std::min(text.GetLength(), wire::kMaxTextLength) + 1, wire::kMaxTextLength);
    if (!handle || !platform::SetHandleSize(handle, room))
        return false;
    text.ToCString(*handle, room, CharSet::kMac, manager);
    return platform::SetHandleSize(handle, static_cast<int64_t>(std::strlen(*handle)));
}

} // namespace

VEngine::VEngine(const void* startupBlock)
{
    gCallQx = static_cast<const wire::StartupBlock*>(startupBlock)->callback;
    gHostServices = this;
    gGraphicsHost = this;
    gSystemHost = this;
    gUiHost = this;
    Reset();
}

VEngine::~VEngine()
{
    ReleaseEnvironment();
    gHostServices = nullptr;
    gGraphicsHost = nullptr;
    gSystemHost = nullptr;
    gUiHost = nullptr;
}

void VEngine::ReleaseEnvironment()
{
    // The global is null before the delete starts, so a second release finds nothing to free.
    delete std::exchange(gVDialQxList, nullptr);
    fQxResFile.reset();
    fDesignResFile.reset();
    delete std::exchange(gResFile, nullptr);
}

void VEngine::Reset()
{
    const EngineBlock reply = AskHost(wire::kGetEnvironment);
    fIsCompiled = reply.param1 & wire::kCompiledFlag;
    fIsClient = reply.param1 & wire::kClientFlag;
    fVersion = static_cast<uint32_t>(reply.param2);
    GetText(fStructureName, reply.name);

    // The list and the current file are held by raw pointers, so a repeated Reset would leak them
    // without this.
    ReleaseEnvironment();
    fQxResFile = std::make_unique<VMacResFile>(static_cast<platform::ResFileRef>(reply.longValue));
    fQxResFile->SetUseChain(true);
    fDesignResFile = std::make_unique<VDesignResFile>();
    gVDialQxList = new VChainListOf<VDialQx*>;
    gResFile = new VMacResFile(platform::CurResFile());
}

VResourceFile* VEngine::GetDesignResFile()
{
    return fDesignResFile.get();
}

platform::Handle VEngine::VStringToMacHandle(const VString& text, DialectCode dialect)
{
    platform::OwnedHandle handle(platform::NewHandle(0));
    VIntlMgr* manager = RetainIntlManager(dialect);
    const bool written = WriteText(handle.get(), text, manager);
    if (manager)
        manager->Release();
    // The caller owns the handle it gets. After a failed write the handle is freed here.
    return written ? handle.release() : nullptr;
}

void VEngine::FillTextBlock(const VString& text, TextBlock& block)
{
    // An empty length would read as an empty text, so a text that can't be written is a failure of its own.
    platform::OwnedHandle made(block.handle ? nullptr : platform::NewHandle(0));
    // A block that has a handle keeps it and is rewritten in place. A new handle is passed to the
    // block only after the write has succeeded.
    const platform::Handle handle = made ? made.get() : AsHandle(block.handle);
    if (!WriteText(handle, text, nullptr))
        throw std::bad_alloc();
    if (made)
        block.handle = made.release();
    block.length = static_cast<int16_t>(platform::GetHandleSize(handle));
}

void VEngine::ReadTextBlock(VString& text, const TextBlock& block)
{
    text.Clear();
    // The signed 16 bits are read as unsigned, so -25536 stands for 40000 bytes. A length beyond
    // the handle's end is cut by substr.
    text.AppendBytes(platform::HandleText(AsHandle(block.handle)).substr(0, static_cast<uint16_t>(block.length)));
}

void VEngine::ClearTextBlock(TextBlock& block)
{
    DisposeField(block.handle);
    block.length = 0;
}
