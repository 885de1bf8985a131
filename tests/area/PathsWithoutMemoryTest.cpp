// A file command, or a picture read from a file, finds its file by a path as people write it: with steps through "."
// and "..", long names, or a link to the file, given to the command or answered to its dialog. When memory runs out
// anywhere on the way, the heap's and operator new's alike, the command does its whole work or fails for want of
// memory, the files and the document are as they were, and the process lives on.
#include "platform/time/Clock.h"
#include "tests/area/WindowWithoutMemory.h"
#include "tests/support/area/AreaTest.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Road {
    const char* name;
    /// Lua, with `docs` the ordinary path of the folder of the documents.
    const char* run;
};

// Long names, since a short one fits inside the text that holds it and asks for no memory of its own.
const Road kRoads[] = {
    {"OpenByAPathWithADot", "zivu.OpenDocument(area, qx.path(docs .. '/./Quarterly figures 2026.qtb'), 0)"},
    {"OpenATemplateByAPathWithASteps",
     "zivu.OpenDocument(area, qx.path(docs .. '/sub/../Quarterly figures 2026.qtb'), 1)"},
    {"OpenSylk", "zivu.OpenDocument(area, qx.path(docs .. '/sub/./../Imported from elsewhere.slk'), 0)"},
    {"OpenByALink", "zivu.OpenDocument(area, qx.path(docs .. '/Linked quarterly budget.qtb'), 0)"},
    {"SaveByAPathWithADot", "zivu.SaveDocument(area, qx.path(docs .. '/./Written by the command 2026.qtb'), 0, 1, 0)"},
    {"SaveATemplate", "zivu.SaveDocument(area, qx.path(docs .. '/sub/../Written by the command 2026.qtb'), 1, 1, 0)"},
    {"ExportHtml", "zivu.ExportDocument(area, qx.path(docs .. '/sub/./../Written by the command 2026.qtb'), 1, 3)"},
    {"SaveOverALink", "zivu.SaveDocument(area, qx.path(docs .. '/Linked quarterly budget.qtb'), 0, 1, 0)"},
    {"OpenThroughTheDialog", "qx.answerfile(docs .. '/./Quarterly figures 2026.qtb') zivu.OpenDocument(area, '', 0)"},
    {"SaveThroughTheDialog",
     "qx.answerfile(docs .. '/sub/../Written by the command 2026.qtb') zivu.SaveDocument(area, '', 0, 0, 0)"},
    {"ExportThroughTheDialog",
     "qx.answerfile(docs .. '/sub/./../Written by the command 2026.qtb', 3) zivu.ExportDocument(area, '', 0, 1)"},
    {"PictureFile", "zivu.SetCellPicture(area, 4, 2, qx.picture(docs .. '/sub/../A picture of four by three.png'))"},
};

/// A PNG file of 4 by 3 pixels, its bytes in the file's order.
constexpr char kPicture[] =
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x04\x00\x00\x00\x03\x08\x06\x00"
    "\x00\x00\xb4\xf4\xae\xc6\x00\x00\x00\x12\x49\x44\x41\x54\x78\x9c\x63\x50\x68\x38\xf0\x1f\x19\x33\x10\x14\x00"
    "\x00\xc4\xb1\x1c\x75\xf6\xbe\x9e\xe5\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";

void PrintTo(const Road& road, std::ostream* out)
{
    *out << road.name;
}

namespace fs = std::filesystem;

