/*
 * Serves the plug-in's dialog calls by keeping a numbered table of dialogs, each with its
 * variables and, while open, its form. The constructor registers a handler for each selector; most
 * go through Serve, which finds the dialog by the number in the block, and then through a wrapper
 * that picks out the named variable. Calls that change what shows also invalidate the form or lay
 * it out again, and the next cycle paints it. Variables hold UTF-8 while blocks carry Mac Roman,
 * so texts are converted on the way in and out. A dialog is created, filled, opened, run cycle by
 * cycle, closed and disposed of, and its variables outlast the form.
 */
#include "workbench/forms/FormService.h"

#include "platform/intl/Encodings.h"
#include "platform/resources/Resources.h"
#include "workbench/Workbench.h"
#include "workbench/forms/FormScript.h"
#include "workbench/forms/widgets/Widget.h"
#include "workbench/plugin/ResFileScope.h"

#include <new>

namespace workbench {

using namespace platform;
using wire::EngineBlock;

// What one dialog number stands for. It exists without a form before opening and after closing, so
// operations have to test `form` before they use it.
struct FormService::Dialog {
    /// The plug-in still finds the dialog by its window while the form's areas close. A form that a failure closes
    /// takes with it what the script meant for it, so that the next form doesn't get an answer of this one.
    void CloseForm()
    {
        // This has to come before the reset, because the names of the form's objects decide which
        // steps go. A form that never ran a cycle has taken no answer yet, so its steps stay
        // queued.
        if (form && form->HasStarted() && !ended)
            FormScript::DropAnswerOf(*form);
        form.reset();
        window = nullptr;
    }

