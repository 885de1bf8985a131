// A SYLK reading's formulas that share a parse are the formulas that each text makes alone.
#include "formula/FormulaCache.h"
#include "core/memory/VMemoryMgr.h"
#include "core/streams/VHandleStream.h"
#include "tests/support/formula/FormulaCellTest.h"

namespace {

class FormulaCacheTest : public FormulaCellTest {
protected:
    // The size is the stream's position, taken before the stream closes. The lock is a temporary
    // that ends with the copy, so the handle is no longer locked when it is disposed of. Nothing
    // else here frees it.
    static std::vector<uint8_t> Stored(const tbCellFormula& formula)
    {
        VHandleStream stream;
        stream.OpenWriting();
        formula.ToStream(&stream);
        const int32_t size = stream.GetPos();
        stream.CloseWriting();
        std::vector<uint8_t> bytes(size);
        std::memcpy(bytes.data(), VHandleLock(stream.GetHandle()).GetData(), size);
        gMemory->DisposeHandle(stream.GetHandle());
        return bytes;
    }

    // Parses the text directly, without a cache, for the same cell and with the same last two
    // arguments as the cached reading, so any difference in the bytes comes from sharing.
    std::vector<uint8_t> Alone(const char* text, tbCell cell)
    {
        tbCellFormula formula;
        formula.SetFormulaFromSylk(sheet, VText(text), cell.fColumn, cell.fRow, 0, 0);
        return Stored(formula);
    }
};

TEST_F(FormulaCacheTest, TextsThatDifferInTheirBracketedOffsetsReadAsEachAlone)
{
    struct Case {
        const char* first;
        std::vector<const char*> others;
        // Says whether first and others[0] must land in one form, so others needs at least one
        // text.
        bool sharesForm;
    };
    const Case cases[] = {
        {"R1C[-1]+R[-1]C[-1]", {"R1C[-1]+R[-2]C[-1]", "R1C[-1]+R[-3]C[-1]", "R1C[-1]+R[7]C[-1]"}, true},
        {"R[-1]C+R[-2]C*2", {"R[-3]C+R[1]C*2", "R[-4]C+R[0]C*2", "R[-1]C+R[-2]C*2"}, true},
        {"SUM(R[-3]C[1]:R[-1]C[2])+R[1]C",
         {"SUM(R[-4]C[-1]:R[2]C[0])+R[2]C", "SUM(R[40]C[0]:R[-1]C[-1])+R[-1]C"},
         true},
        // A place outside the sheet makes the word something else.
        {"R[-1]C+1", {"R[-9]C+1", "R[-2]C[-3]+1", "R[-1]C[99999]+1", "R[-1]C[-1234567890]+1", "R[-2]C+1"}, true},
        {"\"R[1]C\"&R[-1]C", {"\"R[1]C\"&R[-2]C", "\"R[2]C\"&R[-2]C"}, true},
        // Offsets that the form doesn't take: a plus sign, small letters, a column before its row.
        {"R[+1]C+R[1]C", {"R[+2]C+R[3]C"}, false},
        {"r[-1]c+1", {"r[-2]c+1"}, false},
        {"C[1]+1", {"C[2]+1"}, false},
        {"IF(R[-1]C>0,R[-2]C,\"'\")", {"IF(R[-2]C>0,R[-1]C,\"'\")"}, true},
    };
    for (const Case& each : cases) {
        // A fresh cache for each case keeps the forms of earlier cases out of the count.
        FormulaCache cache;
        constexpr tbCell kCell{4, 5};
        for (const char* text : {each.first, each.others[0]}) {
            EXPECT_EQ(Stored(*cache.ReadSylk(sheet, text, kCell.fColumn, kCell.fRow, 0, 0)), Alone(text, kCell))
                << text;
        }
        // One form after two texts means that the second joined the first; zero means that neither
        // was kept as a form.
        EXPECT_EQ(cache.GetFormCount(), each.sharesForm ? 1u : 0u) << each.first;
        for (const char* text : each.others) {
            // The same offset can lie on the sheet from one cell and outside it from the other, so
            // a form must be resolved anew for each cell.
            for (const tbCell cell : {kCell, tbCell{2, 40}}) {
                EXPECT_EQ(Stored(*cache.ReadSylk(sheet, text, cell.fColumn, cell.fRow, 0, 0)), Alone(text, cell))
                    << text << " at row " << cell.fRow;
            }
        }
    }
}

} // namespace
