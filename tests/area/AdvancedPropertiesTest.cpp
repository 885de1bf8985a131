#include "area/tbPackage.h"
#include "area/tbPlugIn.h"
#include "core/memory/VMemoryMgr.h"
#include "core/streams/VHandleStream.h"
#include "core/streams/VPtrStream.h"
#include "dialogs/design/tbAdvancedProperties.h"
#include "model/tbTabulon.h"
#include "tests/support/area/AreaTest.h"
#include "workbench/areas/DesignArea.h"
#include "workbench/forms/FormScript.h"

namespace {

using workbench::AreaSpec;
using workbench::DesignArea;
using workbench::Form;
using workbench::FormScript;

class AdvancedProperties : public AreaTest {
protected:
    AdvancedProperties()
    {
        bench->data.database.Execute(
            "CREATE TABLE Reports (Title TEXT, Sheet_ BLOB); INSERT INTO Reports VALUES ('One', NULL)");
        bench->data.database.GoTo(1, 1);
    }

    static AreaSpec OnForm(std::string properties = {})
    {
        return {.name = "Sheet",
                .bounds = platform::MakeRect(0, 0, 500, 300),
                .table = 1,
                .properties = std::move(properties)};
    }

    /// The view of the area that a window shows with these properties, once its record is loaded.
    tbTabulon& Open(const std::string& properties)
    {
        fWindow = std::make_unique<workbench::AreaWindow>(*bench, workbench::WindowSpec{});
        fWindow->AddArea(OnForm(properties));
        fWindow->LoadRecord();
        return *LastView();
    }

    ~AdvancedProperties() override
    {
        if (fWindow)
            LastView()->SetDirtyDocument(false);
        fWindow.reset();
    }

    static tbPlugIn* LastArea()
    {
        tbPlugIn* last = nullptr;
        for (VPlugIn* area : tbPackage::Get().GetScreenPlugIns())
            last = static_cast<tbPlugIn*>(area);
        return last;
    }

    static tbTabulon* LastView()
    {
        tbTabulon* last = nullptr;
        for (VPlugIn* area : tbPackage::Get().GetScreenPlugIns())
            last = static_cast<tbPlugIn*>(area)->GetTabulon();
        return last;
    }

