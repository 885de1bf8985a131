// Design, output and printing areas, their properties, and the link of an area to a field.
#include "platform/printing/PrintSettings.h"
#include "tests/host/SamplePackage.h"
#include "workbench/areas/DesignArea.h"
#include "workbench/areas/RecordAreas.h"

#include <gmock/gmock.h>

using namespace platform;
using namespace std::string_literals;
using testing::ElementsAre;
using testing::EndsWith;
using testing::StartsWith;
using workbench::AreaSpec;
using workbench::DesignArea;

namespace {

// Creates areas directly on a form specification, without a running form, and checks how design,
// output and printing areas find their field, take their properties and paint. The fixture's table
// supplies the fields: an area is linked to the field that has its name plus an underscore,
// provided that it is a BLOB. Properties travel as a string from EditProperties through
// GetProperties into the specification of the next area, and the log shows what the area's object
// received.
constexpr Rect kBounds = MakeRect(20, 30, 320, 130);

class AreaKindsTest : public SamplePackageTest {
protected:
    // Gives each link a case: Sheet_ is a BLOB, Note_ exists with the wrong type, and an area
    // called Other finds no field. A record must be current before areas can load from it.
    AreaKindsTest()
    {
        bench.data.database.Execute("CREATE TABLE Reports (Title TEXT, Sheet_ BLOB, Note_ TEXT);"
                                    "INSERT INTO Reports (Title) VALUES ('One')");
        bench.data.database.GoTo(1, 1);
    }

    static AreaSpec OnForm(std::string name, std::string properties = {})
    {
        return {.name = std::move(name), .bounds = kBounds, .table = 1, .properties = std::move(properties)};
    }

