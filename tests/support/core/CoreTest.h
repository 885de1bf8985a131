// Starts the toolbox's core for a test.
#pragma once

#include "core/CoreStartup.h"
#include "platform/resources/Resources.h"

#include <gtest/gtest.h>

namespace test {

/// A host that refuses every request.
void RefusingHost(int16_t selector, wire::EngineBlock* block);

/// While it lives the plug-in's resources are the current file, and the core is up. Fixtures of higher layers hold
/// one as their first member.
class CoreSession {
public:
    explicit CoreSession(const wire::StartupBlock& startup = {0, {}, RefusingHost, 0},
                         DialectCode dialect = kDefaultDialect);
    CoreSession(const CoreSession&) = delete;
    CoreSession& operator=(const CoreSession&) = delete;
    ~CoreSession();

private:
    platform::ResFileRef fResources;
};

class CoreTest : public testing::Test {
    CoreSession fCore;
};

} // namespace test

using test::CoreSession;
using test::CoreTest;
