// The fuzz targets' seeds, and the inputs that once found a fault, run as they do in a fuzz run.
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/Seeds.h"
#include "tests/support/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using enum fuzz::InputKind;

// GoogleTest builds a new fixture for each kind, so each starts with a session of its own. As a
// member, the session is up before the test body calls MakeSeeds, which needs one.
class Replay : public testing::TestWithParam<fuzz::InputKind> {
protected:
    fuzz::Session session;
};

// Passes a view of the bytes, not a copy; the temporary string from ReadFile lives until the call
// returns.
void Exercise(fuzz::Session& session, fuzz::InputKind kind, std::string_view bytes)
{
    session.Exercise(kind, {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
}

TEST_P(Replay, SeedsAndKeptInputsComputePaintSaveAndLoad)
{
    const fuzz::InputKind kind = GetParam();
    for (const std::string& seed : fuzz::MakeSeeds(kind))
        Exercise(session, kind, seed);

    namespace fs = std::filesystem;
    const fs::path folder = test::SourcePath("tests/fuzz/inputs/" + std::string(fuzz::NameOf(kind)));
    std::error_code missing;
    // With the error code given, a kind that has no folder yields an empty range instead of an
    // exception, and its test then runs on the seeds alone.
    for (const auto& entry : fs::directory_iterator(folder, missing)) {
        SCOPED_TRACE(entry.path().filename().string());
        Exercise(session, kind, test::ReadFile(entry.path()));
    }
}

INSTANTIATE_TEST_SUITE_P(Every, Replay,
                         testing::Values(kNative, kEarlier, kCellStream, kSylk, kText, kFormula, kPicture,
                                         kPrintSettings),
                         [](const auto& info) { return std::string(fuzz::NameOf(info.param)); });

} // namespace
