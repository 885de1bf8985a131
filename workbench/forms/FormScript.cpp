#include "workbench/forms/FormScript.h"

#include "platform/events/InputScript.h"
#include "platform/graphics/Ports.h"
#include "platform/intl/Encodings.h"
#include "workbench/forms/widgets/Widget.h"

#include <cstdio>
#include <memory>

namespace workbench {

using namespace platform;

namespace {

constexpr int kMostClicksOnABox = 2;

void Fail(const std::string& subject, const char* reason)
{
    const Form* form = Form::Front();
    std::fprintf(stderr, "%s: %s %s\n", form ? form->GetName().c_str() : "script", subject.c_str(), reason);
    ReportScriptRanOut();
}

void AddStep(std::function<void(Form&)> step)
{
    // Handing the step to the form allocates nothing, so that no step is lost to a want of memory on the way.
    InputScript().Do([step = std::make_shared<const std::function<void(Form&)>>(std::move(step))] {
        if (Form* form = Form::Front())
            form->Post(step);
        else
            Fail("no form", "is open");
    });
    // Actions in a row are played in one go, and a cycle takes only one.
    InputScript().Wait(1);
}

/// `use` answers false when the object can't be used in that way.
void AddUse(std::string name, std::function<bool(Widget&)> use)
{
    AddStep([name = std::move(name), use = std::move(use)](Form& form) {
        Widget* widget = form.Find(name);
        if (!widget)
            return Fail(name, "is no object of the form");
        if (!widget->IsShown())
            return Fail(name, "is hidden or on another page");
        if (!widget->Approach())
            return Fail(name, "is disabled");
        form.PretendClick({widget->GetBounds().top, widget->GetBounds().left});
        if (!use(*widget))
            Fail(name, "has no such item, or is not of that kind");
    });
}

void AddChoice(const std::string& name, std::function<int32_t(const FormVariable&)> pick, bool twice)
{
    AddUse(name, [name, pick = std::move(pick), twice](Widget& widget) {
        const FormVariable& array = (*Form::Front())[name];
        const int32_t item = pick(array);
        return item >= 1 && item <= array.Count() && widget.Choose(name, item, twice);
    });
}

} // namespace

FormScript& FormScript::Click(std::string name)
{
    AddUse(std::move(name), &Widget::Activate);
    return *this;
}

FormScript& FormScript::Check(std::string name, bool on)
{
    for (int click = 0; click < kMostClicksOnABox; ++click)
        AddUse(name, [on](Widget& box) { return box.GetVariable().Long() == int32_t(on) || box.Activate(); });
    return *this;
}

FormScript& FormScript::Choose(std::string name, int32_t item)
{
    AddChoice(
        name, [item](const FormVariable&) { return item; }, false);
    return *this;
}

FormScript& FormScript::Choose(std::string name, std::string text)
{
    AddChoice(
        name, [text](const FormVariable& array) { return array.Find(text); }, false);
    return *this;
}

FormScript& FormScript::DoubleClick(std::string name, int32_t item)
{
    Choose(name, item);
    AddChoice(
        name, [item](const FormVariable&) { return item; }, true);
    return *this;
}

FormScript& FormScript::DoubleClick(std::string name, std::string text)
{
    Choose(name, text);
    AddChoice(
        name, [text](const FormVariable& array) { return array.Find(text); }, true);
    return *this;
}

FormScript& FormScript::Type(std::string name, std::string_view text)
{
    AddUse(std::move(name), [](Widget& entry) { return entry.GetEditedText() && entry.Activate(); });
    if (text.empty())
        InputScript().Key(kBackspaceKey);
    else
        InputScript().Type(UTF8ToUTF16(text));
    return *this;
}

FormScript& FormScript::Enter(std::string name, std::string_view text)
{
    Type(std::move(name), text);
    AddStep(&Form::FinishInput);
    return *this;
}

FormScript& FormScript::ClickAt(std::string name, int32_t x, int32_t y)
{
    const auto point = [name = std::move(name), x, y] {
        const Form* form = Form::Front();
        const Widget* widget = form ? form->Find(name) : nullptr;
        if (!widget) {
            Fail(name, "is no object of the form");
            return Point{};
        }
        const Rect content = GetWindowContentBounds(form->GetWindow());
        return MakePoint(content.left + widget->GetBounds().left + x, content.top + widget->GetBounds().top + y);
    };
    InputScript().MoveTo(point).Press().Release();
    return *this;
}

FormScript& FormScript::Cancel()
{
    AddStep([](Form& form) { form.Close(Closing::kAsk); });
    return *this;
}

FormScript& FormScript::Do(std::function<void(Form&)> look)
{
    AddStep(std::move(look));
    return *this;
}

FormScript& FormScript::Snapshot(std::string path)
{
    return Do([path = std::move(path)](Form& form) {
        form.PaintNow();
        if (!SavePortAsPNG(GetWindowPort(form.GetWindow()), path))
            Fail(path, "can't be written");
    });
}

} // namespace workbench
