/*
 * Brings up the toolbox, then a package that owns the areas, each with its own sheet, and lets
 * tests enter and read cells by name. The fixture's members are built in that order and torn down
 * in reverse, so areas close while the toolbox is still up. Formulas reach other areas through the
 * package's lookups, by reference or by name.
 */
#include "tests/support/model/SheetTest.h"

#include "model/linked/tbLinkedData.h"

#include "formula/dependencies/tbDependencyManager.h"
#include "formula/tbCellFormula.h"
#include "model/HostLanguage.h"
#include "text/VBasekit.h"

#include <cmath>

namespace test {

ToolboxSession::ToolboxSession(workbench::Host& host)
    : fResources(platform::OpenPlugInResFile())
{
    InitVBasekit(*host.GetStartupBlock(), kDefaultDialect);
}

ToolboxSession::~ToolboxSession()
{
    DeInitVBasekit();
    platform::CloseResFile(fResources);
}

PlainArea::PlainArea()
    : VView(nullptr)
{
    // Shared by all areas of the process, so references start at 1 and aren't reused when an area
    // closes.
    static wire::AreaRef lastReference = 0;
    reference = ++lastReference;
    SetSize(800, 600, RedrawMode::kNone);
    sheet = new tbTabulon(this, this);
    sheet->InitView(selector);
}

PlainArea::~PlainArea()
{
    // The area owns its sheet through a plain pointer, so it must be disposed of here.
    DisposeFrame(sheet);
}

tbLinkedData* PlainArea::FindNotifier(intptr_t reference) const
{
    const auto found = std::ranges::find(listeners, reference, &tbLinkedData::GetNotifierReference);
    return found == listeners.end() ? nullptr : *found;
}

PlainPackage::PlainPackage()
{
    gSheetPackage = this;
    LoadHostLanguage();
    tbCellFormula::Init();
}

PlainPackage::~PlainPackage()
{
    // Areas close from the newest to the oldest, while gSheetPackage and the formula engine still
    // stand. Each leaves the list before it is destroyed, so a lookup made meanwhile can't find
    // it.
    while (!fAreas.empty()) {
        const auto area = std::move(fAreas.back());
        fAreas.pop_back();
    }
    tbCellFormula::DeInit();
    ForgetHostLanguage();
    gSheetPackage = nullptr;
}

PlainArea& PlainPackage::NewArea()
{
    // The list holds pointers, so the returned reference stays valid when later areas make the
    // vector grow.
    return *fAreas.emplace_back(std::make_unique<PlainArea>());
}

void PlainPackage::Name(PlainArea& area, const char* name)
{
    // The name is set before its readers are marked dirty, so a formula that recalculates finds
    // the area under it.
    area.name = VText(name);
    tbDependencyManager::SetReadersOfAreaDirty(area.name);
}

void PlainPackage::DeleteArea(const PlainArea& area)
{
    const auto found = std::ranges::find(fAreas, &area, &std::unique_ptr<PlainArea>::get);
    if (found == fAreas.end())
        return;
    // Out of the list before it goes, as the package's own areas are.
    const std::unique_ptr<PlainArea> going = std::move(*found);
    // Erases only the emptied pointer. The area itself lives in `going` until the method returns,
    // so its name can still be announced; after that, references to the area or its sheet dangle.
    fAreas.erase(found);
    // As the package's removal of a screen area announces it.
    if (!going->name.IsEmpty())
        tbDependencyManager::SetReadersOfAreaDirty(going->name);
}

tbTabulon* PlainPackage::FindTabulon(wire::AreaRef reference)
{
    const auto found = std::ranges::find(fAreas, reference, &PlainArea::reference);
    return found == fAreas.end() ? nullptr : (*found)->sheet;
}

tbTabulon* PlainPackage::FindPublicView(const VString& name)
{
    const auto found = std::ranges::find_if(fAreas, [&](const auto& area) { return area->name == name; });
    return found == fAreas.end() ? nullptr : (*found)->sheet;
}

tbCell SheetTest::At(const char* cell)
{
    tbCell place;
    // A name that can't be read fails the test but doesn't stop it, and `place` is returned all
    // the same.
    EXPECT_TRUE(VCellView::ColumnAndRowFromString(VText(cell), place.fColumn, place.fRow)) << cell;
    return place;
}

bool SheetTest::Enter(const char* cell, std::string_view text)
{
    const auto [column, row] = At(cell);
    auto value = std::make_unique<VText>();
    value->FromUTF8(text);
    // Passes on whether the cell already forces text, so typing keeps that state.
    return sheet.SetCellValue(column, row, std::move(value), sheet.IsTextForced(column, row));
}

std::string SheetTest::Shown(const char* cell)
{
    const auto [column, row] = At(cell);
    VText text;
    sheet.GetCellString(text, column, row);
    return text.ToUTF8();
}

std::string SheetTest::Source(const char* cell)
{
    const auto [column, row] = At(cell);
    VText text;
    if (tbCellData* content = sheet.GetCellData(column, row))
        content->GetEditString(text, sheet, column, row);
    return text.ToUTF8();
}

double SheetTest::Number(const char* cell)
{
    const auto [column, row] = At(cell);
    double number = 0;
    // NaN is unequal even to itself, so a test for "no number" needs std::isnan.
    return sheet.GetCellReal(number, column, row) ? number : std::nan("");
}

} // namespace test
