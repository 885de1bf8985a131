// A started toolbox, a workbench and an off-screen document, whose area and package are plain stand-ins.
#pragma once

#include "host/language/VEngineCallback.h"
#include "model/ISheetArea.h"
#include "model/ISheetPackage.h"
#include "model/tbCallback.h"
#include "model/tbTabulon.h"
#include "platform/resources/Resources.h"
#include "tests/support/host/HostTest.h"

#include <set>

namespace test {

/// While it lives the whole toolbox is up.
class ToolboxSession {
public:
    explicit ToolboxSession(workbench::Host& host);
    ~ToolboxSession();

private:
    platform::ResFileRef fResources;
};

/// An area without a window, which holds one document and keeps what that asks of it.
class PlainArea : public VView, public ISheetArea {
public:
    PlainArea();
    ~PlainArea() override;

    wire::AreaRef GetAreaRef() const override { return reference; }
    int32_t GetSelector() const override { return selector; }
    bool IsOffscreen() const override { return true; }
    void SetLanguageCall(bool entering) override { languageCalls += entering ? 1 : -1; }
    bool IsLanguageCall() const override { return languageCalls > 0; }
    void StopUpdate() override {}
    void AllowUpdate() override {}
    void LoadAdvancedProperties() override {}
    void GetDocumentTitle(VString& title) const override { title = documentTitle; }
    void SetDocumentTitle(const VString& title) override { documentTitle = title; }
    void SetNewDocumentTitle() override { documentTitle = VText(); }
    void GetTemplateFileName(VString& file) const override { file = templateName; }
    bool IsStandardToolBarVisible() const override { return false; }
    void AppendNotifier(tbLinkedData* listener) override { listeners.insert(listener); }
    void RemoveNotifier(tbLinkedData* listener) override { listeners.erase(listener); }
    bool IsNotifierValid(tbLinkedData* listener) const override { return listeners.contains(listener); }
    tbLinkedData* FindNotifier(intptr_t reference) const override;
    void UpdateLinkedRangeOnIdle() override { wantsLinkedUpdate = true; }
    void AddAsynchronousCallback(std::unique_ptr<tbCallback> call) override { callbacks.push_back(std::move(call)); }

    wire::AreaRef reference;
    int32_t selector = kSpreadsheetSelector;
    VText name; ///< By which other areas' formulas find it.
    VText documentTitle;
    VText templateName;
    int32_t languageCalls = 0;
    bool wantsLinkedUpdate = false;
    std::set<tbLinkedData*> listeners;
    std::vector<std::unique_ptr<tbCallback>> callbacks;
    tbTabulon* sheet = nullptr;
};

/// While it lives it is `gSheetPackage`, and the formula engine is up.
class PlainPackage : public ISheetPackage {
public:
    PlainPackage();
    virtual ~PlainPackage();

    PlainArea& NewArea();
    /// From now on other areas' formulas find the area by that name, as they find one that opens on a form under the
    /// name of its variable.
    void Name(PlainArea& area, const char* name);
    /// Closes the area, as its window would.
    void DeleteArea(const PlainArea& area);

    tbTabulon* FindTabulon(wire::AreaRef area) override;
    tbTabulon* FindPublicView(const VString& name) override;
    bool GetDefaultColRowCount(int32_t&, int32_t&) const override { return false; }
    VEngineCallback* GetEventCallback(TBEvent event) const override { return events[static_cast<size_t>(event)].get(); }
    void SetLastErrorArea(ISheetArea* area) override { lastErrorArea = area; }
    bool IsSaveTemplatesOnServer() const override { return false; }
    bool IsLoadTemplatesFromServer() const override { return false; }

    std::array<std::unique_ptr<VEngineCallback>, kEventCount> events;
    ISheetArea* lastErrorArea = nullptr;

private:
    std::vector<std::unique_ptr<PlainArea>> fAreas;
};

/// Cells are named as in a formula, and texts are UTF-8.
class SheetTest : public testing::Test, public WorkbenchSession {
    ToolboxSession fToolbox{host};

public:
    static tbCell At(const char* cell);

    /// As the user would type it.
    bool Enter(const char* cell, std::string_view text);
    std::string Shown(const char* cell);
    /// What an editor would start with.
    std::string Source(const char* cell);
    /// NaN for a cell without a number.
    double Number(const char* cell);

    PlainPackage package;
    PlainArea& area = package.NewArea();
    tbTabulon& sheet = *area.sheet;
};

/// The code that `action` throws; kNone when it throws none.
template <class Action>
TBLanguageErrorKind ErrorOf(Action action)
{
    try {
        action();
    } catch (TBLanguageErrorKind error) {
        return error;
    }
    return TBLanguageErrorKind::kNone;
}

} // namespace test

using test::SheetTest;
