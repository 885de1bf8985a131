// The area object as its document sees it. tbPlugIn implements it.
#pragma once

#include "wire/Arguments.h"

#include <memory>

class VObject;
class VString;
class tbCallback;
class tbLinkedData;

class ISheetArea {
public:
    /// The number by which the host and its language name the area.
    virtual wire::AreaRef GetAreaRef() const = 0;
    virtual int32_t GetSelector() const = 0;
    virtual bool IsOffscreen() const = 0;

    /// Calls nest: each `true` needs its `false`.
    virtual void SetLanguageCall(bool entering) = 0;
    virtual bool IsLanguageCall() const = 0;
    /// These two nest as well.
    virtual void StopUpdate() = 0;
    virtual void AllowUpdate() = 0;

    virtual void LoadAdvancedProperties() = 0;
    /// The document's name: the default name of a save, and the one that the question about changes shows.
    virtual void GetDocumentTitle(VString& title) const = 0;
    virtual void SetDocumentTitle(const VString& title) = 0;
    /// Gives the document the title that a new one has.
    virtual void SetNewDocumentTitle() = 0;
    /// The name of the area's template: that of the host variable that holds it, and "_".
    virtual void GetTemplateFileName(VString& name) const = 0;
    virtual bool IsStandardToolBarVisible() const = 0;

    /// Who listens to the host's change notifiers. Only an entry that is valid may be called.
    virtual void AppendNotifier(tbLinkedData* listener) = 0;
    virtual void RemoveNotifier(tbLinkedData* listener) = 0;
    virtual bool IsNotifierValid(tbLinkedData* listener) const = 0;
    /// The listener that a notifier's reference names; null when it is gone.
    virtual tbLinkedData* FindNotifier(intptr_t reference) const = 0;
    virtual void UpdateLinkedRangeOnIdle() = 0;

    /// Runs the call after the current host event.
    virtual void AddAsynchronousCallback(std::unique_ptr<tbCallback> callback) = 0;

    // What the view's keys and clicks ask of the area; an area without an interface ignores them.

    /// In between, only idle and update events are handled. The pair nests.
    virtual void StopReentrance() {}
    virtual void AllowReentrance() {}
    /// Refreshes the menus and tool bars, at once or a few ticks later.
    virtual void UpdateInterface(bool /*now*/) {}
    /// The contextual-click event is raised once the button is up. A header has 0 for the other coordinate.
    virtual void WaitForContextualClic(int32_t /*column*/, int32_t /*row*/) {}
    virtual bool IsSheetCommandEnabled(int32_t /*command*/) const { return true; }
    /// Runs an interface command, or the method that replaces it. False for a command without a handler.
    virtual bool DoTabulCommand(VObject* /*sender*/, int32_t /*command*/, intptr_t /*parameter*/) { return false; }
    /// Shows or hides the menu bar (its id) or a tool bar for the user, and docks the bars again.
    virtual void ShowBarForUser(int16_t /*bar*/, bool /*shown*/) {}
    /// Shows or hides the menu bar of the earlier product's documents, with its tool bar.
    virtual void ShowNumaMenuBar(bool /*shown*/) {}
    /// Hides the menu bar if the user sees it, and docks the bars again.
    virtual void HideMenuBar() {}
    /// Shows or hides the area's status bar, when it has one.
    virtual void ShowStatusBar(bool /*shown*/) {}

    /// What a document can change of the bars around it, so that a document that is refused gives them back.
    struct DocumentBars {
        uint8_t menuBar = 0;
        uint8_t companion = 0;
        uint8_t statusBar = 0;
    };
    virtual DocumentBars GetDocumentBars() const { return {}; }
    virtual void SetDocumentBars(const DocumentBars& /*bars*/) {}

protected:
    ~ISheetArea() = default;
};
