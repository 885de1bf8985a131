#include "workbench/text/Spelling.h"

#include "platform/base/Location.h"
#include "platform/files/Paths.h"
#include "platform/library/Libraries.h"
#include "wire/Spelling.h"

#include <dlfcn.h>
#include <new>
#include <utility>

namespace workbench {

namespace {

constexpr std::string_view kLibraryName = "libzivu_speller.so";
constexpr const char* kUserDictionaryName = "/Di Zivu Words.txt";
/// The value that goes with the library, and tells how its entry points are named.
constexpr intptr_t kLanguage = wire::kPlainSpellNames << 16;

template <class Proc>
Proc* Find(const wire::LibraryBlock& library, const char* name)
{
    return reinterpret_cast<Proc*>(platform::FindLibrarySymbol(library.bundle, name));
}

/// Empty when there is no preferences folder.
std::string FindUserDictionary()
{
    platform::FSRef folder;
    if (platform::FSFindFolder(platform::StandardFolder::kPreferences, true, folder) != platform::noErr)
        return {};
    return folder.NativePath() + kUserDictionaryName;
}

} // namespace

Spelling::Spelling(Host& host)
{
    // Loaded at once, while memory is there, so that a check finds it when memory is short; one that can't be loaded is
    // tried again when the speller is next asked for. Its dictionary is read when it is first asked for.
    Load();
    host.Register(wire::kLoadSpellerLibrary, this, &Spelling::HandOut);
}

void Spelling::Load()
{
    // It stays loaded: the plug-in keeps its entry points.
    fLibrary.bundle = dlopen(platform::InstalledPath(kLibraryName).c_str(), RTLD_LAZY | RTLD_LOCAL);
}

Spelling::~Spelling()
{
    CloseSession();
}

void Spelling::SetDictionary(std::string path)
{
    CloseSession();
    fDictionary = std::move(path);
}

void Spelling::OpenSession()
{
    if (!fLibrary.bundle)
        Load();
    auto* version = Find<wire::SpellVersionProc>(fLibrary, "Spell_Version");
    auto* initialize = Find<wire::SpellInitializeProc>(fLibrary, "Spell_Initialize");
    if (!version || !initialize || version() != wire::kSpellVersion)
        return;
    uint32_t session = 0;
    const uint32_t answer = initialize(fDictionary.c_str(), FindUserDictionary().c_str(), &session);
    // Without memory for its dictionary there is no speller to hand out yet: the plug-in is told why, and the
    // dictionary is read when the speller is next asked for.
    if (uint16_t(answer) == wire::kSpellNoMemory)
        throw std::bad_alloc();
    fSession = uint16_t(answer) == 0 ? session : 0;
}

void Spelling::CloseSession()
{
    if (auto* terminate = Find<wire::SpellTerminateProc>(fLibrary, "Spell_Terminate"); terminate && fSession != 0)
        terminate(std::exchange(fSession, 0));
}

void Spelling::HandOut(wire::EngineBlock& block)
{
    if (fSession == 0)
        OpenSession();
    if (fSession == 0) {
        block.error = kNotFound;
        return;
    }
    block.handle = &fLibrary;
    block.param1 = fSession;
    block.param2 = wire::kUserDictionary;
    block.param3 = kLanguage;
}

} // namespace workbench
