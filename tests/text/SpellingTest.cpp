#include "core/strings/VString.h"
#include "tests/support/workbench/WorkbenchTest.h"
#include "text/VBasekit.h"
#include "text/editor/VTextEditor.h"
#include "text/filters/VCompositeInputFilter.h"
#include "text/spelling/VNLSAPISpellChecker.h"
#include "text/spelling/tbSpellCheckerCom.h"
#include "wire/Selectors.h"
#include "workbench/forms/FormScript.h"

#include <csignal>
#include <dlfcn.h>
#include <filesystem>
#include <new>
#include <sys/resource.h>

/// A library that reports nonsense, found in the test program itself. It has no way to add a word, and no memory to
/// check a text that begins with "m".
extern "C" uint32_t Spell_Check(uint32_t, uint32_t, wire::SpellInput* input, wire::SpellResult* result)
{
    if (input->text[0] == 'm')
        return wire::kSpellNoMemory;
    std::fill_n(result->strings, wire::kSpellBufferSize, 'x');
    result->stringCount = UINT16_MAX;
    result->code = wire::kSpellUnknownWord;
    result->wordOffset = input->text[0] == 'd' ? 500 : 0;
    result->wordLength = input->text[0] == 'a' ? 0 : 500;
    return 0;
}

namespace {

using workbench::Form;
using workbench::FormScript;

class SpellingTest : public WorkbenchTest {
protected:
    struct Bridge : tbSpellCheckerCom {
        using tbSpellCheckerCom::tbSpellCheckerCom;
        void AfterSpelling(bool completed) override { fCompleted = completed; }

        std::optional<bool> fCompleted;
    };

    SpellingTest() { InitVBasekit(*bench.host.GetStartupBlock(), kDefaultDialect); }

    ~SpellingTest() override
    {
        DeInitVBasekit();
        platform::CloseResFile(fResources);
    }

    std::string Spell(std::string_view typed, const char* pattern = nullptr)
    {
        VTextEditor editor(nullptr, true, true, false);
        if (pattern)
            editor.SetInputFilter(std::make_unique<VCompositeInputFilter>(VText(pattern)));
        VText text;
        text.FromUTF8(typed);
        editor.SetText(text, true);
        Bridge bridge(&editor);
        VNLSAPISpellChecker(&bridge).Spell();
        fCompleted = bridge.fCompleted;
        fChanged = editor.HasChanged();
        editor.GetText(text);
        return text.ToUTF8();
    }

    void HandOut(const char* library)
    {
        fLibrary.bundle = dlopen(library, RTLD_LAZY);
        bench.host.Register(wire::kLoadSpellerLibrary, [this](wire::EngineBlock& block) {
            block.handle = &fLibrary;
            block.param3 = wire::kPlainSpellNames << 16;
        });
    }

    static std::function<void(Form&)> Shows(std::string word)
    {
        return [word](Form& form) { EXPECT_EQ(form["vWrongWord"].Text(), word); };
    }

