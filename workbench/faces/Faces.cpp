/*
 * Connects the host's questions and the platform's dialogs to the workbench's own forms. While a
 * Faces lives it stands as both the host's responder and the dialog handler, and its callbacks
 * serve printing. Most requests make a face for that one call, or go through ShowMessage, where no
 * value means that the user declined. File and print job dialogs are both given the same fFolder.
 */
#include "workbench/faces/Faces.h"

#include "platform/intl/Encodings.h"
#include "platform/menus/Menus.h"
#include "platform/printing/PrintDialogs.h"
#include "platform/printing/PrintSession.h"
#include "workbench/Workbench.h"
#include "workbench/faces/ColorFace.h"
#include "workbench/faces/FileFace.h"
#include "workbench/faces/Messages.h"
#include "workbench/faces/PrintFaces.h"

namespace workbench {

using namespace platform;

namespace {

/// The menus of the tables' fields take the ids after it.
constexpr MenuID kTablesMenuID = 24000;

} // namespace

Faces::Faces(Workbench& workbench)
    : fWorkbench(workbench)
    , fFormerResponder(workbench.host.SetResponder(this))
    , fFormerHandler(SetDialogHandler(this))
    , fPrintProgress(std::make_unique<PrintProgress>(workbench))
{
    // These callbacks capture this object, so the destructor has to remove them.
    InstallPrintDialogs([this](PageFormat& format) { return PaperFace(fWorkbench).Ask(format); },
                        [this](PrintSettings& settings) { return JobFace(fWorkbench, fFolder).Ask(settings); });
    InstallPrintProgress([this](const std::string& job, uint32_t pages, bool ended) {
        return fPrintProgress->Heard(job, pages, ended);
    });
}

// Undoes the constructor's steps in reverse. The print hooks are emptied, whereas the dialog
// handler and the responder go back to the former ones, which must still be alive.
Faces::~Faces()
{
    InstallPrintProgress(nullptr);
    InstallPrintDialogs(nullptr, nullptr);
    SetDialogHandler(fFormerHandler);
    fWorkbench.host.SetResponder(fFormerResponder);
}

// The host's questions

void Faces::Alert(const std::string& text)
{
    ShowMessage(fWorkbench, AlertKind::kNote, {text, "", "", ""});
}

bool Faces::Confirm(const std::string& text)
{
    // Only whether there is an answer counts, not its text.
    return ShowMessage(fWorkbench, AlertKind::kConfirm, {text, "", "", ""}).has_value();
}

std::optional<std::string> Faces::Request(const Question& question)
{
    return ShowMessage(fWorkbench, AlertKind::kRequest, question);
}

/// A menu of tables, each with a sub-menu of its fields; of one table, just the fields.
std::optional<size_t> Faces::ChooseField(const std::vector<FieldChoice>& choices, int32_t x, int32_t y)
{
    if (choices.empty())
        return std::nullopt;
    // Both vectors are indexed by menu id less kTablesMenuID. Entry 0 is the menu of tables, and
    // its 0 in firstChoices just keeps the two in step.
    std::vector<MenuRef> menus{NewMenu(kTablesMenuID, "")};
    std::vector<size_t> firstChoices{0};
    for (size_t index = 0; index < choices.size(); ++index) {
        // Only neighbours are compared, so the choices of a table must stand together, or it
        // appears twice.
        if (index == 0 || choices[index].table != choices[index - 1].table) {
            // Taken before the menu is added, so that the size is the new menu's index.
            const auto id = MenuID(kTablesMenuID + menus.size());
            InsertMenu(menus.emplace_back(NewMenu(id, "")), kInHierarchicalList);
            firstChoices.push_back(index);
            AppendMenu(menus.front(), choices[index].tableName);
            SetMenuItemSubMenu(menus.front(), CountMenuItems(menus.front()), id);
        }
        AppendMenu(menus.back(), choices[index].fieldName);
    }
    const bool oneTable = CountMenuItems(menus.front()) == 1;
    // The vertical coordinate comes first here, unlike in this method's own parameters.
    const MenuChoice choice = PopUpMenuSelect(oneTable ? menus.back() : menus.front(), y, x, 0);
    // The menus can go now, as the choice holds only numbers.
    std::ranges::for_each(menus, DisposeMenu);
    if (choice.item == 0)
        return std::nullopt;
    // Items count from 1. With three fields in the first table and two in the second, firstChoices
    // is 0, 0, 3; the second field of the second table comes as menu 24002, item 2, and gives 3 +
    // 2 - 1 = 4.
    return firstChoices[choice.menuID - kTablesMenuID] + choice.item - 1;
}

void Faces::EditQuery(int16_t)
{
    Alert("The workbench has no query editor. A script can select a table’s records.");
}

void Faces::EditSort(int16_t)
{
    Alert("The workbench has no sort editor. A script can put a table’s records in order.");
}

std::optional<std::string> Faces::EditFormula(int16_t, const std::string& formula)
{
    // The present formula is the proposed text, and cancelling gives no value.
    return Request({"Expression:", formula, "", ""});
}

std::optional<std::string> Faces::EditReport(int16_t, const std::string&)
{
    Alert("The workbench has no quick-report editor. A script can put a report into the sheet with ReportOne or "
          "ReportMany.");
    // The same answer as for a cancelled question, so there is no new report to take over.
    return std::nullopt;
}

// The platform's

std::optional<std::u16string> Faces::RunAlert(const platform::Alert& alert)
{
    // The order has to follow Question's fields: message, proposed text, accept title, cancel
    // title.
    const Question question{UTF16ToUTF8(alert.message), UTF16ToUTF8(alert.proposedText), UTF16ToUTF8(alert.acceptTitle),
                            UTF16ToUTF8(alert.cancelTitle)};
    const std::optional<std::string> answer = ShowMessage(fWorkbench, alert.kind, question);
    return answer ? std::optional(UTF8ToUTF16(*answer)) : std::nullopt;
}

FileDialogReply Faces::RunFileDialog(const FileDialog& dialog)
{
    return FileFace(fWorkbench, dialog, fFolder).Ask();
}

std::optional<RGBColor> Faces::PickColor(std::u16string_view prompt, RGBColor current)
{
    // The converted prompt is a temporary that lasts until Ask returns, so the view of it stays
    // valid for the whole run.
    return ColorFace(fWorkbench).Ask(UTF16ToUTF8(prompt), current);
}

} // namespace workbench
