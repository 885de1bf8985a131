/*
 * Moves bytes between strings and in-memory streams, so that a test can save part of a sheet,
 * inspect the bytes and load them again. Written and ReadFrom each own a handle for one call;
 * handles from MakeHandle last until the fixture is destroyed.
 */
#include "tests/support/persistence/StreamTest.h"

#include "core/memory/VMemoryMgr.h"
#include "core/streams/VHandleStream.h"
#include "core/strings/VString.h"
#include "model/styles/tbFormat.h"

StreamTest::~StreamTest()
{
    for (const VHandle handle : fHandles)
        gMemory->DisposeHandle(handle);
}

std::string StreamTest::Written(const std::function<void(VStream&)>& write)
{
    VHandle handle;
    VHandleStream stream(&handle);
    EXPECT_EQ(stream.OpenWriting(), kNoError);
    write(stream);
    // Checked before closing, so an error left by `write` fails the test here.
    EXPECT_EQ(stream.GetLastError(), kNoError);
    stream.CloseWriting(true);
    std::string bytes(gMemory->GetHandleSize(handle), '\0');
    if (!bytes.empty()) {
        // The block is locked while its address is in use, and copied out before the handle is
        // disposed of.
        std::memcpy(bytes.data(), gMemory->LockHandle(handle), bytes.size());
        gMemory->UnlockHandle(handle);
    }
    gMemory->DisposeHandle(handle);
    return bytes;
}

void StreamTest::ReadFrom(const std::string& bytes, const std::function<void(VStream&)>& read)
{
    VHandle handle = gMemory->NewHandle(bytes.data(), static_cast<int32_t>(bytes.size()));
    VHandleStream stream(&handle);
    // With no bytes the stream isn't opened, yet `read` still runs on it.
    if (!bytes.empty()) {
        EXPECT_EQ(stream.OpenReading(), kNoError);
    }
    try {
        read(stream);
    } catch (...) {
        // `read` may throw, as loading code can; the stream and handle are released before the
        // exception goes on to the test.
        stream.CloseReading();
        gMemory->DisposeHandle(handle);
        throw;
    }
    stream.CloseReading();
    gMemory->DisposeHandle(handle);
}

VHandle StreamTest::MakeHandle(const std::string& bytes)
{
    const VHandle handle = gMemory->NewHandle(bytes.data(), static_cast<int32_t>(bytes.size()));
    fHandles.push_back(handle);
    return handle;
}

std::vector<std::function<void(tbFormat&)>> StreamTest::FormatsOfEveryKind()
{
    // The patterns are added to this sheet now and their ids captured by value, so the setters can
    // run later, but only for formats of this sheet.
    const uint16_t booleans = sheet.AddCustomFormat(VText("yes;no"));
    const uint16_t texts = sheet.AddCustomFormat(VText("<#>"));
    return {
        [](tbFormat&) {},
        [=](tbFormat& format) { format.SetBooleanFormat(booleans); },
        [=](tbFormat& format) {
            format.SetStringFormat(texts);
            format.SetTextFormatForcing(kFlagOn);
        },
        [](tbFormat& format) { format.SetTimeFlag(true); },
        [](tbFormat& format) { format.SetNumericFormat(tbFormat::kTwoDecimals); },
    };
}
