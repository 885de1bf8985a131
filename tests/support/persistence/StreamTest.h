// A sheet with ways to write it to bytes and to read bytes into it, through an in-memory stream.
#pragma once

#include "core/memory/VHandle.h"
#include "tests/support/model/EditingTest.h"

#include <functional>
#include <string>

class VStream;

class StreamTest : public EditingTest {
public:
    ~StreamTest() override;

    /// What `write` puts into an open stream.
    static std::string Written(const std::function<void(VStream&)>& write);
    /// Runs `read` over a stream of the bytes, open at their start.
    static void ReadFrom(const std::string& bytes, const std::function<void(VStream&)>& read);
    /// A handle of the bytes, which the test disposes of.
    VHandle MakeHandle(const std::string& bytes);

private:
    std::vector<VHandle> fHandles;
};
