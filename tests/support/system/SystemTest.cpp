/*
 * Sets up the globals that system-layer code works through, and takes them down in the reverse
 * order. ScratchDisk puts the root folder on a temporary path and restores it to "/".
 */
#include "tests/support/system/SystemTest.h"

#include "platform/dialogs/DialogScript.h"
#include "platform/files/Fork.h"
#include "system/clipboard/VClipScrap.h"
#include "system/resources/VMacResFile.h"
#include "system/services/VSystem.h"

namespace test {

ScratchDisk::ScratchDisk()
{
    platform::SetRootFolder(Path());
}

ScratchDisk::~ScratchDisk()
{
    platform::SetRootFolder("/");
    platform::ClearFileFailures();
    platform::ResetDialogScript();
}

SystemSession::SystemSession()
{
    gResFile = new VMacResFile(platform::CurResFile());
    gSystem = new VSystem;
    gSystem->BuildKindList();
    gSystem->BuildFontList();
    gScrap = new VClipScrap;
}

SystemSession::~SystemSession()
{
    gScrap->EmptyData();
    // std::exchange clears the global before the object's destructor runs, so nothing called from
    // there finds it half destroyed.
    delete std::exchange(gScrap, nullptr);
    delete std::exchange(gSystem, nullptr);
    delete std::exchange(gResFile, nullptr);
}

} // namespace test
