/*
 * Tests the logic behind the About box and the message dialog against a real settings store. It
 * checks what each dialog writes into the shared program state and when it writes the main app's
 * settings file. SetUp deletes that file, so every key starts unwritten, and `stored` reads a key
 * back. The last test refuses writes to two keys. It shows that a refused choice brings one
 * message and leaves the program holding the file's value.
 */
#include <gtest/gtest.h>

#include <QSettings>

#include "about_box_model.h"
#include "message_dialog_model.h"
#include "settings_keys.h"
#include "unwritable_settings.h"

namespace kestran {
namespace {

class DialogLogic : public testing::Test {
  protected:
    // The user-scope INI file is removed before each test, so keys an earlier test wrote read as
    // "absent" and the results do not depend on test order.
    void SetUp() override {
        QFile::remove(
            QSettings(QSettings::IniFormat, QSettings::UserScope, "KESTRAN", settings::kMainApp)
                .fileName());
    }
    // "absent" is the default, which tells a key that was never written from one written as "0".
    QString stored(const QString& key) {
        return settings_.GetSetting(settings::kMainApp, settings::kSettings, key, "absent");
    }
    SettingsStore settings_;
    ProgramState state_;
};

TEST_F(DialogLogic, AboutBoxVersionText) {
    EXPECT_EQ(about_version_text(1, 1, 5), "Beta Version: 1.1.5");
    EXPECT_EQ(about_version_text(2, 10, 0), "Beta Version: 2.10.0");
    EXPECT_TRUE(about_version_text().startsWith("Beta Version: "));
}

TEST_F(DialogLogic, AboutBoxStoresItsChoiceOnlyOnOk) {
    state_.show_splash = 0;
    AboutBoxModel box(state_, settings_);
    EXPECT_FALSE(box.show_at_start());
    box.set_show_at_start(true);
    // The choice reaches the program state at once, but only ok() writes it to the file.
    EXPECT_EQ(state_.show_splash, 1);
    EXPECT_EQ(stored("ShowSplash"), "absent");  // closed with the close box
    box.ok();
    EXPECT_EQ(stored("ShowSplash"), "1");
    box.set_show_at_start(false);
    box.ok();
    EXPECT_EQ(stored("ShowSplash"), "0");
}

TEST_F(DialogLogic, MessageDialogAnswersAndItsCheckBox) {
    // The result is the button pressed, or 0 when the dialog is closed without one; the tick is
    // kept and stored whatever the button. For example, {nullopt, true, 0, "1"} means no press and
    // close(true), giving result 0 and a stored "1".
    const struct {
        std::optional<int> button;  // none: closed without a button
        bool ticked;
        int result;
        const char* stored;
    } cases[] = {
        {6, true, 6, "1"},
        {7, false, 7, "0"},
        {2, false, 2, "0"},
        {std::nullopt, true, 0, "1"},
    };
    for (const auto& c : cases) {
        // Setting 99 first shows that building the dialog resets mymsg_result to 0.
        state_.mymsg_result = 99;
        MessageDialogModel dialog(state_, settings_);
        EXPECT_EQ(state_.mymsg_result, 0);
        dialog.miti_calc_options();
        EXPECT_EQ(dialog.caption(), "Mitigation calculation options");
        EXPECT_EQ(dialog.message(), "Do you want to change the mitigation calculation options?");
        EXPECT_TRUE(dialog.yes_visible() && dialog.no_visible());
        EXPECT_FALSE(dialog.cancel_visible());
        if (c.button) dialog.press(*c.button);
        dialog.close(c.ticked);
        EXPECT_EQ(dialog.result(), c.result);
        EXPECT_EQ(state_.do_not_show_miticalc_options, c.ticked ? 1 : 0);
        EXPECT_EQ(stored("Do_Not_Show_Miticalc_Options_Flag"), c.stored);
    }
}

// Without miti_calc_options() the pressed button still reaches mymsg_result, but the tick is
// neither kept in the state nor stored.
TEST_F(DialogLogic, AnUnconfiguredMessageDialogStoresNothing) {
    MessageDialogModel dialog(state_, settings_);
    dialog.press(6);
    dialog.close(true);
    EXPECT_EQ(state_.mymsg_result, 6);
    EXPECT_EQ(state_.do_not_show_miticalc_options, 0);
    EXPECT_EQ(stored("Do_Not_Show_Miticalc_Options_Flag"), "absent");
}

// A choice the settings file does not take is told once, and the program keeps the file's value,
// which the Settings dialog then shows.
TEST_F(DialogLogic, ChoicesTheSettingsFileDoesNotTakeAreToldAndNotKept) {
    ScriptedDialogService dialogs;
    // Writes to these two keys are refused, and the file keeps "1" and "0" for them; one OK is
    // queued for each refusal message.
    test::BlockedMainSettings blocked(
        settings_, dialogs,
        {{settings::kSettings, "ShowSplash", "1"},
         {settings::kSettings, "Do_Not_Show_Miticalc_Options_Flag", "0"}});
    ASSERT_TRUE(blocked.ready());
    dialogs.answer_msgbox(msgbox::OK);
    dialogs.answer_msgbox(msgbox::OK);

    state_.show_splash = 1;
    AboutBoxModel box(state_, settings_);
    box.set_show_at_start(false);
    box.ok();
    // set_show_at_start(false) would have made this 0; the refused write leaves the file's 1 in
    // the state.
    EXPECT_EQ(state_.show_splash, 1);
    EXPECT_EQ(stored("ShowSplash"), "1");

    MessageDialogModel dialog(state_, settings_);
    dialog.miti_calc_options();
    dialog.press(6);
    dialog.close(true);
    EXPECT_EQ(state_.do_not_show_miticalc_options, 0);
    // Each refused key is told once with the same text, two prompts in all.
    EXPECT_EQ(blocked.prompts(), std::vector<QString>(2, test::BlockedMainSettings::told()));
}

}  // namespace
}  // namespace kestran
