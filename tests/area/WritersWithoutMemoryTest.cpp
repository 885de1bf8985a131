// Every way a document or its cells leave the area, with each allocation failing in turn, whether of operator new or
// of the heap that texts and handles take their memory from: a write that says it succeeded holds the whole of what
// it was to hold, byte for byte, and one that can't fails for want of memory and leaves its file, BLOB, field or the
// clipboard as it was.
#include "host/VEngine.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/files/Paths.h"
#include "platform/time/Clock.h"
#include "tests/area/FailingAllocations.h"
#include "tests/area/FailingHeap.h"
#include "tests/support/area/AreaTest.h"
#include "workbench/data/Value.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

namespace {

/// Where a write puts what it writes.
enum class Target { kFile, kTemplate, kResult, kField, kClipboard };

struct Writer {
    const char* name;
    /// Lua, with `target` the file's host path; a BLOB goes into `result`.
    const char* write;
    Target target;
    /// Lua run once the area is filled, before any write.
    const char* setup = nullptr;
};

const Writer kWriters[] = {
    {"NativeFile", "zivu.SaveDocument(area, target, 0, 1, 0)", Target::kFile},
    {"TemplateFile", "zivu.SaveDocument(area, target, 1, 1, 0)", Target::kFile},
    {"TextFile", "zivu.SaveDocument(area, target, 0, 1, 1)", Target::kFile},
    {"SylkFile", "zivu.SaveDocument(area, target, 0, 1, 2)", Target::kFile},
    {"TextExport", "zivu.ExportDocument(area, target, 1, 1)", Target::kFile},
    {"SylkExport", "zivu.ExportDocument(area, target, 1, 2)", Target::kFile},
    {"HtmlExport", "zivu.ExportDocument(area, target, 1, 3)", Target::kFile},
    {"Blob", "result = zivu.AreaToBlob(area)", Target::kResult},
    {"Field", "zivu.AreaToField(area, documents, 1)", Target::kField},
    {"CellsToBlob", "result = zivu.CopyToBlob(area)", Target::kResult},
    {"PrintSettingsToBlob", "result = zivu.PrintSettingsToBlob(area)", Target::kResult},
    {"Clipboard", "zivu.ExecuteCommand(area, 4)", Target::kClipboard},
    // Save as Template replaces the template of an area on a form, once the person has said so.
    {"Template", "qx.answer(true) zivu.ExecuteCommand(grid, 104)", Target::kTemplate,
     "grid = qx.window{{name = 'Grid', table = 1, left = 0, top = 0, width = 420, height = 240}} "
     "zivu.BlobToArea(grid, zivu.AreaToBlob(area))"},
};

void PrintTo(const Writer& writer, std::ostream* out)
{
    *out << writer.name;
}

constexpr std::string_view kOld = "the bytes that were there before the write";

class WritersWithoutMemory : public AreaTest, public testing::WithParamInterface<Writer> {
protected:
    WritersWithoutMemory()
    {
        StopClock();
        std::filesystem::create_directory(Folder());
        Run(R"lua(
            area = qx.window{width = 420, height = 240}
            qx.sql[[CREATE TABLE Sales (Region VARCHAR(10), Amount REAL);
                    INSERT INTO Sales VALUES ('East', 10), ('West', 5);
                    CREATE TABLE Documents (Body BLOB);
                    INSERT INTO Documents VALUES (NULL)]]
            sales = qx.table("Sales")
            documents = qx.table("Documents")
            qx.select("Documents")
            qx.record("Documents", 1)
            -- Texts of each length that a cell keeps in its own way, within Mac Roman and beyond the first half.
            for row = 1, 12 do
                zivu.SetCellReal(area, 1, row, row * 1.5)
                zivu.SetCellString(area, 2, row, (row % 2 == 0 and "Ünit " or "unit ") .. string.rep("x", row * 9))
            end
            zivu.SetCellText(area, 3, 1, string.rep("a long note; with a semicolon\r", 12))
            zivu.SetCellDate(area, 3, 2, {year = 2024, month = 2, day = 29})
            zivu.SetCellName(area, 1, 3, "rate")
            zivu.SetCellFormula(area, 3, 3, "=rate*2+A4")
            zivu.SetCellName(area, 3, 3, "doubled")
            zivu.SetCellFormula(area, 3, 4, "=doubled&\" kg\"")
            zivu.SetCellVariable(area, 4, 1, "<>rate")
            zivu.SetCellField(area, 4, 2, sales, 1)
            local heading = zivu.AddStyleSheet(area, "heading")
            zivu.SetStyleSheetProperty(area, heading, 20, 14)
            zivu.SetRangeProperty(area, 1, 1, 2, 1, 4, heading)
            zivu.SetRangeProperty(area, 1, 5, 1, 6, 7, zivu.AddCustomFormat(area, "0.00 \"kg\""))
            zivu.SetCellProperty(area, 2, 7, 19, zivu.AddFontName(area, "Liberation Serif"))
            zivu.SetCellProperty(area, 2, 8, 5, zivu.AddInputFilter(area, "&9"))
            zivu.SetBordersStyle(area, 63, 2, 0)
            zivu.SetRangeBorder(area, 1, 1, 3, 4)
            zivu.SetColumnsWidth(area, 2, 2, 140)
            zivu.SetRowTitle(area, 2, "second row")
            zivu.SetColumnTitle(area, 2, "amounts")
            zivu.AddPicture(area, zivu.CreatePicture(area, 1, 1, 3, 4, 0), "", 0, 0)
            zivu.SetCellControl(area, 5, 3, 3, "<>flag", "", "A flag")
            zivu.SetPrintHeader(area, 1, "Page #p of the sales")
            zivu.SetPrintProperty(area, 19, 1, "")
            zivu.SetDocumentInfo(area, "Sales", "Regions", "Someone", "Somewhere", "A note")
            zivu.AddPaneRow(area, 1, 60, 0)
            zivu.SelectRange(area, 1, 1, 4, 12, 0)
            target = qx.path(folder .. "/documents/target")
            function attempt()
                local done, message = pcall(function() )lua"
            + std::string(GetParam().write) + R"lua( end)
                failure = done and '' or tostring(message)
            end
        )lua");
        if (GetParam().setup)
            Run(GetParam().setup);
    }
    ~WritersWithoutMemory() override { StopClock(); }

