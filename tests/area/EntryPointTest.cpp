/*
 * Drives the plug-in as a host does, by command number and an array of parameter addresses, and
 * checks starting, stopping and failing at that level. A test starts the bench, sends commands
 * through the fixture's call helper, and reads the outcome from the result, the cell or the alerts
 * recorded for the user. Alerts pile up until they are taken, so each check takes them before the
 * next one counts. The remaining tests look up handlers and error texts directly in the package.
 */
#include "area/QxPack.h"
#include "area/tbPackage.h"
#include "host/VEngine.h"
#include "platform/base/BigEndian.h"
#include "platform/dialogs/DialogScript.h"
#include "platform/resources/Resources.h"
#include "tests/support/workbench/WorkbenchTest.h"
#include "wire/Commands.h"

#include <gmock/gmock.h>

namespace {

using wire::CommandNumber;

class EntryPoint : public WorkbenchTest {
protected:
    // Stops the bench again after a successful start, so the caller can change the host's settings
    // and try once more.
    bool Starts()
    {
        try {
            bench.Start(QxPack);
        } catch (const workbench::PlugInError&) {
            return false;
        }
        bench.Stop();
        return true;
    }

    // Adds the alerts shown through the host to those of the platform, since a refused start may
    // use either, and empties the host's list so that the next count begins at zero.
    size_t TakeAlertCount() { return std::exchange(user.shown, {}).size() + platform::TakeShownAlerts().size(); }