    // The form holds a reference to these, so they are declared first and destroyed last. They
    // stay when a form closes, which lets the plug-in set values before opening and read them
    // afterwards.
    FormVariables variables;
    std::unique_ptr<Form> form;
    // A copy of the form's window. Resetting `form` empties that pointer before the form is
    // destroyed, so during the closing only this field still leads from the window to the dialog.
    WindowRef window = nullptr;
    intptr_t userData = 0;
    OwnedBlock lent; ///< Holds the handles of the variable that was read last.
    /// The run came to an end by the form's own ending or the plug-in's: not by a failure.
    bool ended = false;
};

namespace {

constexpr OSType kStringList = FourCC("STR#");
// Bounds the index that SetElement takes, since one assignment resizes the array up to it.
constexpr intptr_t kMostElements = 1 << 24;

// The object's name travels in `block.string`, while a text meant for the object travels in
// `block.name`. Opening a dialog uses them differently: there `name` is the form and `string` the
// title.
std::string ObjectName(const EngineBlock& block)
{
    return wire::GetTerminated<std::string>(block.string);
}

std::string TextOf(const EngineBlock& block)
{
    return MacRomanToUTF8(block.name.As<std::string_view>());
}

// A string list is a 16-bit count followed by Pascal strings. The count alone isn't relied on: if
// it says 5 and the data ends after 3 strings, the result has 3.
std::vector<std::string> ReadStringList(Handle resource)
{
    ByteReader list(HandleBytes(resource));
    std::vector<std::string> items;
    for (int count = list.U16(); count > 0 && list.Remaining() > 0; --count)
        items.push_back(MacRomanToUTF8(list.PString()));
    return items;
}

// Only texts need converting; a number or a picture goes into the block as it is. An array always
// goes out as a text array, whatever its elements look like.
wire::VariableBlock ToBlock(const FormVariable& variable)
{
    if (variable.isArray) {
        std::vector<Value> elements;
        for (const std::string& item : variable.items)
            elements.emplace_back(UTF8ToMacRoman(item));
        return Array::Make(wire::TypeKind::kTextArray, elements);
    }
    const auto* text = std::get_if<std::string>(&variable.value);
    return MakeBlock(text ? Value(UTF8ToMacRoman(*text)) : variable.value);
}

// Elements count from 1, and the array grows to fit: setting element 5 of an array of 3 adds two,
// leaving element 4 empty. An index out of range is refused before anything changes, and an array
// never shrinks here.
void SetElement(FormVariable& array, EngineBlock& block)
{
    if (block.param2 < 1 || block.param2 > kMostElements) {
        block.error = kBadArgument;
        return;
    }
    array.isArray = true;
    array.items.resize(std::max(array.items.size(), size_t(block.param2)));
    array.items[block.param2 - 1] = TextOf(block);
}

/// The current element keeps its number, as long as there is such an element.
void DeleteElements(FormVariable& array, EngineBlock& block)
{
    // A start outside the array or a count below 1 deletes nothing and is no error.
    if (block.param2 < 1 || block.param2 > array.Count() || block.param3 < 1)
        return;
    // The count is cut to what is left. With 5 elements, a start of 4 and a count of 10, `first`
    // is at index 3 and two elements go. A current element of 5 is then beyond the 3 that remain,
    // and becomes 0, for none.
    const auto first = array.items.begin() + (block.param2 - 1);
    array.items.erase(first, first + std::min<intptr_t>(block.param3, array.items.end() - first));
    if (array.Long() > array.Count())
        array.Set(0);
}

void SetAreaHandler(FormVariable& variable, EngineBlock& block)
{
    // A null handler leaves the one that was set before. The wrapper only unpacks the area's
    // parameters into the arguments that the plug-in's function takes.
    if (const auto handler = reinterpret_cast<wire::DialogAreaHandler>(block.longValue)) {
        variable.areaHandler = [handler](wire::AreaParams& area) {
            handler(area.areaSlot, area.objectName, area.areaRect, area.eventRecord);
        };
    }
}

} // namespace

// The registered handlers hold `this`, so the service has to live as long as the host may call
// them.
FormService::FormService(Workbench& workbench)
    : fWorkbench(workbench)
{
    ServeDialogs();
    ServeValues();
    ServeStates();
    ServeArrays();
    ServeFieldTrees();
}

FormService::~FormService() = default;

// The basis of the other wrappers: an unknown dialog number gives kNotFound and the operation
// doesn't run. The copied shared pointer keeps the dialog alive until the operation returns, even
// if its entry is erased meanwhile, as kDisposeDialog does itself and as a plug-in's handler may
// do during a cycle.
void FormService::Serve(wire::Selector selector, std::function<void(Dialog&, EngineBlock&)> operation)
{
    fWorkbench.host.Register(selector, [this, operation = std::move(operation)](EngineBlock& block) {
        const auto found = fDialogs.find(block.param1);
        if (found == fDialogs.end())
            block.error = kNotFound;
        else
            operation(*std::shared_ptr(found->second), block);
    });
}

// For reading a variable, or setting what doesn't show at once, such as a limit: the form isn't
// invalidated.
void FormService::ServeObject(wire::Selector selector, std::function<void(FormVariable&, EngineBlock&)> operation)
{
    Serve(selector, [operation = std::move(operation)](Dialog& dialog, EngineBlock& block) {
        operation(dialog.variables[ObjectName(block)], block);
    });
}

// For changes that show. The variable changes first and the form is told after; without a form the
// value simply waits for one.
void FormService::ServeChange(wire::Selector selector, std::function<void(FormVariable&, EngineBlock&)> operation)
{
    Serve(selector, [operation = std::move(operation)](Dialog& dialog, EngineBlock& block) {
        operation(dialog.variables[ObjectName(block)], block);
        if (dialog.form)
            dialog.form->Invalidate();
    });
}

void FormService::ServeHandedOver(wire::Selector selector, std::function<void(FormVariable&, Handle)> operation)
{
    Serve(selector, [operation = std::move(operation)](Dialog& dialog, EngineBlock& block) {
        // Ownership is taken before the object is looked up, so that an exception there still
        // frees the handle. It is freed when the operation returns, too, so the operation must
        // make its own copy of the contents.
        const OwnedHandle handed(AsHandle(block.handle));
        operation(dialog.variables[ObjectName(block)], handed.get());
        if (dialog.form)
            dialog.form->Invalidate();
    });
}

// Dialogs

void FormService::ServeDialogs()
{
    Host& host = fWorkbench.host;
    // Both kinds of dialog are treated alike. Numbers count up, so the number of a disposed dialog
    // doesn't come to mean a newer one.
    for (const auto selector : {wire::kNewDialog, wire::kNewAlternateDialog}) {
        host.Register(selector, [this](EngineBlock& block) {
            block.param1 = ++fLastDialog;
            fDialogs[block.param1] = std::make_shared<Dialog>();
        });
    }
    // The form closes while the dialog is still in the table, since closing its areas may make the
    // plug-in look the dialog up by its window.
    Serve(wire::kDisposeDialog, [this](Dialog& dialog, EngineBlock& block) {
        dialog.CloseForm();
        fDialogs.erase(block.param1);
    });
    Serve(wire::kOpenDialog, std::bind_front(&FormService::Open, this));
    Serve(wire::kRunDialogCycle, std::bind_front(&FormService::RunCycle, this));
    Serve(wire::kCloseDialog, [](Dialog& dialog, EngineBlock&) { dialog.CloseForm(); });
    // Every change is painted by the next cycle, the plug-in ends its own loop, and the host keeps no tags.
    for (const auto selector : {wire::kBeginDialogChanges, wire::kEndDialogChanges, wire::kTagDialog})
        host.Register(selector, [](EngineBlock&) {});
    // The dialog's number comes in `handle` here and not in `param1`, so Serve can't be used, and
    // an unknown number is ignored. The form stays open; the mark only tells CloseForm that this
    // was no failure.
    host.Register(wire::kEndDialog, [this](EngineBlock& block) {
        if (const auto found = fDialogs.find(wire::ToParam(block.handle)); found != fDialogs.end())
            found->second->ended = true;
    });

    host.Register(wire::kGetWindowDialog, this, &FormService::FindByWindow);
    Serve(wire::kGetDialogWindow,
          [](Dialog& dialog, EngineBlock& block) { block.param2 = wire::ToParam(dialog.window); });
    Serve(wire::kSetDialogUserData, [](Dialog& dialog, EngineBlock& block) { dialog.userData = block.param2; });
    Serve(wire::kGetDialogUserData, [](Dialog& dialog, EngineBlock& block) { block.param2 = dialog.userData; });
    Serve(wire::kGetDialogPage, [](Dialog& dialog, EngineBlock& block) { block.param2 = dialog.variables.page; });
    // The page is stored even without a form, and a form opened later reads it from the same
    // variables.
    Serve(wire::kGotoDialogPage, [](Dialog& dialog, EngineBlock& block) {
        dialog.variables.page = int16_t(block.param2);
        if (dialog.form)
            dialog.form->GotoPage(dialog.variables.page);
    });
    // A null handle means that there is no form or that no entry is being edited; an entry that is
    // merely empty gives a handle of no length.
    Serve(wire::kGetEditedText, [](Dialog& dialog, EngineBlock& block) {
        const std::optional<std::string> text = dialog.form ? dialog.form->GetEditedText() : std::nullopt;
        block.handle = text ? HaveRoom(NewHandleFrom(UTF8ToMacRoman(*text))) : nullptr;
    });
    // Objects of these forms are never dragged, so no drag or drop event is ever sent, and there is nothing to tell.
    Serve(wire::kGetDialogDragInfo, [](Dialog&, EngineBlock& block) { block.error = kNotFound; });
}

void FormService::Open(Dialog& dialog, EngineBlock& block)
{
    // A form still open from an earlier call goes first. Its closing reads `ended`, so that is
    // cleared only afterwards for the new run.
    dialog.CloseForm();
    dialog.ended = false;
    // While the plug-in runs, its own resource file is where the search for the form starts;
    // otherwise the current file stays in use.
    const ResFileScope resources(fWorkbench.plugIn.IsRunning() ? fWorkbench.plugIn.GetResFile() : CurResFile());
    dialog.form = Form::Open(fWorkbench, wire::GetTerminated<std::string>(block.name), dialog.variables);
    if (!dialog.form) {
        block.param1 = 0;
        block.error = kNotFound;
        return;
    }
    // Has to be set before OpenAreas below, during which the plug-in asks for the dialog of this
    // window.
    dialog.window = dialog.form->GetWindow();
    if (block.string.length != 0)
        SetWindowTitle(dialog.window, MacRomanToUTF8(block.string.As<std::string_view>()));
    // The rectangle can enlarge the window but not shrink it below what the form needs. If the
    // form needs 300 by 200 and the rectangle is 250 by 260, the window becomes 300 by 260. A null
    // or empty rectangle leaves size and place as Form::Open made them.
    if (const Rect* rect = wire::ToPointer<Rect>(block.param2); rect && !EmptyRect(*rect)) {
        const Rect needed = GetWindowPortBounds(dialog.window);
        if (!SizeWindow(dialog.window, std::max(rect->Width(), needed.Width()),
                        std::max(rect->Height(), needed.Height())))
            throw std::bad_alloc();
        if (block.shortValue == wire::kDialogAtRectangle)
            MoveWindow(dialog.window, rect->left, rect->top);
        else
            CenterWindow(dialog.window);
    }
    dialog.form->OpenAreas();
}

void FormService::RunCycle(Dialog& dialog, EngineBlock& block)
{
    const auto handler = reinterpret_cast<wire::DialogCycleHandler>(block.param2);
    if (!dialog.form || !handler) {
        block.error = kBadArgument;
        return;
    }
    // The handler gets back the same number by which Serve found the dialog, as its reference.
    void* const reference = wire::ToPointer<void>(block.param1);
    // The listener is called while the cycle runs, so the plug-in can change variables, or end the
    // dialog, before the outcome is known.
    const Form::Outcome outcome = dialog.form->Cycle([=](wire::FormEventCode code, const std::string& name,
                                                         const EventRecord& event) {
        // The record's point is built with the vertical coordinate first.
        wire::AreaEvent record{event.what, event.message, event.when, {event.where.v, event.where.h}, event.modifiers};
        wire::String255 objectName{};
        objectName.Assign(name);
        handler(reference, &record, &objectName, code, 0);
    });
    block.string.Assign(outcome.used);
    // Added to the mark and not assigned, because the handler may have ended the dialog during
    // this very cycle, which an outcome of kNone must not undo.
    dialog.ended |= outcome.ending != Form::Ending::kNone;
    // `flag2` says that the form ended, and `flag1` that it did so without being accepted.
    // Accepting gives 1 and 0, cancelling 1 and 1, and a cycle that ends nothing 0 and 0. An
    // abandoned form looks cancelled but also reports kFailed, so that a plug-in that would refuse
    // again can tell the difference.
    block.flag2 = outcome.ending != Form::Ending::kNone;
    block.flag1 = block.flag2 && outcome.ending != Form::Ending::kAccept;
    if (outcome.ending == Form::Ending::kAbandoned)
        block.error = kFailed;
}

// Closed dialogs have no window and are passed over, so that asking for a null window doesn't find
// one of them. No match answers 0 and sets no error.
void FormService::FindByWindow(EngineBlock& block) const
{
    block.param1 = 0;
    for (const auto& [reference, dialog] : fDialogs) {
        if (dialog->window && wire::ToParam(dialog->window) == block.param2)
            block.param1 = reference;
    }
}

// Objects

void FormService::ServeValues()
{
    ServeObject(wire::kGetObjectLong,
                [](FormVariable& object, EngineBlock& block) { block.longValue = object.Long(); });
    ServeChange(wire::kSetObjectLong,
                [](FormVariable& object, EngineBlock& block) { object.Set(int32_t(block.longValue)); });
    ServeObject(wire::kGetObjectReal, [](FormVariable& object, EngineBlock& block) { block.real = object.Real(); });
    ServeChange(wire::kSetObjectReal, [](FormVariable& object, EngineBlock& block) { object.Set(block.real); });
    ServeObject(wire::kGetObjectString,
                [](FormVariable& object, EngineBlock& block) { block.name.Assign(UTF8ToMacRoman(object.Text())); });
    ServeChange(wire::kSetObjectString, [](FormVariable& object, EngineBlock& block) { object.Set(TextOf(block)); });
    ServeObject(wire::kGetObjectText, [](FormVariable& object, EngineBlock& block) {
        block.handle = HaveRoom(NewHandleFrom(UTF8ToMacRoman(object.Text())));
    });
    // The handle is the host's from the call on, whatever fails on the way to the object.
    ServeHandedOver(wire::kSetObjectText,
                    [](FormVariable& object, Handle text) { object.Set(MacRomanToUTF8(HandleText(text))); });
    ServeHandedOver(wire::kSetObjectPicture,
                    [](FormVariable& object, Handle picture) { object.Set(ReadPicture(picture)); });
    // The plug-in gets a plain copy of the block, whose handles still belong to `lent`. They hold
    // until the next such call for this dialog, which clears them first, or until the dialog is
    // gone.
    Serve(wire::kGetObjectVariable, [](Dialog& dialog, EngineBlock& block) {
        ClearBlock(dialog.lent.block);
        dialog.lent.block = ToBlock(dialog.variables[ObjectName(block)]);
        if (block.handle)
            *static_cast<wire::VariableBlock*>(block.handle) = dialog.lent.block;
    });
    // A `param2` of 0 takes the limit away; any other value makes `real` the limit. That keeps a
    // limit of 0 apart from no limit.
    ServeObject(wire::kSetObjectMinimum, [](FormVariable& object, EngineBlock& block) {
        object.minimum = block.param2 ? std::optional(block.real) : std::nullopt;
    });
    ServeObject(wire::kSetObjectMaximum, [](FormVariable& object, EngineBlock& block) {
        object.maximum = block.param2 ? std::optional(block.real) : std::nullopt;
    });
    ServeChange(wire::kSetObjectFormat,
                [](FormVariable& object, EngineBlock& block) { object.format = block.name.As<std::string>(); });
    ServeObject(wire::kNewObjectArea, SetAreaHandler);
}

void FormService::ServeStates()
{
    // The field of the block is passed as a member pointer of any type, because some switches
    // arrive in `flag1` and others in `param2`. Both are compared with 0.
    const auto serveSwitch = [this](wire::Selector selector, bool FormVariable::*which, auto field) {
        Serve(selector, [which, field](Dialog& dialog, EngineBlock& block) {
            dialog.variables.SetSwitch(ObjectName(block), which, block.*field != 0);
            if (dialog.form)
                dialog.form->Invalidate();
        });
    };
    serveSwitch(wire::kSetObjectEnabled, &FormVariable::enabled, &EngineBlock::flag1);
    serveSwitch(wire::kSetObjectEnterable, &FormVariable::enterable, &EngineBlock::flag1);
    // An object that shows or hides may change the room that the objects need.
    for (const auto selector : {wire::kSetVariableVisible, wire::kSetObjectVisible}) {
        Serve(selector, [](Dialog& dialog, EngineBlock& block) {
            dialog.variables.SetSwitch(ObjectName(block), &FormVariable::visible, block.param2 != 0);
            if (dialog.form)
                dialog.form->LayOut();
        });
    }
    serveSwitch(wire::kSetObjectThreeState, &FormVariable::threeState, &EngineBlock::param2);

    // Nothing is left to do but the invalidating, which ServeChange does after the empty
    // operation.
    for (const auto selector : {wire::kRedrawObject, wire::kUpdateObjectTitle})
        ServeChange(selector, [](FormVariable&, EngineBlock&) {});
    Serve(wire::kGetObjectRect, [](Dialog& dialog, EngineBlock& block) {
        // An object that is found gives its own bounds. Otherwise an empty name stands for the
        // whole window, and a name that no object has gives an empty rectangle.
        const Widget* widget = dialog.form ? dialog.form->Find(ObjectName(block)) : nullptr;
        const Rect whole = ObjectName(block).empty() ? GetWindowPortBounds(dialog.window) : Rect{};
        if (Rect* rect = wire::ToPointer<Rect>(block.param2))
            *rect = widget ? widget->GetBounds() : whole;
    });
}

void FormService::ServeArrays()
{
    for (const auto selector : {wire::kNewStringArray, wire::kNewTextArray})
        ServeChange(selector, [](FormVariable& array, EngineBlock&) { array.Fill({}); });
    ServeChange(wire::kLoadTextArray, [](FormVariable& array, EngineBlock& block) {
        // Only string lists can be loaded; any other type counts as not found.
        const Handle resource = block.param2 == kStringList ? GetResource(kStringList, int16_t(block.param3)) : nullptr;
        if (!resource && ResError() == memFullErr)
            throw std::bad_alloc();
        array.Fill(ReadStringList(resource));
        if (!resource)
            block.error = kNotFound;
    });
    ServeChange(wire::kSetArrayString, SetElement);
    ServeChange(wire::kDeleteArrayElements, DeleteElements);
    ServeObject(wire::kGetArrayString, [](FormVariable& array, EngineBlock& block) {
        block.name.Assign(UTF8ToMacRoman(array.Item(int32_t(block.param2))));
    });
    // Fills the handle that the plug-in passes in, where kGetObjectText makes a new one. It is
    // emptied first, so that nothing of an earlier text stays behind a shorter one.
    ServeObject(wire::kGetArrayText, [](FormVariable& array, EngineBlock& block) {
        const std::string text = UTF8ToMacRoman(array.Item(int32_t(block.param2)));
        if (!SetHandleSize(AsHandle(block.handle), 0)
            || !AppendToHandle(AsHandle(block.handle), text.data(), text.size()))
            block.error = kFailed;
    });
    ServeObject(wire::kGetArrayCount, [](FormVariable& array, EngineBlock& block) { block.param2 = array.Count(); });
    // `param2` carries the place to start at on the way in and the result on the way out.
    ServeObject(wire::kFindArrayString, [](FormVariable& array, EngineBlock& block) {
        block.param2 = array.Find(TextOf(block), int32_t(block.param2));
    });
}

// Trees of tables and fields

void FormService::ServeFieldTrees()
{
    const TableService& tables = fWorkbench.data.tables;
    ServeChange(wire::kNewFieldTree, std::bind_front(&FormService::FillFieldTree, this));
    // The fields and the items describe the same rows, so they are cleared together.
    ServeChange(wire::kDisposeFieldTree, [](FormVariable& tree, EngineBlock&) {
        tree.fields.clear();
        tree.Fill({});
    });
    ServeObject(wire::kCountFieldTreeItems,
                [](FormVariable& tree, EngineBlock& block) { block.param2 = tree.Count(); });
    // Rows count from 1: a field found at index 4 makes row 5 current. A field that the tree
    // doesn't list makes it 0, for no current row.
    ServeChange(wire::kSetFieldTreeCurrent, [&tables](FormVariable& tree, EngineBlock& block) {
        const auto found = std::ranges::find_if(tree.fields, [wanted = tables.TrueField(block)](FieldRef field) {
            return field.table == wanted.table && field.field == wanted.field;
        });
        tree.Set(found == tree.fields.end() ? 0 : int32_t(found - tree.fields.begin()) + 1);
    });
    ServeObject(wire::kGetFieldTreeCurrent, [&tables](FormVariable& tree, EngineBlock& block) {
        // A row outside the tree is treated as none, which gives an empty field reference. The row
        // number itself goes back in `handle`, as a number and not as an address.
        const int32_t item = tree.Long() >= 1 && size_t(tree.Long()) <= tree.fields.size() ? tree.Long() : 0;
        tables.PutField(block, item ? tree.fields[item - 1] : FieldRef{});
        block.handle = wire::ToPointer<void>(item);
    });
}

/// Every table, or one and those that its foreign keys lead to, in the order that the user knows. The workbench has
/// no hidden fields and no kinds to leave out, so the types and the options change nothing.
void FormService::FillFieldTree(FormVariable& tree, const EngineBlock& block) const
{
    const TableService& tables = fWorkbench.data.tables;
    const Structure& structure = fWorkbench.data.database.GetStructure();
    const FieldRef asked{block.table, 0};
    // Links and the structure go by true numbers, so a table given in the user's numbering is
    // converted first.
    const int16_t master = (block.param4 == wire::kVirtualNumbering ? tables.ToTrue(asked) : asked).table;

    std::vector<int16_t> listed;
    // The table asked for leads the list. If there is no such table the list stays empty, and the
    // test in the loop below then adds nothing, so the tree ends up empty too.
    if (structure.Table(master))
        listed.push_back(master);
    // Walks the tables by the user's numbers and converts each one, which is what puts the rows in
    // the user's order. The master is skipped here because it is already first.
    for (int16_t shown = 1; shown <= structure.CountTables(); ++shown) {
        const int16_t table = tables.ToTrue({shown, 0}).table;
        if (block.table == 0 || (!listed.empty() && table != master && !structure.LinksBetween(master, table).empty()))
            listed.push_back(table);
    }

    std::vector<std::string> items;
    tree.fields.clear();
    for (const int16_t table : listed) {
        const TableInfo& info = *structure.Table(table);
        const int16_t shown = tables.ToVirtual({table, 0}).table;
        // Field 0 is the table's own row, so a table T with fields A and B gives three rows: [T],
        // [T]A and [T]B. Each round adds one field reference and one item, which keeps row n at
        // index n - 1 in both lists; setting and getting the current row depend on that.
        for (int16_t field = 0; size_t(field) <= info.fields.size(); ++field) {
            const FieldRef own = tree.fields.emplace_back(tables.ToTrue({shown, field}));
            items.push_back(MacRomanToUTF8("[" + info.name + "]" + (field ? structure.Field(own)->name : "")));
        }
    }
    tree.Fill(std::move(items));
}

} // namespace workbench