    /// A native document stores when it was last written.
    static void StopClock() { platform::SetTime({2026, 3, 14, 9, 30, 0}); }

    std::string Folder() const { return folder / "documents"; }

    /// Where the area's template lies, and its folder.
    std::string TemplatePath()
    {
        VText path, name;
        gEngine->GetStructurePath(path);
        AreaOf("grid").GetTemplateFileName(name);
        path += name;
        return platform::ColonPathToNative(path.ToUTF16()).value_or("");
    }
    std::string TargetFolder() { return GetParam().target == Target::kTemplate ? ParentOf(TemplatePath()) : Folder(); }
    std::string TargetName() { return GetParam().target == Target::kTemplate ? NameOf(TemplatePath()) : "target"; }
    static std::string ParentOf(const std::string& path) { return std::filesystem::path(path).parent_path(); }
    static std::string NameOf(const std::string& path) { return std::filesystem::path(path).filename(); }

    /// Puts the old bytes where the write goes.
    void PutOld()
    {
        switch (GetParam().target) {
        case Target::kFile: test::WriteFile(Folder() + "/target", kOld); break;
        case Target::kTemplate: test::WriteFile(TemplatePath(), kOld); break;
        case Target::kResult: Run(std::string("result = '") + std::string(kOld) + "'"); break;
        case Target::kField: Run(std::string("qx.setfield('[Documents]Body', '") + std::string(kOld) + "')"); break;
        case Target::kClipboard:
            platform::ClearCurrentScrap();
            platform::PutScrapFlavor(platform::kScrapFlavorText, kOld);
            break;
        }
    }

