// The host objects of the last drag and drop, as a host method fetches them: the pointer block itself from an
// interpreted host, and a pointer variable from a compiled one.
#include "area/tbPackage.h"
#include "area/tbPlugIn.h"
#include "host/VEngine.h"
#include "model/tbTabulon.h"
#include "platform/memory/Handles.h"
#include "tests/support/area/AreaTest.h"
#include "tests/support/model/SheetTest.h"
#include "wire/DropInfoBlock.h"

#include <cstring>

namespace {

using wire::PointerBlock;
using wire::TypeKind;
using wire::VariableBlock;

PointerBlock VariablePointer(std::string_view name)
{
    PointerBlock pointer{};
    pointer.isVariable = 1;
    pointer.range = static_cast<uint8_t>(wire::EngineVarRange::kProcess);
    pointer.variable.name.Assign(name);
    pointer.variable.element = wire::kWholeVariable;
    return pointer;
}

PointerBlock FieldPointer(int16_t table, int16_t field)
{
    PointerBlock pointer{};
    pointer.field.table = table;
    pointer.field.field = field;
    return pointer;
}

class DragObjects : public AreaTest {
protected:
    DragObjects() { MakeAreas(); }

    // "Other" holds an area that offers its cells under signatures; a drag of the variable offers the same.
    void MakeAreas()
    {
        Run(R"(
            area, other = zivu.NewOffscreenArea(), zivu.NewOffscreenArea()
            zivu.SetDragSignatures(other, {'cells', 'rows'})
            qx.set('Other', other)
        )");
    }

    /// The host says at start-up whether it runs compiled, so the plug-in starts again.
    void RunCompiled()
    {
        bench->Stop();
        bench->host.GetSettings().compiled = true;
        bench->Start(QxPack);
        ASSERT_TRUE(gEngine->IsCompiled());
        MakeAreas();
    }

    /// As the host tells the area of a drop of the variable "Other" onto the field [1]2, at C5.
    void DropOtherOntoField()
    {
        wire::DropInfoBlock block{};
        block.dragMarker = 7;
        block.dragProcess = 3;
        block.dragRow = 2;
        block.dragObject = VariablePointer("Other");
        block.dropMarker = 9;
        block.dropProcess = 4;
        block.dropRow = 5;
        block.dropArea = AreaOf("area").GetAreaRef();
        block.dropObject = FieldPointer(1, 2);
        AreaOf("area").GetTabulon()->DoDropInfo(block);
    }

    /// What the handler leaves behind the pointer variable of a compiled host.
    static PointerBlock PointedAt(const VariableBlock& variable)
    {
        PointerBlock pointer;
        const std::span<uint8_t> bytes = platform::HandleBytes(static_cast<platform::Handle>(variable.pointer));
        EXPECT_EQ(bytes.size(), sizeof pointer);
        std::memcpy(&pointer, bytes.data(), std::min(bytes.size(), sizeof pointer));
        return pointer;
    }
};

TEST_F(DragObjects, BothHostModesGetTheObjectsOfTheLastDragAndDrop)
{
    for (const bool compiled : {false, true}) {
        if (compiled)
            RunCompiled();
        Run(R"(
            local fresh = zivu.NewOffscreenArea()
            equal(zivu.GetDropTarget(fresh), nil)
            local pointer, signatures = zivu.GetDragSource(fresh)
            equal(pointer, nil)
            equal(signatures, {})
        )");
        DropOtherOntoField();
        Run(R"(
            equal(zivu.GetDropTarget(area), {table = 1, field = 2})
            equal({zivu.GetDragSource(area)}, {{variable = 'Other'}, {'cells', 'rows'}})
        )");
    }
}

TEST_F(DragObjects, ACompiledHostPassesAPointerVariableWhoseHandleIsMadeWhenMissing)
{
    RunCompiled();
    DropOtherOntoField();
    tbPackage& package = tbPackage::Get();
    const wire::AreaRef area = AreaOf("area").GetAreaRef();

    VariableBlock target{};
    target.type = TypeKind::kPointer;
    package.tbGetDropTarget(area, reinterpret_cast<PointerBlock&>(target));
    ASSERT_NE(target.pointer, nullptr);
    const PointerBlock field = PointedAt(target);
    EXPECT_EQ(field.isVariable, 0);
    EXPECT_EQ(field.field.table, 1);
    EXPECT_EQ(field.field.field, 2);

    // A kind-5 second parameter asks for the pointer only, and is left as it was.
    VariableBlock source{};
    source.type = TypeKind::kPointer;
    VariableBlock untouched{};
    untouched.type = TypeKind::kUndefined;
    untouched.longValue = 77;
    package.tbGetDragSource(area, reinterpret_cast<PointerBlock&>(source), untouched);
    const PointerBlock variable = PointedAt(source);
    EXPECT_EQ(variable.isVariable, 1);
    EXPECT_EQ(variable.variable.name.As<std::string>(), "Other");
    EXPECT_EQ(untouched.type, TypeKind::kUndefined);
    EXPECT_EQ(untouched.longValue, 77);

    // Before any drop the block behind the handle is cleared.
    Run("fresh = zivu.NewOffscreenArea()");
    package.tbGetDropTarget(AreaOf("fresh").GetAreaRef(), reinterpret_cast<PointerBlock&>(target));
    EXPECT_EQ(PointedAt(target).field.table, 0);

    platform::DisposeHandle(static_cast<platform::Handle>(target.pointer));
    platform::DisposeHandle(static_cast<platform::Handle>(source.pointer));
}

TEST_F(DragObjects, ACompiledHostMustPassAPointerVariableAndAnyArrayMustHoldTexts)
{
    RunCompiled();
    DropOtherOntoField();
    tbPackage& package = tbPackage::Get();
    const wire::AreaRef area = AreaOf("area").GetAreaRef();
    VariableBlock notAPointer{};
    notAPointer.type = TypeKind::kLongint;
    EXPECT_EQ(test::ErrorOf([&] { package.tbGetDropTarget(area, reinterpret_cast<PointerBlock&>(notAPointer)); }),
              TBLanguageErrorKind::kBadArrayOrBlob);
    EXPECT_EQ(notAPointer.longValue, 0);

    VariableBlock source{};
    source.type = TypeKind::kPointer;
    VariableBlock numbers{};
    numbers.type = TypeKind::kLongintArray;
    EXPECT_EQ(test::ErrorOf([&] { package.tbGetDragSource(area, reinterpret_cast<PointerBlock&>(source), numbers); }),
              TBLanguageErrorKind::kStringArrayExpected);
    EXPECT_EQ(source.pointer, nullptr) << "the array is checked before the pointer is touched";
}

} // namespace
