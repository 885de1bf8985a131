// The rows of a linked range follow the host's records without recording undo; when that runs out of memory part-way,
// undo records the area's later changes again.
#include "model/tbTabulon.h"
#include "tests/area/FailingAllocations.h"
#include "tests/support/area/AreaTest.h"

#include <new>
#include <string>

namespace {

class LinkedRowsWithoutMemory : public AreaTest {};

// Each allocation of linking two fields fails in turn, until the command no longer meets one.
TEST_F(LinkedRowsWithoutMemory, LeaveUndoRecording)
{
    Run(R"lua(
        qx.sql[[CREATE TABLE Orders (Customer VARCHAR(20), Total REAL);
                INSERT INTO Orders VALUES ('Ada', 10), ('Bob', 20), ('Cy', 30), ('Di', 40), ('Ed', 50)]]
        orders = qx.table("Orders")
        qx.select("Orders")
        area = qx.window{width = 420, height = 240}
        document = zivu.AreaToBlob(area)
    )lua");
    tbTabulon* sheet = AreaOf("area").GetTabulon();
    int64_t failures = 0;
    for (int64_t attempt = 0; !HasFailure(); ++attempt) {
        SCOPED_TRACE("allocation " + std::to_string(attempt));
        Run("zivu.BlobToArea(area, document)");
        bool failed = false;
        {
            const test::FailingAllocations failing(attempt);
            try {
                script->RunText("zivu.AddLinkedFieldColumns(area, orders, {orders, orders}, {1, 2}, {})");
            } catch (const workbench::ScriptError&) {
            } catch (const std::bad_alloc&) {
            }
            failed = failing.HasFailed();
        }
        failures += failed;
        EXPECT_FALSE(sheet->IsIgnoring());
        if (!failed)
            break;
    }
    EXPECT_GT(failures, 0);
    Run("equal(zivu.GetCellString(area, 1, 5), 'Ed')");
}

} // namespace
