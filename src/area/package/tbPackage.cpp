// The package's life, the making and finding of areas, and its options.

#include "area/tbPackage.h"

#include "area/plugin/tbOutputPlugIn.h"
#include "area/tbPlugIn.h"
#include "dialogs/tbSearchDialogs.h"
#include "formula/dependencies/tbDependencyManager.h"
#include "formula/tbCellFormula.h"
#include "host/VEngine.h"
#include "host/language/VEngineCallback.h"
#include "model/HostLanguage.h"
#include "system/files/VFile.h"
#include "system/files/VFolder.h"
#include "system/resources/VResourceFile.h"

#include <algorithm>

namespace {

constexpr int16_t kToolIcon = 12552;
constexpr int16_t kNewDocumentName = 1;

} // namespace

// The parts are made ready before gSheetPackage is set, so whoever finds the package through that
// pointer finds it with its dialogs, language and formulas in place. The destructor clears the
// pointer first, for the same reason.
tbPackage::tbPackage(wire::StartupBlock* startupBlock)
    : VPackage(startupBlock)
{
    tbSearchDialog::Init();
    LoadHostLanguage();
    tbCellFormula::Init();
    KeepMemoryErrorText();
    gSheetPackage = this;
}

tbPackage::~tbPackage()
{
    gSheetPackage = nullptr;
    tbCellFormula::DeInit();
    ForgetHostLanguage();
}

VPlugIn* tbPackage::DoCreatePlugIn(int32_t selector, AreaParams* params)
{
    return selector == kSpreadsheetSelector ? new tbPlugIn(selector, params) : nullptr;
}

VOutputPlugIn* tbPackage::DoCreateOutputPlugIn(int32_t selector, AreaParams* params)
{
    return selector == kSpreadsheetSelector ? new tbOutputPlugIn(selector, params) : nullptr;
}

int16_t tbPackage::GetPlugInToolIconID(int32_t selector)
{
    return selector == kSpreadsheetSelector ? kToolIcon : 0;
}

tbPlugIn* tbPackage::GetPlugIn(AreaRef area) const
{
    VFrame* frame = VHostArea::FindArea(area);
    // The next command mostly names the area of the last one. A reference is never given to another area, so while
    // that area lives and stays registered its kind is known without asking what the frame is.
    if (frame && area == fLastArea && frame == fLastFrame
        && (GetScreenPlugIns().Contains(fLastPlugIn) || GetOffscreenPlugIns().Contains(fLastPlugIn)))
        return fLastPlugIn;
    // A miss in the cache asks for the frame's kind, and the cast below rests on that answer. Only
    // screen and offscreen areas are remembered. A printing frame is led back to its printed area
    // on each call, and any other kind, or no frame, gives null.
    switch (GetPlugInKind(frame)) {
    case PlugInKind::kScreen:
    case PlugInKind::kOffscreen:
        fLastArea = area;
        fLastFrame = frame;
        fLastPlugIn = static_cast<tbPlugIn*>(frame);
        return fLastPlugIn;
    case PlugInKind::kPrinting: return GetPrintedArea(*frame);
    default: return nullptr;
    }
}

tbTabulon* tbPackage::GetTabulon(AreaRef area) const
{
    const tbPlugIn* plugIn = GetPlugIn(area);
    // Null stands for two cases here: no such area, and an area whose IsTabulon says no.
    return plugIn && plugIn->IsTabulon() ? plugIn->GetTabulon() : nullptr;
}

tbTabulon* tbPackage::FindPublicView(const VString& variableName)
{
    // Only areas on screen are searched, and the first with the name wins if two share it.
    for (const VPlugIn* area : GetScreenPlugIns()) {
        if (area->GetVariableName() == variableName)
            return static_cast<const tbPlugIn*>(area)->GetTabulon();
    }
    return nullptr;
}

void tbPackage::DoPublicAreaChange(const VString& variableName) noexcept
{
    tbDependencyManager::SetReadersOfAreaDirty(variableName);
}

bool tbPackage::GetDefaultColRowCount(int32_t& columns, int32_t& rows) const
{
    // The options keep any value; a new area takes no more lines than a command may give it.
    if (fDefaultColumnCount == kUnsetCount || fDefaultRowCount == kUnsetCount)
        return false;
    // Reached only when both counts are set; otherwise the caller's variables stay as they were. A
    // negative count becomes 0, and kMostSheetLines + 10 becomes kMostSheetLines.
    columns = std::clamp(fDefaultColumnCount, 0, kMostSheetLines);
    rows = std::clamp(fDefaultRowCount, 0, kMostSheetLines);
    return true;
}

void tbPackage::GetAreaMinimumSize(int16_t& width, int16_t& height) const
{
    width = fMinimumAreaWidth;
    height = fMinimumAreaHeight;
}

void tbPackage::GetNewDocumentName(VString& name)
{
    gResFile->GetString(name, kSheetMessages, kNewDocumentName);
    // The counter rises before it is appended: if it stood at 2, the name ends in 3. Offscreen
    // areas and new documents draw on the same counter.
    name.AppendLong(++fNewDocumentCount);
}

VEngineCallback* tbPackage::GetEventCallback(TBEvent event) const
{
    // An event outside the table throws std::out_of_range, while a known event without a callback
    // gives null. The package keeps ownership of what it returns.
    return fEventCallbacks.at(static_cast<size_t>(event)).get();
}

VEngineCallback* tbPackage::GetCommandCallback(int32_t command) const
{
    const auto found = fCommandCallbacks.find(command);
    return found == fCommandCallbacks.end() ? nullptr : found->second.get();
}

void tbPackage::_CheckPath(VString& path)
{
    // A path whose folder exists is left alone, whether or not the file itself does. Any other
    // path is taken as relative and put behind the folder of the structure file.
    if (const auto folder = VFile(path).GetParent(); folder && folder->Exists())
        return;
    VText structure;
    gEngine->GetStructurePath(structure);
    if (const auto home = VFile(structure).GetParent()) {
        VText whole = home->GetPath();
        whole += path;
        path = whole;
    }
}

bool tbPackage::GetStoredAreaProperty(int32_t property, int32_t& value) const
{
    // The range is tested before the cast, as -1 would turn into a huge index. On false the
    // caller's value is untouched.
    if (property < 0 || property >= kStoredPropertyCount || !fStoredUsed[static_cast<size_t>(property)])
        return false;
    value = fStoredValues[static_cast<size_t>(property)];
    return true;
}
