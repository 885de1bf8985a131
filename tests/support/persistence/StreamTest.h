// A sheet with ways to write it to bytes and to read bytes into it, through an in-memory stream.
#pragma once

#include "core/memory/VHandle.h"
#include "tests/support/model/EditingTest.h"

#include <functional>
#include <string>
#include <vector>

class VStream;
class tbFormat;

class StreamTest : public EditingTest {
public:
    ~StreamTest() override;

    /// What `write` puts into an open stream.
    static std::string Written(const std::function<void(VStream&)>& write);
    /// Runs `read` over a stream of the bytes, open at their start.
    static void ReadFrom(const std::string& bytes, const std::function<void(VStream&)>& read);
    /// A handle of the bytes, which the test disposes of.
    VHandle MakeHandle(const std::string& bytes);
    /// Formats of every kind that changes what a cell shows: plain, booleans and texts through patterns of the
    /// sheet's, text forced, reals as times, a numeric pattern.
    std::vector<std::function<void(tbFormat&)>> FormatsOfEveryKind();

private:
    std::vector<VHandle> fHandles;
};
