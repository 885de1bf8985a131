// Starts the toolbox up to the system layer for a test, on a disk of its own.
#pragma once

#include "tests/support/Paths.h"
#include "tests/support/core/CoreTest.h"

namespace test {

/// While it lives, a fresh folder is the volume "Boot". Planned file failures and scripted dialog answers end with it.
class ScratchDisk : public TemporaryFolder {
public:
    ScratchDisk();
    ~ScratchDisk();
};

/// While it lives the core is up, and so are `gResFile`, `gSystem` and `gScrap`. There is no host.
class SystemSession {
public:
    SystemSession();
    ~SystemSession();

private:
    CoreSession fCore;
};

class SystemTest : public testing::Test {
protected:
    ScratchDisk fDisk;

private:
    SystemSession fSystem;
};

} // namespace test

using test::SystemTest;