class PathsWithoutMemory : public AreaTest, public testing::WithParamInterface<Road> {
protected:
    PathsWithoutMemory()
    {
        StopClock();
        fs::create_directories(Documents() + "/sub");
        Run(R"lua(
            docs = folder .. "/documents"
            area = qx.window{width = 420, height = 240}
            for row = 1, 12 do
                zivu.SetCellReal(area, 1, row, row * 1.5)
                zivu.SetCellFormula(area, 2, row, "=A" .. row .. "*2")
                zivu.SetCellString(area, 3, row, "a text that is long enough " .. row)
            end
            zivu.SaveDocument(area, qx.path(docs .. "/Quarterly figures 2026.qtb"), 0, 1, 0)
            zivu.ExportDocument(area, qx.path(docs .. "/Imported from elsewhere.slk"), 1, 2)
            zivu.SetCellString(area, 3, 3, "changed since")
            document = zivu.AreaToBlob(area)
            -- The document without its selection, which a command may change before its work.
            function documentState()
                zivu.SelectRange(area, 1, 1, 1, 1, 0)
                return zivu.AreaToBlob(area)
            end
            function attempt()
                local done, message = pcall(function()
        )lua"
            + std::string(GetParam().run) + R"lua(
                end)
                failure = done and '' or tostring(message)
            end
        )lua");
        fs::create_symlink("Quarterly figures 2026.qtb", Documents() + "/Linked quarterly budget.qtb");
        test::WriteFile(Documents() + "/A picture of four by three.png",
                        std::string_view(kPicture, sizeof kPicture - 1));
        fOriginal = test::ReadFile(Documents() + "/Quarterly figures 2026.qtb");
    }

    /// A native document stores when it was last written.
    static void StopClock() { platform::SetTime({2026, 3, 14, 9, 30, 0}); }

    std::string Documents() const { return folder / "documents"; }

    void Reset()
    {
        StopClock();
        test::WriteFile(Documents() + "/Quarterly figures 2026.qtb", fOriginal);
        test::WriteFile(Documents() + "/Written by the command 2026.qtb", "the bytes of the file before the command");
        Run("zivu.BlobToArea(area, document)");
    }

    /// What the folder of the documents holds: each item's name, where it leads when it is a link, and a digest of
    /// its bytes.
    std::vector<std::string> Files() const
    {
        std::vector<std::string> items;
        for (const auto& item : fs::recursive_directory_iterator(Documents())) {
            std::string line = item.path().lexically_relative(Documents());
            if (item.is_symlink())
                line += " -> " + fs::read_symlink(item.path()).string();
            else if (item.is_regular_file())
                line += ": " + std::to_string(std::hash<std::string>()(test::ReadFile(item.path())));
            items.push_back(std::move(line));
        }
        std::ranges::sort(items);
        return items;
    }

    /// The text of the command's error, empty when it succeeded. An error that the stand-in's own want of memory
    /// raised around the command doesn't start with "Error: ".
    std::string Failure()
    {
        Run("qx.set('Failure', failure)");
        return workbench::ToText(bench->data.variables.Get("Failure"));
    }

    /// Whether the area holds the document that the global names.
    bool HoldsDocument(const std::string& global)
    {
        Run("qx.set('Same', documentState() == " + global + " and 1 or 0)");
        return workbench::ToText(bench->data.variables.Get("Same")) == "1";
    }

    std::string fOriginal;
};

// Each allocation of the road fails in turn, until it meets none.
TEST_P(PathsWithoutMemory, DoesItsWorkOrFailsForWantOfMemory)
{
    // A dialog starts with the choices of its last run: the first run makes them the same each time.
    Reset();
    Run("attempt()");
    Reset();
    Run("before = documentState()");
    const std::vector<std::string> filesBefore = Files();
    Run("attempt() after = documentState()");
    ASSERT_EQ(Failure(), "");
    const std::vector<std::string> filesAfter = Files();
    ASSERT_TRUE(filesAfter != filesBefore || !HoldsDocument("before")) << "the road changes nothing";

    int64_t failures = 0;
    for (int64_t attempt = 0; !HasFailure(); ++attempt) {
        SCOPED_TRACE("allocation " + std::to_string(attempt));
        Reset();
        // What the run leaves when the script can't even start it.
        Run("failure = 'the script'");
        const bool failed = test::RunScriptFailing(*script, attempt, "attempt()", true);
        failures += failed;
        StopClock();
        const std::string failure = Failure();
        SCOPED_TRACE(failure);
        const std::vector<std::string> files = Files();
        if (failure.empty()) {
            EXPECT_EQ(files, filesAfter);
            EXPECT_TRUE(HoldsDocument("after")) << "the command succeeded, and did not do its work";
        } else if (failure.starts_with("Error: ")) {
            EXPECT_TRUE(failure.starts_with("Error: 18 ")) << "a want of memory named another cause";
            EXPECT_EQ(files, filesBefore);
            EXPECT_TRUE(HoldsDocument("before")) << "the command was reported as failed, and did its work";
        } else {
            EXPECT_TRUE(files == filesBefore || files == filesAfter) << "the command was left half done";
        }
        if (!failed)
            break;
    }
    EXPECT_GT(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Roads, PathsWithoutMemory, testing::ValuesIn(kRoads),
                         [](const testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

} // namespace
