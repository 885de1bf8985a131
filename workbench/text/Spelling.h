// Hands out the spelling library, which is loaded as the host starts and reads its dictionary when it is first asked
// for. Without a dictionary there is none.
#pragma once

#include "wire/LibraryBlock.h"
#include "workbench/host/Host.h"

namespace workbench {

/// The words that the user adds are kept in the preferences folder.
class Spelling {
public:
    explicit Spelling(Host& host);
    ~Spelling();
    Spelling(const Spelling&) = delete;
    Spelling& operator=(const Spelling&) = delete;

    /// The ordinary path of a hunspell dictionary, without its extension. Ends the session.
    void SetDictionary(std::string path);

private:
    void Load();
    void HandOut(wire::EngineBlock& block);
    void OpenSession();
    void CloseSession();

    std::string fDictionary = "/usr/share/hunspell/en_US";
    wire::LibraryBlock fLibrary{};
    uint32_t fSession = 0;
};

} // namespace workbench