    platform::ResFileRef fResources = platform::OpenPlugInResFile();
    wire::LibraryBlock fLibrary{};
    std::optional<bool> fCompleted;
    bool fChanged = false;
};

TEST_F(SpellingTest, EachButtonSettlesItsWord)
{
    FormScript script;
    script.Do([](Form& form) {
        EXPECT_EQ(form["vCorrectWord"].Text(), "receive");
        EXPECT_GT(form["ListSuggestions"].items.size(), 1u);
        test::KeepPictureOfScreen("spelling");
    });
    script.Click("butChange");
    script.Do(Shows("zqx")).Click("butIgnore").Do(Shows("zqx")).Click("butIgnoreAll");
    script.Do(Shows("smörg")).Enter("vCorrectWord", "smörgåsbord").Click("butChangeAll");
    script.Do(Shows("Zivu")).Click("butAdd");
    script.Do(Shows("helo")).DoubleClick("ListSuggestions", "hello");
    EXPECT_EQ(Spell("We recieve zqx zqx zqx, smörg Zivu smörg; Zivu isn’t B12x helo"),
              "We receive zqx zqx zqx, smörgåsbord Zivu smörgåsbord; Zivu isn’t B12x hello");
    EXPECT_EQ(fCompleted, true);
    EXPECT_TRUE(fChanged);
}

TEST_F(SpellingTest, OnlyAnAddedWordOutlivesTheSession)
{
    FormScript().Click("butAdd").Click("butIgnoreAll");
    Spell("Zivü zqx");

    workbench::Spelling restarted(bench.host);
    FormScript().Do(Shows("zqx")).Cancel();
    Spell("Zivü zqx");
    EXPECT_EQ(fCompleted, false);
    EXPECT_FALSE(fChanged);
}

// Before, a word that the user's dictionary couldn't keep was passed over as if it had been added, and was wrong again
// in the next session.
TEST_F(SpellingTest, AWordThatTheDictionaryCantKeepIsToldOf)
{
    int alerts = 0;
    bench.host.Register(wire::kAlert, [&alerts](wire::EngineBlock&) { ++alerts; });
    FormScript().Do(Shows("Zivu")).Click("butAdd").Do(Shows("zqx")).Click("butIgnore");
    // No file may grow, as on a full disk.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit unlimited = limit;
    limit.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &limit);
    const std::string spelt = Spell("Zivu zqx");
    setrlimit(RLIMIT_FSIZE, &unlimited);
    std::signal(SIGXFSZ, handler);
    EXPECT_EQ(spelt, "Zivu zqx");
    EXPECT_EQ(fCompleted, true);
    EXPECT_EQ(alerts, 1);
}

// Before, a file of the user's words that couldn't be read left no speller at all, and each entry read the main
// dictionary again to fail.
TEST_F(SpellingTest, AFileOfWordsThatCantBeReadLeavesTheMainDictionary)
{
    std::filesystem::create_directories(folder / "Preferences/Di Zivu Words.txt");
    int alerts = 0;
    bench.host.Register(wire::kAlert, [&alerts](wire::EngineBlock&) { ++alerts; });
    FormScript().Do(Shows("recieve")).Click("butChange").Do(Shows("Zivu")).Click("butAdd");
    EXPECT_EQ(Spell("We recieve Zivu"), "We receive Zivu");
    EXPECT_EQ(fCompleted, true);
    // Nor can it take a word.
    EXPECT_EQ(alerts, 1);
}

TEST_F(SpellingTest, ACorrectionReplacesAFilteredText)
{
    FormScript().Choose("ListSuggestions", "hello").Click("butChange");
    EXPECT_EQ(Spell("helo", "&a"), "hello");
}

TEST_F(SpellingTest, NoFormOpensWithoutAWrongWordOrASpeller)
{
    for (const std::string& text : {std::string("All is well."), std::string("é"), std::string(70000, ' ') + "well"}) {
        Spell(text);
        EXPECT_EQ(fCompleted, true);
    }
    bench.spelling.SetDictionary(folder / "none");
    Spell("zqx");
    EXPECT_FALSE(fCompleted.has_value());
    HandOut("libm.so.6");
    EXPECT_FALSE(VNLSAPISpellChecker::IsSpellerAvailable());
}

TEST_F(SpellingTest, TheLibrarysNumbersAreNotTrusted)
{
    HandOut(nullptr);
    FormScript().Do(Shows("a")).Click("butIgnoreAll").Do(Shows("bc")).Click("butIgnore");
    EXPECT_EQ(Spell("abc"), "abc");
    Spell("def");
    EXPECT_EQ(fCompleted, true);
}

// A check that the library had no memory for has not looked at the text, which is not taken as right.
TEST_F(SpellingTest, AWantOfMemoryInTheLibraryFailsTheRun)
{
    HandOut(nullptr);
    EXPECT_THROW(Spell("mnop"), std::bad_alloc);
    EXPECT_FALSE(fCompleted.has_value());
}

} // namespace
