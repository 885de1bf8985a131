#include "workbench/forms/FormScript.h"

#include "platform/events/InputScript.h"
#include "platform/graphics/Ports.h"
#include "platform/intl/Encodings.h"
#include "workbench/forms/widgets/Widget.h"

#include <cstdio>
#include <deque>
#include <memory>

namespace workbench {

using namespace platform;

namespace {

constexpr int kMostClicksOnABox = 2;

/// An operation whose steps are still queued: the object that it names, if any, and whether it closes any form.
struct Pending {
    uint32_t mark;
    std::string name;
    bool closes;
    std::weak_ptr<const uint32_t> queued; ///< Gone when the script is cleared.
};

std::deque<Pending> gPending;
uint32_t gLastMark = 0;
/// The operation of which a step was played last.
uint32_t gReached = 0;
/// Of the operation being queued, for its first step to hold.
std::shared_ptr<const uint32_t> gQueuing;

/// The steps that one operation queues carry its mark, so that they can go together. An operation made of others
/// is one.
class Queuing {
public:
    explicit Queuing(std::string name, bool closes = false)
        : fOutermost(!gQueuingAlready)
    {
        if (!fOutermost)
            return;
        // An operation that memory can't hold leaves nothing behind: with the flag left set, every later one would
        // count as a part of it, and a form that fails could drop none of their steps.
        auto queued = std::make_shared<const uint32_t>(gLastMark + 1);
        gPending.push_back({gLastMark + 1, std::move(name), closes, queued});
        gQueuing = std::move(queued);
        gQueuingAlready = true;
        MarkScriptSteps(++gLastMark);
    }
    Queuing(const Queuing&) = delete;
    Queuing& operator=(const Queuing&) = delete;
    ~Queuing()
    {
        if (!fOutermost)
            return;
        MarkScriptSteps(0);
        gQueuing = nullptr;
        gQueuingAlready = false;
    }

private:
    static inline bool gQueuingAlready = false;
    bool fOutermost;
};

/// The step that plays first: the operation is under way, and no longer waits.
void Reach(uint32_t mark)
{
    gReached = mark;
    while (!gPending.empty() && gPending.front().mark <= mark)
        gPending.pop_front();
}

void Fail(const std::string& subject, const char* reason)
{
    const Form* form = Form::Front();
    std::fprintf(stderr, "%s: %s %s\n", form ? form->GetName().c_str() : "script", subject.c_str(), reason);
    ReportScriptRanOut();
}

/// A step for a form that never came, as when the command that was to open it failed first: what is left of its
/// operation goes, such as the keys of a text to type, so that nothing meant for the form reaches what is in front.
void FailWithoutForm()
{
    DropMarkedSteps(gReached);
    std::erase_if(gPending,
                  [](const Pending& pending) { return pending.mark <= gReached || pending.queued.expired(); });
    Fail("no form", "is open");
}

void AddStep(std::function<void(Form&)> step)
{
    // Handing the step to the form allocates nothing, so that no step is lost to a want of memory on the way.
    InputScript().Do([step = std::make_shared<const std::function<void(Form&)>>(std::move(step)),
                      operation = std::exchange(gQueuing, nullptr)] {
        if (operation)
            Reach(*operation);
        if (Form* form = Form::Front())
            form->Post(step);
        else
            FailWithoutForm();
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
    const Queuing queuing(name);
    AddUse(std::move(name), &Widget::Activate);
    return *this;
}

FormScript& FormScript::Check(std::string name, bool on)
{
    const Queuing queuing(name);
    for (int click = 0; click < kMostClicksOnABox; ++click)
        AddUse(name, [on](Widget& box) { return box.GetVariable().Long() == int32_t(on) || box.Activate(); });
    return *this;
}

FormScript& FormScript::Choose(std::string name, int32_t item)
{
    const Queuing queuing(name);
    AddChoice(
        name, [item](const FormVariable&) { return item; }, false);
    return *this;
}

FormScript& FormScript::Choose(std::string name, std::string text)
{
    const Queuing queuing(name);
    AddChoice(
        name, [text](const FormVariable& array) { return array.Find(text); }, false);
    return *this;
}

FormScript& FormScript::DoubleClick(std::string name, int32_t item)
{
    const Queuing queuing(name);
    Choose(name, item);
    AddChoice(
        name, [item](const FormVariable&) { return item; }, true);
    return *this;
}

FormScript& FormScript::DoubleClick(std::string name, std::string text)
{
    const Queuing queuing(name);
    Choose(name, text);
    AddChoice(
        name, [text](const FormVariable& array) { return array.Find(text); }, true);
    return *this;
}

FormScript& FormScript::Type(std::string name, std::string_view text)
{
    const Queuing queuing(name);
    AddUse(std::move(name), [](Widget& entry) { return entry.GetEditedText() && entry.Activate(); });
    if (text.empty())
        InputScript().Key(kBackspaceKey);
    else
        InputScript().Type(UTF8ToUTF16(text));
    return *this;
}

FormScript& FormScript::Enter(std::string name, std::string_view text)
{
    const Queuing queuing(name);
    Type(std::move(name), text);
    AddStep(&Form::FinishInput);
    return *this;
}

FormScript& FormScript::ClickAt(std::string name, int32_t x, int32_t y)
{
    const Queuing queuing(name);
    const auto point = [name = std::move(name), x, y, operation = std::exchange(gQueuing, nullptr)] {
        if (operation)
            Reach(*operation);
        const Form* form = Form::Front();
        if (!form) {
            FailWithoutForm();
            return Point{};
        }
        const Widget* widget = form->Find(name);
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
    const Queuing queuing("", true);
    AddStep([](Form& form) { form.Close(Closing::kAsk); });
    return *this;
}

FormScript& FormScript::Do(std::function<void(Form&)> look)
{
    const Queuing queuing("");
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

void FormScript::DropAnswerOf(const Form& form)
{
    // What is left of the operation under way goes too, such as the keys of a text being typed.
    uint32_t through = gReached;
    for (const Pending& pending : gPending) {
        if (pending.queued.expired())
            continue;
        const Widget* widget = pending.name.empty() ? nullptr : form.Find(pending.name);
        if (!pending.name.empty() && !widget)
            break;
        through = pending.mark;
        // The default button closes most forms that have no accepting one.
        const auto closes = [widget](FormNode::Flag flag) { return widget && widget->GetNode().Has(flag); };
        if (pending.closes || closes(FormNode::kAccepts) || closes(FormNode::kCancels) || closes(FormNode::kIsDefault))
            break;
    }
    DropMarkedSteps(through);
    std::erase_if(gPending,
                  [through](const Pending& pending) { return pending.mark <= through || pending.queued.expired(); });
}

} // namespace workbench
