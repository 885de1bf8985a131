// Where the host keeps things: its structure, preferences, what all structures share, and the server's files.
#pragma once

#include "workbench/host/Host.h"

namespace workbench {

/// The folders are the platform's standard ones, and are made when they are first needed. The server is a folder in
/// the common one, and a name sent to it can only ever mean a file directly in that folder.
class Folders {
public:
    explicit Folders(Host& host);

    /// An ordinary path. Until it is set, the structure is taken to lie in the working folder.
    void SetStructureFile(std::string path) { fStructureFile = std::move(path); }

private:
    void GetStructurePath(wire::EngineBlock& block) const;

    Host& fHost;
    std::string fStructureFile;
};

} // namespace workbench
