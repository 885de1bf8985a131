/*
 * Checks the order in which an alert finds its answer: the script first, then the handler, and
 * none without either.
 */
#include "platform/dialogs/DialogScript.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(DialogsTest, ScriptedAnswersComeBeforeThePerson)
{
    struct Person : DialogHandler {
        std::optional<std::u16string> RunAlert(const Alert&) override { return u"typed"; }
        FileDialogReply RunFileDialog(const FileDialog&) override { return {}; }
        std::optional<RGBColor> PickColor(std::u16string_view, RGBColor) override { return {}; }
    } person;
    const Alert note{AlertKind::kNote, u"Saved."}, request{AlertKind::kRequest, u"Size?"};
    ResetDialogScript();
    EXPECT_EQ(RunAlert(request), std::nullopt);

    SetDialogHandler(&person);
    ScriptAlertAnswer(u"12");
    // The note leaves the scripted "12" for the request that follows.
    RunAlert(note);
    EXPECT_EQ(RunAlert(request), u"12");
    EXPECT_EQ(RunAlert(request), u"typed");
    SetDialogHandler(nullptr);

    const std::vector<Alert> shown = TakeShownAlerts();
    // The alert that got no answer counts too, so the note is second of four.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[1].message, u"Saved.");
}

} // namespace