    std::unique_ptr<workbench::AreaWindow> fWindow;
};

TEST_F(AdvancedProperties, SetInTheDesignDialogTheyShapeTheRunningArea)
{
    DesignArea design(bench->areas, OnForm());
    FormScript()
        .Do([](Form& form) {
            // Without properties the dialog shows the standard settings, and has nothing to forget.
            EXPECT_EQ(form["cb34"].Long(), 1);
            EXPECT_EQ(form["_tbPop8"].Long(), 3);
            EXPECT_EQ(form["cbTrigger21"].Long(), 1);
            EXPECT_EQ(form["cbTrigger42"].Long(), 1);
            EXPECT_EQ(form["cbTrigger2"].Long(), 1);
            EXPECT_FALSE(form["bDelete"].enabled);
        })
        .Check("cb34", false)
        .Choose("vOnglet", 2)
        .Check("cb39", false)
        .Choose("_tbPop8", 5)
        .Choose("_tbPop9", 4)
        .Choose("vOnglet", 3)
        .Click("rbSelectMode1")
        .Click("cbDragMode2")
        .Choose("vOnglet", 4)
        .Check("cbTrigger2", false)
        .Check("cbTrigger31", false)
        .Choose("vOnglet", 5)
        .Enter("cb17", "59")
        .Click("bOK");
    ASSERT_TRUE(design.EditProperties());

    tbTabulon& view = Open(design.GetProperties());
    EXPECT_FALSE(view.IsHScrollBarsVisibleToUser());
    EXPECT_TRUE(view.IsVScrollBarsVisibleToUser());
    EXPECT_TRUE(view.IsIgnoring());
    EXPECT_EQ(view.GetInputCR(), TBCarriageReturn::kWithShift);
    EXPECT_EQ(view.GetInputAK(), TBArrowKeys::kAll);
    EXPECT_EQ(view.GetCellSelectionMode(), CellSelectionMode(7));
    EXPECT_EQ(view.GetAllowedDrags(), 0x4);
    EXPECT_EQ(LastArea()->GetDragDropProperties(), nullptr);
    EXPECT_EQ(view.GetInputTrigger(), 0x2);
    EXPECT_EQ(view.GetCopyOptions().fColumnSeparator, u';');

    // The next opening shows what was stored, the Return key's last mode on the last item.
    FormScript()
        .Do([](Form& form) {
            EXPECT_EQ(form["cb34"].Long(), 0);
            EXPECT_EQ(form["_tbPop8"].Long(), 5);
            EXPECT_EQ(form["rbSelectMode1"].Long(), 1);
            EXPECT_EQ(form["cbDragMode0"].Long(), 0);
            EXPECT_EQ(form["cb17"].Long(), 59);
            EXPECT_TRUE(form["bDelete"].enabled);
        })
        .Cancel();
    const std::string stored = design.GetProperties();
    design.EditProperties();
    EXPECT_EQ(design.GetProperties(), stored);
}

TEST_F(AdvancedProperties, ForgottenPropertiesApplyNothingAndReadAsIncomplete)
{
    DesignArea design(bench->areas, OnForm());
    FormScript().Check("cb35", false).Click("bOK");
    ASSERT_TRUE(design.EditProperties());
    Run("qx.answer(true)");
    FormScript().Choose("vOnglet", 6).Click("bDelete");
    ASSERT_TRUE(design.EditProperties());
    EXPECT_EQ(design.GetProperties().substr(8, 4), "NULL");

    tbTabulon& view = Open(design.GetProperties());
    EXPECT_TRUE(view.IsVScrollBarsVisibleToUser());
    FormScript().Do([](Form& form) { EXPECT_FALSE(form["bDelete"].enabled); }).Cancel();
    design.EditProperties();
}

TEST_F(AdvancedProperties, AnotherVersionIsNotAppliedAndARepeatedSignatureIsStoredOnce)
{
    const auto blockOf = [](const tbAdvancedProperties& properties, int32_t version) {
        VHandle data = nullptr;
        VHandleStream stream(&data);
        stream.OpenWriting();
        properties.Write(stream, FourCC("QxTB"), version);
        stream.CloseWriting();
        const VHandleLock lock(data);
        std::string bytes(static_cast<const char*>(lock.GetData()), lock.GetSize());
        gMemory->DisposeHandle(data);
        return bytes;
    };
    tbAdvancedProperties properties = tbAdvancedProperties::Defaults();
    properties.interface[tbAdvancedProperties::kVScrollBars] = 0;
    for (const char* signature : {"Rows", "Files", "Rows"})
        properties.dragSignatures.AppendString(VText(signature));

    const std::string stored = blockOf(properties, 0x10000);
    // The blocks' ends are positions in the whole block.
    VPtrStream stream(stored.data(), static_cast<int32_t>(stored.size()));
    stream.OpenReading();
    stream.SetPos(8);
    tbAdvancedProperties read;
    EXPECT_EQ(read.ReadParts(stream), (std::array{true, true, true, true, true}));
    stream.CloseReading();
    EXPECT_EQ(read.dragSignatures.GetCount(), 2);
    EXPECT_EQ(read.interface, properties.interface);

    // Drops set before the signatures stay, though an empty list of drag signatures is applied after them.
    properties.dropSignatures.AppendString(VText("Rows"));
    properties.allowedDrops = 0x2;
    tbTabulon& dropping = Open(blockOf(properties, 0x10000));
    ASSERT_NE(LastArea()->GetDragDropProperties(), nullptr);
    EXPECT_EQ(LastArea()->GetDragDropProperties()->GetAllowedDrops(), 0x2u);
    EXPECT_FALSE(dropping.IsVScrollBarsVisibleToUser());
    dropping.SetDirtyDocument(false);

    // A version that differs, even by one, leaves the area as it is.
    EXPECT_TRUE(Open(blockOf(properties, 0x10001)).IsVScrollBarsVisibleToUser());
}

} // namespace
