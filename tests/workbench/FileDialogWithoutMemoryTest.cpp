// The workbench's own file dialog, answered as a person answers it, while each allocation fails in turn: the command
// writes the file under the name that was typed, or fails, and no file goes anywhere else.
#include "tests/area/FailingAllocations.h"
#include "tests/support/workbench/LuaTest.h"
#include "workbench/faces/Faces.h"
#include "workbench/forms/FormScript.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <vector>

namespace {

namespace fs = std::filesystem;

class FileDialogWithoutMemory : public LuaTest {
protected:
    FileDialogWithoutMemory()
    {
        fs::create_directory(Documents());
        // The dialog starts in the working folder; a name that it lost would be written there.
        fOldFolder = fs::current_path().string();
        fs::current_path(Documents());
        Run(R"(
            area = qx.window{width = 420, height = 240}
            for row = 1, 12 do
                zivu.SetCellReal(area, 1, row, row * 1.5)
                zivu.SetCellString(area, 2, row, "a text that is long enough " .. row)
            end
            function attempt()
                qx.queue(function()
                    qx.form.enter("name", "Typed by a person in the dialog 2026.txt")
                    qx.form.click("accept")
                end)
                local done, message = pcall(zivu.ExportDocument, area, "", 0, 1)
                failure = done and "" or tostring(message)
            end
        )");
    }

    ~FileDialogWithoutMemory() override { fs::current_path(fOldFolder); }

    std::string Documents() const { return folder / "documents"; }

    /// The names of the files in the folder of the documents, and their bytes.
    std::vector<std::pair<std::string, std::string>> Files() const
    {
        std::vector<std::pair<std::string, std::string>> files;
        for (const auto& item : fs::directory_iterator(Documents()))
            files.emplace_back(item.path().filename(), test::ReadFile(item.path()));
        std::ranges::sort(files);
        return files;
    }

    std::string Failure()
    {
        Run("qx.set('Failure', failure)");
        return workbench::ToText(bench->data.variables.Get("Failure"));
    }

    std::string fOldFolder;
};

TEST_F(FileDialogWithoutMemory, AnExportWritesTheTypedNameOrFailsForWantOfMemory)
{
    const workbench::Faces faces(*bench);
    Run("attempt()");
    ASSERT_EQ(Failure(), "");
    const auto written = Files();
    ASSERT_EQ(written.size(), 1u);
    ASSERT_EQ(written[0].first, "Typed by a person in the dialog 2026.txt");
    fs::remove(Documents() + "/" + written[0].first);

    int64_t failures = 0;
    // Each allocation in turn while the script queues its answer, the dialog opens and the name is typed; then one in
    // so many, as the export and the repaints are a long road of allocations of the same few kinds.
    constexpr int64_t kEveryOne = 800;
    constexpr int64_t kStride = 97;
    for (int64_t attempt = 0; !HasFailure(); attempt += attempt < kEveryOne ? 1 : kStride) {
        SCOPED_TRACE("allocation " + std::to_string(attempt));
        Run("failure = 'the script'");
        bool failed = false;
        {
            const test::FailingAllocations failing(attempt);
            try {
                script->RunText("attempt()");
            } catch (const workbench::ScriptError&) {
            } catch (const std::bad_alloc&) {
            }
            failed = failing.HasFailed();
        }
        failures += failed;
        const std::string failure = Failure();
        SCOPED_TRACE(failure);
        const auto files = Files();
        if (failure.empty()) {
            EXPECT_EQ(files, written) << "the export succeeded, and not under the typed name";
        } else if (failure.starts_with("Error: ")) {
            EXPECT_TRUE(failure.starts_with("Error: 18 ")) << "a want of memory named another cause";
            EXPECT_TRUE(files.empty()) << "a failed export left a file";
        } else {
            // The workbench's own want of memory around the command: the file is whole or not there.
            EXPECT_TRUE(files.empty() || files == written) << "a file of another name";
        }
        for (const auto& [name, bytes] : files)
            fs::remove(Documents() + "/" + name);
        if (!failed)
            break;
    }
    EXPECT_GT(failures, 0);
}

} // namespace