    /// What the write's target holds now.
    std::string Held()
    {
        switch (GetParam().target) {
        case Target::kFile: return test::ReadFile(Folder() + "/target");
        case Target::kTemplate: return test::ReadFile(TemplatePath());
        case Target::kResult: return Global("result");
        case Target::kField: Run("held = qx.getfield('[Documents]Body')"); return Global("held");
        case Target::kClipboard: break;
        }
        if (const auto only = platform::GetScrapFlavor(platform::kScrapFlavorText); only && *only == kOld) {
            bool alone = true;
            for (const OSType kind : {FourCC("TABR"), platform::kScrapFlavorPicture})
                alone = alone && !platform::GetScrapFlavor(kind);
            if (alone)
                return std::string(kOld);
        }
        std::string held;
        for (const OSType kind : {platform::kScrapFlavorText, platform::kScrapFlavorUnicode,
                                  platform::kScrapFlavorPicture, FourCC("TABR")}) {
            const auto bytes = platform::GetScrapFlavor(kind);
            held +=
                std::to_string(kind) + ":" + (bytes ? std::to_string(bytes->size()) + ":" + std::string(*bytes) : "-");
        }
        return held;
    }

    /// A global of the script that holds bytes, as they are.
    std::string Global(const char* name)
    {
        Run(std::string("qx.set('Held', {blob = ") + name + "})");
        return workbench::ToBytes(bench->data.variables.Get("Held"));
    }

    /// The write's error, empty when it succeeded. An error that the stand-in's own want of memory raised around the
    /// command doesn't start with "Error: ".
    std::string Attempt()
    {
        StopClock();
        try {
            script->RunText("failure = 'the script'; attempt()");
        } catch (const workbench::ScriptError&) {
        } catch (const std::bad_alloc&) {
        }
        Run("qx.set('Failure', failure)");
        return workbench::ToText(bench->data.variables.Get("Failure"));
    }

    /// What else is in the target's folder: a scratch file that a write left behind.
    std::vector<std::string> Others()
    {
        std::vector<std::string> names;
        for (const auto& item : std::filesystem::directory_iterator(TargetFolder())) {
            if (item.path().filename() != TargetName())
                names.push_back(item.path().filename().string());
        }
        std::ranges::sort(names);
        return names;
    }
};

// Each allocation of the write fails in turn, those of the heap among them, until the write meets none.
TEST_P(WritersWithoutMemory, WriteWholeOrFailAndLeaveTheTarget)
{
    PutOld();
    ASSERT_EQ(Attempt(), "");
    const std::string whole = Held();
    ASSERT_NE(whole, kOld);
    // The same bytes again, as the comparison below expects of every write that succeeds.
    PutOld();
    ASSERT_EQ(Attempt(), "");
    ASSERT_TRUE(Held() == whole) << "a second write differs from the first";

    const bool toFile = GetParam().target == Target::kFile || GetParam().target == Target::kTemplate;
    const std::vector<std::string> others = toFile ? Others() : std::vector<std::string>();
    int64_t refusals = 0;
    for (int64_t attempt = 0; !HasFailure(); ++attempt) {
        SCOPED_TRACE("allocation " + std::to_string(attempt));
        PutOld();
        StopClock();
        bool failed = false;
        {
            const test::FailingAllocations failing(attempt);
            const test::FailingHeap heapToo;
            try {
                script->RunText("failure = 'the script'; attempt()");
            } catch (const workbench::ScriptError&) {
            } catch (const std::bad_alloc&) {
            }
            failed = failing.HasFailed();
        }
        Run("qx.set('Failure', failure)");
        const std::string failure = workbench::ToText(bench->data.variables.Get("Failure"));
        const std::string held = Held();
        if (toFile) {
            EXPECT_EQ(Others(), others);
        }
        if (failure.empty()) {
            EXPECT_TRUE(held == whole) << "written short: " << held.size() << " bytes of " << whole.size();
        } else if (failure.starts_with("Error: ")) {
            refusals += 1;
            EXPECT_TRUE(failure.starts_with("Error: 18 ")) << failure;
            EXPECT_TRUE(held == kOld) << "a refused write changed its target: " << failure;
        } else {
            EXPECT_TRUE(held == kOld || held == whole) << failure;
        }
        if (!failed)
            break;
    }
    EXPECT_GT(refusals, 0);
    EXPECT_TRUE(test::LeaksNothing());
}

INSTANTIATE_TEST_SUITE_P(Writers, WritersWithoutMemory, testing::ValuesIn(kWriters),
                         [](const testing::TestParamInfo<Writer>& info) { return std::string(info.param.name); });

} // namespace
