// The room that the spelling library makes sure of before it reads a dictionary. It must hold what reading the
// dictionary holds, since the reader crashes where an allocation fails it; and little more, since an entry goes in
// unchecked while there is no room for it.
#include "platform/base/Location.h"
#include "tests/support/Paths.h"
#include "tests/support/core/AllocationWatch.h"
#include "wire/Spelling.h"

#include <dlfcn.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <hunspell.hxx>

namespace {

constexpr const char* kDictionary = "/usr/share/hunspell/en_US";

// Before, the speller asked for 16 times the dictionary's files: 14.8 MB, where reading them holds under 8 MB.
TEST(DictionaryRoom, IsWhatReadingTheDictionaryHolds)
{
    if (!test::AllocationWatch::IsAvailable())
        GTEST_SKIP() << "only the address sanitizer's build sees the allocations";
    const std::string stem = kDictionary;
    if (!std::filesystem::exists(stem + ".dic"))
        GTEST_SKIP() << "no dictionary";

    int64_t held = 0;
    {
        const test::AllocationWatch watch;
        const Hunspell dictionary((stem + ".aff").c_str(), (stem + ".dic").c_str());
        held = watch.GetMostHeld();
    }

    void* library = dlopen(platform::InstalledPath("libzivu_speller.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto* initialize = reinterpret_cast<wire::SpellInitializeProc*>(dlsym(library, "Spell_Initialize"));
    auto* terminate = reinterpret_cast<wire::SpellTerminateProc*>(dlsym(library, "Spell_Terminate"));
    ASSERT_TRUE(initialize && terminate);
    const test::TemporaryFolder folder;
    const std::string words = folder / "words.txt";
    size_t room = 0;
    uint32_t session = 0;
    {
        const test::AllocationWatch watch;
        ASSERT_EQ(initialize(stem.c_str(), words.c_str(), &session), 0U);
        // No block of the dictionary's comes near it.
        room = watch.GetLargest();
    }
    terminate(session);
    dlclose(library);

    // The C library's heap takes about half as much again as the dictionary's small blocks ask for: en_US's blocks of
    // 5.2 MB take 7.9 MB of it.
    EXPECT_GE(int64_t(room), held * 3 / 2) << "held " << held;
    EXPECT_LE(int64_t(room), held * 2) << "held " << held;
}

} // namespace