    // The parameters are taken by value and the command gets the addresses of these copies. The
    // addresses carry no type, so a caller must pass exactly the width the command reads, such as
    // int16_t for a Boolean.
    template <class... Parameters>
    intptr_t Call(int32_t number, void* result, Parameters... parameters)
    {
        const std::array<void*, sizeof...(Parameters)> pointers{&parameters...};
        return bench.plugIn.CallCommand(number, pointers, result);
    }
};

TEST(CommandTable, BindsEveryLanguageCommandAndNoOtherNumber)
{
    for (const wire::CommandSignature& command : wire::kCommands)
        EXPECT_NE(tbPackage::FindLanguageCommand(command.number), nullptr) << command.name << " has no handler";
    // Zero, a negative number and the largest int32_t must also give null, so the lookup can't
    // rely on its argument being in range.
    for (const int32_t unknown : {0, 1, 1999, 2001, -1, 0x7FFFFFFF})
        EXPECT_EQ(tbPackage::FindLanguageCommand(unknown), nullptr) << unknown;
}

TEST_F(EntryPoint, StartsFillsEveryKindOfCellStopsAndStartsAgain)
{
    // Zero in the first run, then the first run's area: neither may be found while the second
    // run's area is alive, so a reference isn't used again after a restart.
    int32_t formerArea = 0;
    for (int run = 0; run < 2; ++run) {
        bench.Start(QxPack);
        const auto area = static_cast<int32_t>(Call(CommandNumber("NewOffscreenArea"), nullptr));
        const auto set = [&](const char* kind, int32_t row, auto value) {
            Call(CommandNumber((std::string("SetCell") + kind).c_str()), nullptr, area, 1, row, value);
        };
        wire::String255 string{};
        string.Assign(std::string_view("twelve"));
        // The test owns both handles until the end of the run, so the commands must not dispose of
        // them.
        const platform::OwnedHandle text(platform::NewHandleFrom("a text"));
        // The length is given because the data contains zero bytes, at which a plain C string
        // would end.
        const platform::OwnedHandle picture(platform::NewHandleFrom({"\0\20\0\0\0\0\0\2\0\2\0\21\2\377\0\377"
                                                                     "\0\0\0\0\0\0",
                                                                     22}));
        const DateBlock day{29, 2, 2024};
        set("String", 1, string);
        set("Text", 2, TextBlock{6, text.get()});
        set("Real", 3, 21.0);
        set("Date", 4, day);
        set("Time", 5, int32_t{3723});
        Call(CommandNumber("SetCellDateTime"), nullptr, area, 1, 6, day, int32_t{60});
        set("Boolean", 7, int16_t{1});
        set("Picture", 8, picture.get());
        // A3 is column 1, row 3, which holds 21, so the formula gives 42.
        string.Assign(std::string_view("=A3*2"));
        set("Formula", 9, string);

        // In row order: string and text share kind 2, and the formula in row 9 has kind 1 like the
        // real, because its result counts.
        const int32_t kinds[] = {2, 2, 1, 4, 3, 5, 6, 7, 1};
        for (int32_t row = 1; row <= 9; ++row)
            EXPECT_EQ(Call(CommandNumber("GetCellValueKind"), nullptr, area, 1, row), kinds[row - 1]) << row;
        double result = 0;
        Call(CommandNumber("GetCellReal"), &result, area, 1, 9);
        EXPECT_EQ(result, 42);
        EXPECT_FALSE(tbPackage::Get().GetPlugIn(std::exchange(formerArea, area)));

        bench.Stop();
        EXPECT_FALSE(gPackage || gEngine || bench.host.IsToolboxRunning());
    }
    EXPECT_EQ(TakeAlertCount(), 0u);
}

TEST_F(EntryPoint, AFailedCheckLeavesTheCellAsItWasAndEmptiesTheResult)
{
    bench.Start(QxPack);
    const auto area = static_cast<int32_t>(Call(CommandNumber("NewOffscreenArea"), nullptr));
    Call(CommandNumber("SetCellReal"), nullptr, area, 1, 1, 7.0);
    wire::String255 formula{};
    formula.Assign(std::string_view("1+1"));
    Call(CommandNumber("SetCellReal"), nullptr, area + 1000, 1, 1, 5.0);
    Call(CommandNumber("SetCellReal"), nullptr, area, 0, 1, 5.0);
    Call(CommandNumber("SetCellReal"), nullptr, area, 1, 0, 5.0);
    Call(CommandNumber("SetCellFormula"), nullptr, area, 1, 1, formula);
    // Column 0 and row 65536 are both out of range; the old three characters must be gone, not
    // left to pass for a result.
    for (const auto& [column, row] : {std::pair{0, 1}, {1, 65536}}) {
        wire::String255 string{3, "old"};
        Call(CommandNumber("GetCellString"), &string, area, column, row);
        EXPECT_EQ(string.length, 0);
    }
    // The order is that of the calls: unknown area, column 0, row 0, a formula without its equals
    // sign, then the two reads. The return after each number keeps 14 from matching 140.
    EXPECT_THAT(std::exchange(user.shown, {}),
                testing::ElementsAre(testing::StartsWith("Error: 14\r"), testing::StartsWith("Error: 60\r"),
                                     testing::StartsWith("Error: 61\r"), testing::StartsWith("Error: 66\r"),
                                     testing::StartsWith("Error: 60\r"), testing::StartsWith("Error: 61\r")));
    double value = 0;
    Call(CommandNumber("GetCellReal"), &value, area, 1, 1);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(Call(CommandNumber("GetCellValueKind"), nullptr, area, 1, 1), 1);
}

TEST_F(EntryPoint, RefusesAHostThatIsTooOld)
{
    // The third version has high bits set above the refused 0x0672. It must be refused as well, so
    // comparing the whole number isn't enough.
    for (const auto& [version, starts] : {std::pair{0x0672u, false}, {0x0673u, true}, {0x70000672u, false}}) {
        bench.host.GetSettings().version = version;
        EXPECT_EQ(Starts(), starts) << version;
        EXPECT_EQ(TakeAlertCount(), starts ? 0u : 1u);
        EXPECT_FALSE(bench.host.IsToolboxRunning());
    }
}

TEST_F(EntryPoint, RefusesAHostThatDemandsANewerRelease)
{
    const platform::ResFileRef former = platform::CurResFile();
    platform::CreateResFile(folder / "Host");
    const platform::ResFileRef file = platform::OpenResFile(folder / "Host", true);
    bench.host.GetSettings().resourceFile = file;

    // The first two demands differ by one in the last byte, which marks the limit. The last is a
    // byte short and doesn't prevent the start, however high its bytes.
    const std::pair<std::string, bool> cases[] = {
        {{"\x06\x73\0\0", 4}, true}, {{"\x06\x73\0\1", 4}, false}, {"\xFF\xFF\xFF\xFF", false}, {"\xFF\xFF\xFF", true}};
    for (const auto& [demanded, starts] : cases) {
        platform::UseResFile(file);
        platform::AddResource(platform::NewHandleFrom(demanded), FourCC("xVER"), 12461, "");
        platform::UpdateResFile(file);
        EXPECT_EQ(Starts(), starts);
        EXPECT_EQ(TakeAlertCount(), starts ? 0u : 1u);

        // Get1Resource searches the current file only, so the file is selected again after the
        // start. Without the removal the next case would find two resources with the same number.
        platform::UseResFile(file);
        platform::RemoveResource(platform::Get1Resource(FourCC("xVER"), 12461));
    }
    platform::CloseResFile(file);
    platform::UseResFile(former);
}

TEST_F(EntryPoint, AFailedCommandAlertsAndEmptiesAllResultsButNumbers)
{
    bench.Start(QxPack);
    for (const int32_t unknown : {0, 10, 270})
        Call(unknown, nullptr);
    EXPECT_THAT(std::exchange(user.shown, {}),
                testing::AllOf(testing::SizeIs(3), testing::Each(testing::MatchesRegex("Error: 1[\r\n]There is.*"))));

    // Area 0 makes every one of these calls fail.
    const auto failing = [&](const char* name, void* result) { return Call(CommandNumber(name), result, 0, 1, 1); };
    wire::String255 string{3, "old"};
    failing("GetCellString", &string);
    EXPECT_EQ(string.length, 0);

    TextBlock text{3, platform::NewHandleFrom("old")};
    failing("GetCellText", &text);
    EXPECT_EQ(text.length, 0);
    platform::DisposeHandle(static_cast<platform::Handle>(text.handle));

    DateBlock date{1, 2, 2003};
    failing("GetCellDate", &date);
    EXPECT_EQ(date.year + date.month + date.day, 0);

    // The picture comes back as the return value, and even the empty one is a handle that the
    // caller must release.
    const platform::OwnedHandle picture(wire::ToPointer<char*>(failing("GetCellPicture", nullptr)));
    EXPECT_GE(platform::GetHandleSize(picture.get()), wire::kPictureTrailerSize);

    double real = 7;
    failing("GetCellReal", &real);
    EXPECT_EQ(real, 7);
    // A failed command with a numeric return value hands back the result pointer it was given.
    EXPECT_EQ(failing("GetCellValueKind", &real), wire::ToParam(&real));
    EXPECT_EQ(user.shown.size(), 6u);
}

TEST_F(EntryPoint, EveryErrorTextFitsTheLastErrorCommand)
{
    bench.Start(QxPack);
    // A code above 91 is only covered once this bound is raised.
    for (int32_t code = 1; code <= 91; ++code)
        EXPECT_LE(tbPackage::GetErrorText(TBLanguageErrorKind{code}).GetLength(), 80) << code;
}

} // namespace