    // Reaches to 340 by 150, so kBounds, which ends at 320, 130, fits inside.
    const OwnedPort fPort{NewGWorld(MakeRect(0, 0, 340, 150))};
};

TEST_F(AreaKindsTest, ADesignAreaSaysWhereItsDocumentGoes)
{
    const struct {
        const char* name;
        const char* start;
        const char* end;
    } cases[] = {
        {"Sheet", "Sheet: ", "saved in the field Sheet_."},
        {"Note", "Note: ", "field Note_, which is not a BLOB."},
        {"Other", "Other: ", "add a BLOB field named Other_."},
        {"<>Sheet", "◊Sheet: ", "add a BLOB field named Sheet_."},
    };
    // Both lifetimes must give the same text, whether the object lasts or is made for an event.
    for (const auto life : {DesignArea::Life::kLasting, DesignArea::Life::kPerEvent}) {
        for (const auto& [name, start, end] : cases) {
            DesignArea area(bench.areas, OnForm(name), nullptr, life);
            ASSERT_TRUE(area.Paint(fPort.get()));
            EXPECT_THAT(TakeLog().back(), testing::AllOf(StartsWith(start), EndsWith(end)));
        }
    }

    const WindowRef editor = test::OpenWindow(WindowClass::kDocument, 0, MakeRect(50, 50, 400, 200), 0xDDDDDD);
    DesignArea(bench.areas, OnForm("Other"), editor).Paint(GetWindowPort(editor));
    test::KeepPictureOfScreen("design-area");
    // The point 300, 120 is inside kBounds and has been painted white; 10, 10 is outside and keeps
    // the window's grey.
    EXPECT_EQ(GetPortPixel(GetWindowPort(editor), 300, 120), 0xFFFFFFu);
    EXPECT_EQ(GetPortPixel(GetWindowPort(editor), 10, 10), 0xDDDDDDu);
}

TEST_F(AreaKindsTest, EditedPropertiesReachTheAreaOnTheScreen)
{
    for (const auto life : {DesignArea::Life::kLasting, DesignArea::Life::kPerEvent}) {
        DesignArea design(bench.areas, OnForm("Sheet"), nullptr, life);
        EXPECT_EQ(design.GetToolIcon(), 77);
        EXPECT_TRUE(design.EditProperties());
        // Each edit appends a plus sign, so "init ++" below proves that the second edit started
        // from the result of the first.
        EXPECT_TRUE(design.EditProperties());

        TakeLog();
        workbench::AreaWindow window(bench, {});
        window.AddArea(OnForm("Sheet", design.GetProperties()));
        window.LoadRecord();
        EXPECT_TRUE(window.SaveRecord());
        EXPECT_THAT(TakeLog(), ElementsAre("init ++", "load 2", "load 2", "save 2"));
    }
}

TEST_F(AreaKindsTest, OnlyPropertiesOfAKnownSignatureAndVersionAreTaken)
{
    // LPMS is SMPL with its bytes reversed, and the version after it is then reversed too:
    // versions 1 and 2 pass, 3 fails in either order. The last case is a byte short of a full
    // header. The s suffix keeps the zero bytes in the strings.
    const std::pair<std::string, bool> cases[] = {
        {"SMPL\0\0\0\2x"s, true},  {"LPMS\1\0\0\0x"s, true},  {"SMPL\0\0\0\3x"s, false},
        {"LPMS\3\0\0\0x"s, false}, {"ELSE\0\0\0\1x"s, false}, {"SMPL\0\0\0"s, false},
    };
    for (const auto& [properties, taken] : cases) {
        workbench::OutputArea output(bench.areas, OnForm("Other", properties));
        EXPECT_EQ(TakeLog().back(), taken ? "init x" : "init");

        DesignArea design(bench.areas, OnForm("Other", properties));
        design.EditProperties();
        // An accepted header stays as it was, even a reversed one. Refused properties are dropped
        // whole, and the edit starts from a new header of version 2.
        EXPECT_EQ(design.GetProperties(), taken ? properties + "+" : "SMPL\0\0\0\2+"s);
    }
}

TEST_F(AreaKindsTest, AnOutputAreaLoadsItsRecordAndPaintsWhereItIsTold)
{
    for (const bool described : {true, false}) {
        AreaSpec spec = OnForm("Sheet");
        spec.described = described;
        const OwnedPort port(NewGWorld(MakeRect(0, 0, 100, 100)));
        {
            workbench::OutputArea area(bench.areas, spec);
            area.Paint(port.get(), MakeRect(10, 40, 90, 80));
            area.SaveRecord();
        }
        EXPECT_THAT(TakeLog(), ElementsAre("init", "load 2", "save 2", "end"));
        EXPECT_EQ(GetPortPixel(port.get(), 10, 40), 0u);
        // The right and bottom edges are exclusive: a rectangle up to 90, 80 has its last pixel at
        // 89, 79. Row 39, just above it, stays white.
        EXPECT_EQ(GetPortPixel(port.get(), 89, 79), 0u);
        EXPECT_EQ(GetPortPixel(port.get(), 10, 39), 0xFFFFFFu);
    }
}

TEST_F(AreaKindsTest, APrintingAreaRunsOverThePagesThatItNeeds)
{
    workbench::PrintingArea area(bench.areas, OnForm("Sheet"));
    EXPECT_THAT(TakeLog(), ElementsAre("init", "load 2"));
    EXPECT_EQ(area.Print({}, folder / "form.pdf"), 2);
    EXPECT_THAT(TakeLog(), ElementsAre("band", "band"));
    EXPECT_THAT(test::ReadFile(folder / "form.pdf"), StartsWith("%PDF"));

    // Nothing remains after a full print; BeginBands starts again with the whole height. A path in
    // a folder that doesn't exist gives 0 pages.
    EXPECT_EQ(area.GetRemainingHeight(), 0);
    EXPECT_TRUE(area.BeginBands());
    EXPECT_EQ(area.GetRemainingHeight(), kPrintedHeight);
    EXPECT_EQ(area.Print({}, folder / "missing/form.pdf"), 0);
}

} // namespace
