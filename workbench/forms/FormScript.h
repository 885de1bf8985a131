// Scripted use of forms, by the names of their objects. Each operation adds steps to `platform::InputScript`, so queue
// them before whatever opens the form, and mix the two freely. A step acts on the form that is in front when it is
// played. Texts are UTF-8; items and rows count from 1.
//
//     FormScript().Enter("vValue", "80").Choose("arColors", "Red").Snapshot("size.png").Click("bOK");
//
// A step that a person couldn't take (no such object or item; hidden, disabled or on another page) is printed on
// standard error and counts as `platform::ScriptRanOut`. So does a form that outlives the script; it is cancelled.
#pragma once

#include "workbench/forms/Form.h"

namespace workbench {

class FormScript {
public:
    /// A button, a check box or a radio button.
    FormScript& Click(std::string name);
    /// Clicks a check box until it has that state.
    FormScript& Check(std::string name, bool on = true);
    /// An item of a pop-up, a tab, or a row of a list. A field of a tree is "[Table]Field".
    FormScript& Choose(std::string name, int32_t item);
    FormScript& Choose(std::string name, std::string text);
    /// A row of a list or a tree.
    FormScript& DoubleClick(std::string name, int32_t item);
    FormScript& DoubleClick(std::string name, std::string text);
    /// Gives an entry the focus and types over its text, key by key.
    FormScript& Type(std::string name, std::string_view text);
    /// The same, and has the entry store the text, as leaving it does.
    FormScript& Enter(std::string name, std::string_view text);
    /// A real click, at a point of an object such as an area.
    FormScript& ClickAt(std::string name, int32_t x, int32_t y);
    /// As the close box does.
    FormScript& Cancel();

    /// For a look at the form: `form["bOK"].enabled`, `form["vName"].Text()`, `form["arNames"].items`,
    /// `form.GetName()`.
    FormScript& Do(std::function<void(Form&)> look);
    /// Saves the form's window as a PNG file, at an ordinary path.
    FormScript& Snapshot(std::string path);

    /// For a form whose run failed: drops the steps left that were meant for it, that is those in a row that name
    /// its objects or none, up to a click of its accepting, default or cancelling button or its close box. Later steps
    /// stay for the next form.
    static void DropAnswerOf(const Form&);
};

} // namespace workbench
