#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

#include "alphabetical_names.h"
#include "box_note.h"
#include "build_paths.h"
#include "database.h"
#include "dialog_service.h"
#include "enter_in_boxes.h"
#include "file_bytes.h"
#include "file_management.h"
#include "held_key.h"
#include "line_edit_pastes.h"
#include "norm_factors.h"
#include "open_model_window.h"
#include "program_state.h"
#include "settings_dialog.h"
#include "settings_keys.h"
#include "settings_store.h"
#include "stored_norm_factors.h"
#include "unwritable_settings.h"
#include "update_verifier.h"
#include "user_c_locale.h"
#include "user_database_files.h"
#include "user_double_click.h"
#include "white_menus.h"

namespace kestran {
namespace {

class SettingsWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        state.decimal_separator = QStringLiteral(".");
        state.files_db_path = folder.filePath(QStringLiteral("KESTRAN_Files.mdb"));
        store.tell_failures_through(&dialogs);
        read_settings(state, store);
    }
    SettingsDialog::Services services() {
        UpdateCheckSource updates;
        updates.database_version = [] { return QStringLiteral("25/03/2012"); };
        updates.fetch = [](const QUrl& url) {
            update::FetchResult r;
            r.answered = true;
            r.status = 200;
            r.body = url.path().contains(QLatin1String("db_version")) ? "26/03/2012" : "9.0.0";
            return r;
        };
        updates.server = QUrl(QStringLiteral("https://updates.example"));
        return {state, store, dialogs, updates, folder.path(), verifier, [this](int item) {
                    handed_off.push_back(item);
                }};
    }
    // The dialog shown on its "Default values" tab as the active window, for keys to go where
    // the focus is; whether it became active.
    static bool active_on_default_values(SettingsDialog& dialog) {
        dialog.select_tab(SettingsDialog::DefaultValues);
        dialog.show();
        dialog.activateWindow();
        return QTest::qWaitForWindowActive(&dialog);
    }
    static QString graphics() { return build_paths::program_dir() + QStringLiteral("/graphics"); }
    template <typename T>
    T* child(QWidget& parent, const char* name) {
        T* widget = parent.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    QTemporaryDir folder;
    ProgramState state;
    SettingsStore store;
    ScriptedDialogService dialogs;
    update::UpdateVerifier verifier{QByteArray()};
    std::vector<int> handed_off;
};

TEST_F(SettingsWindowTest, TheDialogShowsTheSettingsAndKeepsOpenOnABadGwp) {
    SettingsDialog dialog(services());
    EXPECT_EQ(child<QTabWidget>(dialog, "TabStrip1")->count(), 5);
    EXPECT_TRUE(child<QCheckBox>(dialog, "Check2")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(dialog, "Check9")->isEnabled());
    EXPECT_EQ(child<QLineEdit>(dialog, "Text3")->text(), "298");
    auto* factors = child<QTableWidget>(dialog, "MSFlexGrid2");
    EXPECT_EQ(factors->rowCount(), 2);

    factors->setCurrentCell(0, 0);
    child<QPushButton>(dialog, "Command6")->click();
    EXPECT_EQ(factors->rowCount(), 1);
    EXPECT_EQ(child<QLineEdit>(dialog, "Text2")->text(), "25");

    dialog.show();
    child<QLineEdit>(dialog, "Text2")->setText(QStringLiteral("40000"));
    dialogs.answer_msgbox(msgbox::OK);
    child<QPushButton>(dialog, "Command1")->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(store.GetSetting(QStringLiteral("KESTRAN_DB1"), QStringLiteral("Settings"),
                               QStringLiteral("NumberNormFactors")),
              "2");
    child<QLineEdit>(dialog, "Text2")->setText(QStringLiteral("28"));
    child<QPushButton>(dialog, "Command1")->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(state.ch4_gwp, 28);
    EXPECT_EQ(store.GetSetting(QStringLiteral("KESTRAN_DB1"), QStringLiteral("Settings"),
                               QStringLiteral("NumberNormFactors")),
              "1");
}

// A GWP box takes by paste (Ctrl+V, its context menu) or drop only what its keys take: "-5" for
// methane is not taken, in words saying why, and the setting stays; "30" is. A "-5" the box holds
// all the same (a value stored earlier) is refused in words at OK and nothing is saved.
TEST_F(SettingsWindowTest, AGwpBoxTakesByPasteOrDropOnlyWhatItsKeysTake) {
    SettingsDialog dialog(services());
    dialog.show();
    auto* box = child<QLineEdit>(dialog, "Text2");
    for (const test::LineEditPaste& path : test::line_edit_pastes()) {
        SCOPED_TRACE(path.name);
        for (const auto& [refused, why] :
             {std::pair{"-5", "figures here are zero or more and take no sign"},
              std::pair{"12abc",
                        "figures here are typed in digits with at most one decimal "
                        "mark \".\""},
              std::pair{"1e3", "figures here are typed in full, without an exponent"},
              std::pair{"1 000",
                        "figures here are typed in digits with at most one decimal "
                        "mark \".\""}}) {
            box->setText(QStringLiteral("25"));
            const std::size_t asked = dialogs.asked().size();
            dialogs.answer_msgbox(msgbox::OK);
            path.paste(*box, QString::fromLatin1(refused));
            QCoreApplication::processEvents();
            EXPECT_EQ(box->text(), path.empties_first ? QString() : QStringLiteral("25"));
            ASSERT_EQ(dialogs.asked().size(), asked + 1);
            EXPECT_EQ(dialogs.asked().back().prompt,
                      QStringLiteral("The global warming potential of Methane (CH4) must be a "
                                     "number from 1 to 32767, which is rounded to the nearest "
                                     "whole number, not \"%1\": %2. The box keeps the value it "
                                     "had before.")
                          .arg(QLatin1String(refused), QLatin1String(why)));
        }
        box->setText(QStringLiteral("25"));
        path.paste(*box, QStringLiteral("30"));
        EXPECT_EQ(box->text(), QStringLiteral("30"));
    }
    child<QPushButton>(dialog, "Command1")->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(state.ch4_gwp, 30);

    SettingsDialog again(services());
    again.show();
    child<QLineEdit>(again, "Text2")->setText(QStringLiteral("-5"));
    dialogs.answer_msgbox(msgbox::OK);
    child<QPushButton>(again, "Command1")->click();
    EXPECT_TRUE(again.isVisible());
    ASSERT_FALSE(dialogs.asked().empty());
    EXPECT_EQ(dialogs.asked().back().prompt,
              QStringLiteral("The global warming potential of Methane (CH4) must be a number from "
                             "1 to 32767, which is rounded to the nearest whole number, not "
                             "\"-5\". Nothing was saved."));
    EXPECT_EQ(state.ch4_gwp, 30);
}

// A pasted "1,000" is taken as the "1000" its keys would type; a misplaced group separator is
// refused in words. Apply rounds a half to the even whole number and the box shows what is kept.
TEST_F(SettingsWindowTest, AGwpBoxReadsGroupingAndShowsTheWholeNumberKept) {
    SettingsDialog dialog(services());
    dialog.show();
    auto* box = child<QLineEdit>(dialog, "Text2");
    for (const test::LineEditPaste& path : test::line_edit_pastes()) {
        SCOPED_TRACE(path.name);
        box->setText(QStringLiteral("25"));
        path.paste(*box, QStringLiteral("1,000"));
        EXPECT_EQ(box->text(), QStringLiteral("1000"));
        box->setText(QStringLiteral("25"));
        const std::size_t asked = dialogs.asked().size();
        dialogs.answer_msgbox(msgbox::OK);
        path.paste(*box, QStringLiteral("2,5"));
        QCoreApplication::processEvents();
        EXPECT_EQ(box->text(), path.empties_first ? QString() : QStringLiteral("25"));
        ASSERT_EQ(dialogs.asked().size(), asked + 1);
        EXPECT_EQ(dialogs.asked().back().prompt,
                  QStringLiteral("The global warming potential of Methane (CH4) must be a "
                                 "number from 1 to 32767, which is rounded to the nearest whole "
                                 "number, not \"2,5\": this computer's decimal "
                                 "mark is \".\", and \",\" may only part the whole digits into "
                                 "groups of three. The box keeps the value it had before."));
    }
    for (const auto& [typed, kept] : {std::pair{"27.9", 28}, std::pair{"24.5", 24}}) {
        box->clear();
        QTest::keyClicks(box, QString::fromLatin1(typed));
        EXPECT_EQ(box->text(), QString::fromLatin1(typed));
        child<QPushButton>(dialog, "Command3")->click();
        EXPECT_EQ(state.ch4_gwp, kept);
        EXPECT_EQ(box->text(), QString::number(kept));
    }
    box->clear();
    dialogs.answer_msgbox(msgbox::OK);
    child<QPushButton>(dialog, "Command3")->click();
    ASSERT_FALSE(dialogs.asked().empty());
    EXPECT_EQ(dialogs.asked().back().prompt,
              QStringLiteral("The global warming potential of Methane (CH4) must be a number from "
                             "1 to 32767, which is rounded to the nearest whole number, not "
                             "\"\". Nothing was saved."));
    EXPECT_EQ(state.ch4_gwp, 24);
}

// On a "," machine a methane GWP typed "27.9" loses its "." and reads 279, ten times the figure
// meant: the box says at once, where the key was typed, that "." is not this machine's mark;
// typed "27,9" it is taken and rounded to 28. No window opens for a key.
TEST_F(SettingsWindowTest, AGwpBoxSaysAKeyItDoesNotTakeWhereItWasTyped) {
    state.decimal_separator = QStringLiteral(",");
    SettingsDialog dialog(services());
    dialog.select_tab(SettingsDialog::DefaultValues);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* box = child<QLineEdit>(dialog, "Text2");
    box->clear();
    box->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(box, QStringLiteral("27."));
    EXPECT_EQ(test::box_note(*box),
              QStringLiteral("\".\" is not taken: this computer's decimal mark is \",\"."));
    EXPECT_EQ(box->text(), QStringLiteral("27"));
    QTest::keyClicks(box, QStringLiteral(",9"));
    EXPECT_EQ(box->text(), QStringLiteral("27,9"));
    EXPECT_TRUE(dialogs.asked().empty());
    child<QPushButton>(dialog, "Command3")->click();
    EXPECT_EQ(state.ch4_gwp, 28);
}

// Tabbed to, OK takes Enter, the main key's or the keypad's, as its click: the setting changed
// is kept and the dialog closes.
TEST_F(SettingsWindowTest, EnterOnOkWithTheFocusKeepsTheSettingsAndCloses) {
    for (const test::EnterKey& enter : test::kEnterKeys) {
        SCOPED_TRACE(enter.name);
        state.show_splash = 1;
        SettingsDialog dialog(services());
        dialog.select_tab(SettingsDialog::OtherSettings);
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        ASSERT_TRUE(test::tab_to(dialog, "Check2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        ASSERT_FALSE(child<QCheckBox>(dialog, "Check2")->isChecked());
        ASSERT_TRUE(test::tab_to(dialog, "Command1"));
        QTest::keyClick(QApplication::focusWidget(), enter.key, enter.modifiers);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(state.show_splash, 0);
        EXPECT_TRUE(dialogs.asked().empty());
    }
}

// The settings give Enter no work in the warming-potential boxes: it is not OK, so the dialog
// stays open with the figures typed and stores nothing until OK or Apply. On a button with the
// focus, on any tab, Enter presses that button.
TEST_F(SettingsWindowTest, EnterInAGwpBoxNeitherAppliesNorClosesAndPressesAFocusedButton) {
    SettingsDialog dialog(services());
    dialog.select_tab(SettingsDialog::DefaultValues);
    dialog.show();
    test::expect_enter_does_nothing(dialog, {"Text2", "Text3"});
    EXPECT_EQ(child<QLineEdit>(dialog, "Text2")->text(), QStringLiteral("2512"));
    EXPECT_EQ(child<QLineEdit>(dialog, "Text3")->text(), QStringLiteral("29812"));
    EXPECT_EQ(state.ch4_gwp, 25);
    EXPECT_EQ(state.n2o_gwp, 298);
    EXPECT_TRUE(store
                    .GetSetting(QStringLiteral("KESTRAN_DB1"), QStringLiteral("Settings"),
                                QStringLiteral("gwp_ch4"))
                    .isEmpty());
    EXPECT_TRUE(dialogs.asked().empty());
    for (const auto tab : {SettingsDialog::OtherSettings, SettingsDialog::OtherImpacts,
                           SettingsDialog::Advanced, SettingsDialog::DefaultValues,
                           SettingsDialog::Updates}) {
        SCOPED_TRACE(static_cast<int>(tab));
        dialog.select_tab(tab);
        test::expect_focused_buttons_take_enter(dialog);
    }
}

// A factor's value cell takes a paste or drop as a GWP box does: "1,000" as "1000", a
// misplaced group separator refused in the same words; its keys swallow that separator and say so
// at the cell, without a window to close.
TEST_F(SettingsWindowTest, AFactorValueCellReadsGroupingAsTheGwpBoxesDo) {
    SettingsDialog dialog(services());
    dialog.select_tab(SettingsDialog::DefaultValues);
    dialog.show();
    auto* factors = child<QTableWidget>(dialog, "MSFlexGrid2");
    const auto open_editor = [&] {
        factors->setCurrentCell(0, 1);
        QTest::keyClick(factors, Qt::Key_Return);
        auto* editor = factors->findChild<QLineEdit*>(QStringLiteral("Text1"));
        return editor && editor->isVisible() ? editor : nullptr;
    };
    for (const test::LineEditPaste& path : test::line_edit_pastes()) {
        SCOPED_TRACE(path.name);
        QLineEdit* editor = open_editor();
        ASSERT_NE(editor, nullptr);
        path.paste(*editor, QStringLiteral("1,000"));
        EXPECT_EQ(editor->text(), QStringLiteral("1000"));
        editor->setText(QStringLiteral("7"));
        const std::size_t asked = dialogs.asked().size();
        dialogs.answer_msgbox(msgbox::OK);
        path.paste(*editor, QStringLiteral("2,5"));
        QCoreApplication::processEvents();
        EXPECT_EQ(editor->text(), path.empties_first ? QString() : QStringLiteral("7"));
        ASSERT_EQ(dialogs.asked().size(), asked + 1);
        EXPECT_EQ(dialogs.asked().back().prompt,
                  QStringLiteral("The value (tCO2e) of normalisation factor \"Total greenhouse "
                                 "gas emissions from agriculture in EU27 (2007)\" must be a number, "
                                 "not \"2,5\": this computer's decimal mark is \".\", and \",\" "
                                 "may only part the whole digits into groups of three. The cell "
                                 "keeps the value it had before."));
        factors->setCurrentCell(1, 0);
    }
    QLineEdit* editor = open_editor();
    ASSERT_NE(editor, nullptr);
    editor->clear();
    const std::size_t asked = dialogs.asked().size();
    QTest::keyClicks(editor, QStringLiteral("1,5"));
    EXPECT_EQ(test::box_note(*editor),
              QStringLiteral("\",\" is not taken: this computer's decimal mark is \".\"."));
    QTest::keyClicks(editor, QStringLiteral("x.25"));
    QCoreApplication::processEvents();
    EXPECT_EQ(editor->text(), QStringLiteral("15.25"));
    EXPECT_EQ(dialogs.asked().size(), asked);
    factors->setCurrentCell(1, 0);
    EXPECT_EQ(dialog.form().factors.grid().TextMatrix(1, NormFactorGrid::Value),
              QStringLiteral("15.25"));
}

// OK after a tick, a warming potential and the factors were changed, onto a settings file that
// cannot be written: the message names the file and the system's reason and the dialog stays
// open; the settings keep their values, and the dialog opened again shows what the file holds.
TEST_F(SettingsWindowTest, OkOntoSettingsThatCannotBeWrittenSaysSoAndKeepsWhatIsStored) {
    const auto shown = [this](SettingsDialog& dialog) {
        QStringList out{child<QCheckBox>(dialog, "Check11")->isChecked() ? "ticked" : "clear",
                        child<QLineEdit>(dialog, "Text2")->text(),
                        child<QLineEdit>(dialog, "Text3")->text()};
        auto* factors = child<QTableWidget>(dialog, "MSFlexGrid2");
        for (int r = 0; r < factors->rowCount(); ++r)
            out << factors->item(r, 0)->text() + " = " + factors->item(r, 1)->text();
        return out;
    };
    for (const auto& c : test::UnwritableSettings::kCases) {
        SCOPED_TRACE(c.what);
        test::UnwritableSettings folder(c.way);
        ASSERT_TRUE(folder.ready()) << folder.why_not().toStdString();
        read_settings(state, store);
        const QString file = settings_file(settings::kMainApp);
        folder.block(file);
        const QByteArray bytes = test::read_all(file);

        SettingsDialog dialog(services());
        dialog.select_tab(SettingsDialog::DefaultValues);
        dialog.show();
        const QStringList before = shown(dialog);
        child<QCheckBox>(dialog, "Check11")->click();
        child<QLineEdit>(dialog, "Text2")->setText(QStringLiteral("30"));
        child<QPushButton>(dialog, "Command5")->click();
        ASSERT_NE(shown(dialog), before);
        const std::size_t asked = dialogs.asked().size();
        dialogs.answer_msgbox(msgbox::OK);
        child<QPushButton>(dialog, "Command1")->click();
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_EQ(dialogs.asked().size(), asked + 1);
        EXPECT_EQ(dialogs.asked().back().prompt,
                  QStringLiteral("The settings file \"%1\" cannot be written: %2. Nothing was "
                                 "saved: the settings keep the values they had.")
                      .arg(file, QLatin1String(c.reason)));
        EXPECT_EQ(state.ch4_gwp, 25);
        EXPECT_EQ(state.no_mitigation, 0);
        child<QPushButton>(dialog, "Command2")->click();

        SettingsDialog again(services());
        EXPECT_EQ(shown(again), before);
        EXPECT_EQ(test::read_all(file), bytes);
    }
}

TEST_F(SettingsWindowTest, OnlyADownloadCellHandsOver) {
    SettingsDialog dialog(services());
    dialog.select_tab(SettingsDialog::Updates);
    auto* grid = child<QTableWidget>(dialog, "MSFlexGrid1");
    emit grid->cellClicked(0, 4);
    EXPECT_TRUE(handed_off.empty());
    EXPECT_EQ(dialog.check_for_updates(), UpdateCheckEnd::Checked);
    EXPECT_EQ(grid->item(1, 3)->text(), "9.0.0");
    emit grid->cellClicked(0, 3);
    EXPECT_TRUE(handed_off.empty());
    emit grid->cellClicked(1, 4);
    emit grid->cellClicked(0, 4);
    EXPECT_EQ(handed_off, (std::vector<int>{2, 1}));
}

// The dialog's checks are the user's, even while the welcome page's silent check waits (its flag
// set): the tab's button and the one run as the dialog opens say that the server cannot be
// reached.
TEST_F(SettingsWindowTest, ACheckTheUserAsksForTellsItsOutcomeDuringTheSilentOne) {
    state.silent_update_check = 1;
    SettingsDialog::Services unreachable = services();
    unreachable.updates.fetch = [](const QUrl&) { return update::FetchResult(); };
    SettingsDialog dialog(unreachable);
    dialog.select_tab(SettingsDialog::Updates);
    dialogs.answer_msgbox(msgbox::OK);
    EXPECT_EQ(dialog.check_for_updates(), UpdateCheckEnd::CannotConnect);
    dialogs.answer_msgbox(msgbox::OK);
    child<QPushButton>(dialog, "Command9")->click();
    const QString cannot_connect = QStringLiteral(
        "Cannot connect to the update server. Please check that your internet connection is "
        "active.");
    ASSERT_EQ(dialogs.asked().size(), 2u);
    EXPECT_EQ(dialogs.asked()[0].prompt, cannot_connect);
    EXPECT_EQ(dialogs.asked()[1].prompt, cannot_connect);
}

// "Add" by the keyboard, then the new factor's title typed: the text goes into the new row's
// editor, not to the button, whose Space would add an empty row for each space typed.
TEST_F(SettingsWindowTest, AddPutsWhatIsTypedNextIntoTheNewRow) {
    SettingsDialog dialog(services());
    ASSERT_TRUE(active_on_default_values(dialog));
    auto* factors = child<QTableWidget>(dialog, "MSFlexGrid2");
    factors->setCurrentCell(0, 0);
    auto* add = child<QPushButton>(dialog, "Command5");
    add->setFocus();
    QTest::keyClick(add, Qt::Key_Space);
    ASSERT_EQ(factors->rowCount(), 3);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Dairy herd"));
    EXPECT_EQ(factors->rowCount(), 3);
    EXPECT_EQ(factors->currentRow(), 2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(factors->isAncestorOf(editor));
    EXPECT_EQ(editor->text(), QStringLiteral("Dairy herd"));
}

// The factor grid's keys, case by case on the two standard factors, with either decimal mark
// under a user's locale of that mark ("#" stands for the mark, "~" for the other one): Enter or
// a double-click opens the edit box on the cell's text; Enter in the box closes it and moves to
// the next row, but on the last; on the value column a digit or the mark typed on the grid opens
// the box with it, and every other key changes nothing there and is said at the cell; on the
// title column every character opens it. Tab in the box gives the grid the focus, and Tab on the
// grid leaves it.
TEST_F(SettingsWindowTest, TheFactorGridTakesEachKeyAsItsColumnGivesIt) {
    const int title = NormFactorGrid::Title;
    const int value = NormFactorGrid::Value;
    const QString digits_only = QStringLiteral(
        "\"%1\" is not taken: figures here are typed in digits with at most one decimal mark "
        "\"#\".");
    const QString space = digits_only.arg(QLatin1Char(' '));
    const QString letter = digits_only.arg(QLatin1Char('x'));
    const QString other_mark =
        QStringLiteral("\"~\" is not taken: this computer's decimal mark is \"#\".");
    const char* const shut = nullptr;
    struct Case {
        const char* what;
        int row;
        int col;
        const char* keys;  // typed in turn; "{enter}" (and "{keypad}"'s), "{tab}", "{space}",
                           // "{back}" (Backspace), "{dclick}"
        const char* box;   // the box's text, "=" the cell's as it was; null: the box is shut
        int row_after;
        const char* cell;   // the cell's text after the keys, "=" as it was
        const char* focus;  // "box", "grid" or "out" of the grid
        QString note;       // the words said at the cell or the box
    };
    const Case cases[] = {
        {"a double-click on a title", 0, title, "{dclick}", "=", 0, "=", "box", {}},
        {"a double-click on a value", 1, value, "{dclick}", "=", 1, "=", "box", {}},
        {"Enter on a title", 1, title, "{enter}", "=", 1, "=", "box", {}},
        {"Enter on a value", 0, value, "{enter}", "=", 0, "=", "box", {}},
        {"Enter in the box, first row", 0, value, "{enter}{enter}", shut, 1, "=", "grid", {}},
        {"Enter in the box, last row", 1, value, "{enter}{enter}", shut, 1, "=", "grid", {}},
        {"the keypad's Enter, twice", 0, title, "{keypad}{keypad}", shut, 1, "=", "grid", {}},
        {"a figure and Enter, first row", 0, value, "7#5{enter}", shut, 1, "7#5", "grid", {}},
        {"a title and Enter, last row", 1, title, "Herd{enter}", shut, 1, "Herd", "grid", {}},
        {"Space on a value", 0, value, "{space}", shut, 0, "=", "grid", space},
        {"Space on a title", 0, title, "{space}", " ", 0, " ", "box", {}},
        {"a letter on a value", 0, value, "x", shut, 0, "=", "grid", letter},
        {"a letter on a title", 0, title, "q", "q", 0, "q", "box", {}},
        {"a digit on a value", 1, value, "7", "7", 1, "7", "box", {}},
        {"the decimal mark on a value", 0, value, "#", "#", 0, "#", "box", {}},
        {"the other mark on a value", 0, value, "~", shut, 0, "=", "grid", other_mark},
        {"Backspace on a value", 0, value, "{back}", shut, 0, "=", "grid", {}},
        {"Backspace on a title", 0, title, "{back}", shut, 0, "=", "grid", {}},
        {"keys in the box on a value", 0, value, "{enter}x1#2#{space}", "4622000001#2", 0,
         "4622000001#2", "box", space},
        {"keys in the box on a title", 0, title, "q#~{space}-", "q#~ -", 0, "q#~ -", "box", {}},
        {"Tab on the grid", 0, value, "{tab}", shut, 0, "=", "out", {}},
        {"Tab in the box", 0, title, "w{tab}", shut, 0, "w", "grid", {}},
        {"Tab in the box, then on the grid", 1, value, "3{tab}{tab}", shut, 1, "3", "out", {}},
    };
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        const test::UserCLocale user(locale);
        const bool comma = QLatin1String(locale) != QLatin1String("C");
        const QString mark = comma ? QStringLiteral(",") : QStringLiteral(".");
        const QString other = comma ? QStringLiteral(".") : QStringLiteral(",");
        const auto marked = [&](QString text) {
            return text.replace(QLatin1Char('#'), QLatin1Char('\x01'))
                .replace(QLatin1Char('~'), other)
                .replace(QLatin1Char('\x01'), mark);
        };
        state.decimal_separator = mark;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << locale << ": " << c.what);
            SettingsDialog dialog(services());
            ASSERT_TRUE(active_on_default_values(dialog));
            auto* grid = child<QTableWidget>(dialog, "MSFlexGrid2");
            auto* box = grid->findChild<QLineEdit*>(QStringLiteral("Text1"));
            ASSERT_NE(box, nullptr);
            grid->setCurrentCell(c.row, c.col);
            grid->setFocus(Qt::TabFocusReason);
            const QString before = grid->item(c.row, c.col)->text();
            const QString keys = marked(QString::fromLatin1(c.keys));
            for (qsizetype at = 0; at < keys.size();) {
                QWidget* focus = QApplication::focusWidget();
                ASSERT_NE(focus, nullptr);
                const qsizetype end = keys.indexOf(QLatin1Char('}'), at);
                if (keys.at(at) != QLatin1Char('{')) {
                    QTest::keyClicks(focus, keys.mid(at, 1));
                    ++at;
                    continue;
                }
                const QString name = keys.mid(at + 1, end - at - 1);
                at = end + 1;
                if (name == QLatin1String("dclick"))
                    test::user_double_click(*grid, grid->model()->index(c.row, c.col));
                else
                    QTest::keyClick(focus, name == QLatin1String("enter")    ? Qt::Key_Return
                                           : name == QLatin1String("keypad") ? Qt::Key_Enter
                                           : name == QLatin1String("tab")    ? Qt::Key_Tab
                                           : name == QLatin1String("space")  ? Qt::Key_Space
                                                                             : Qt::Key_Backspace);
            }
            const auto as_expected = [&](const char* text) {
                return QLatin1String(text) == QLatin1String("=") ? before
                                                                 : marked(QString::fromUtf8(text));
            };
            EXPECT_EQ(box->isVisible(), c.box != nullptr);
            if (c.box) {
                EXPECT_EQ(box->text(), as_expected(c.box));
                EXPECT_EQ(box->cursorPosition(), box->text().size());
                EXPECT_EQ(box->geometry(), grid->visualRect(grid->currentIndex()));
            }
            EXPECT_EQ(grid->currentRow(), c.row_after);
            EXPECT_EQ(grid->currentColumn(), c.col);
            EXPECT_EQ(grid->item(c.row, c.col)->text(), as_expected(c.cell));
            EXPECT_EQ(dialog.form().factors.grid().TextMatrix(c.row + 1, c.col),
                      as_expected(c.cell));
            QWidget* focus = QApplication::focusWidget();
            const QString focus_is = focus == box                          ? "box"
                                     : focus == grid                       ? "grid"
                                     : focus && !grid->isAncestorOf(focus) ? "out"
                                                                           : "none";
            EXPECT_EQ(focus_is, QString::fromLatin1(c.focus));
            EXPECT_EQ(test::box_note(*grid), marked(c.note));
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_TRUE(dialogs.asked().empty());
        }
    }
}

// Tab leaves the factor grid, so that the keyboard reaches OK on the factors' tab, and OK
// stores what was typed.
TEST_F(SettingsWindowTest, TabFromTheFactorGridReachesOk) {
    SettingsDialog dialog(services());
    ASSERT_TRUE(active_on_default_values(dialog));
    auto* grid = child<QTableWidget>(dialog, "MSFlexGrid2");
    grid->setCurrentCell(1, NormFactorGrid::Title);
    grid->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(grid, QStringLiteral("D"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("airy herd"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QStringList passed;
    for (int i = 0; i < 8 && QApplication::focusWidget()->objectName() != "Command1"; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        passed << QApplication::focusWidget()->objectName();
    }
    ASSERT_EQ(QApplication::focusWidget()->objectName(), "Command1")
        << passed.join(", ").toStdString();
    EXPECT_FALSE(passed.contains("MSFlexGrid2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(store.GetSetting(settings::kMainApp, settings::kNormFactors,
                               QStringLiteral("TextNormFactor2")),
              QStringLiteral("Dairy herd"));
}

// Each key held, as X sends it, on the factors' "Delete", which asks nothing: one factor goes,
// the one chosen, though the grid then chooses the next; what OK stores loses that one alone.
TEST_F(SettingsWindowTest, AKeyHeldOnTheFactorsDeleteRemovesOneFactor) {
    ASSERT_EQ(test::store_norm_factors(store, 8), std::nullopt);
    SettingsDialog dialog(services());
    ASSERT_TRUE(active_on_default_values(dialog));
    auto* grid = child<QTableWidget>(dialog, "MSFlexGrid2");
    QStringList left;
    for (int i = 1; i <= 8; ++i) left << QStringLiteral("Factor %1").arg(i);
    for (const test::ButtonKey& k : test::kButtonKeys) {
        SCOPED_TRACE(k.name);
        grid->setCurrentCell(1, NormFactorGrid::Title);
        left.removeAt(1);
        test::Hold hold;
        hold.modifiers = k.modifiers;
        const test::HeldKey held =
            test::hold_key(*child<QPushButton>(dialog, "Command6"), k.key, hold);
        EXPECT_EQ(held.questions, QStringList());
        QStringList shown;
        for (int row = 0; row < grid->rowCount(); ++row)
            shown << grid->item(row, NormFactorGrid::Title)->text();
        EXPECT_EQ(shown, left);
    }
    child<QPushButton>(dialog, "Command1")->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(store.GetSetting(settings::kMainApp, settings::kSettings,
                               QStringLiteral("NumberNormFactors")),
              QStringLiteral("5"));
    EXPECT_EQ(store.GetSetting(settings::kMainApp, settings::kNormFactors,
                               QStringLiteral("TextNormFactor2")),
              QStringLiteral("Factor 5"));
}

// With as many factors as the program reads, "Add" adds none and says why; the list stays and so
// does what OK stores.
TEST_F(SettingsWindowTest, AddAtTheFactorsTheProgramReadsAddsNoneAndSaysWhy) {
    ASSERT_EQ(test::store_norm_factors(store, 100), std::nullopt);
    SettingsDialog dialog(services());
    dialog.select_tab(SettingsDialog::DefaultValues);
    dialog.show();
    auto* grid = child<QTableWidget>(dialog, "MSFlexGrid2");
    ASSERT_EQ(grid->rowCount(), 100);
    grid->setCurrentCell(4, NormFactorGrid::Title);
    dialogs.answer_msgbox(msgbox::OK);
    child<QPushButton>(dialog, "Command5")->click();
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].prompt,
              "The list holds 100 normalisation factors, the most the program reads, so no "
              "factor was added. Delete one to add another.");
    EXPECT_EQ(grid->rowCount(), 100);
    EXPECT_EQ(grid->currentRow(), 4);
    EXPECT_FALSE(grid->findChild<QLineEdit*>(QStringLiteral("Text1"))->isVisible());
    child<QPushButton>(dialog, "Command1")->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(store.GetSetting(settings::kMainApp, settings::kSettings,
                               QStringLiteral("NumberNormFactors")),
              QStringLiteral("100"));
}

// Settings from an earlier version with 120 factors, of which the dialog shows the 100 the program
// reads: OK and Apply, with a factor's title edited or without an edit, store the count as 100,
// so that the start no longer names it, and leave the keys of factors 101 to 120 in the file.
TEST_F(SettingsWindowTest, OkAndApplyStoreTheCountOfFactorsShownOfAnEarlierLongerList) {
    for (const char* button : {"Command1", "Command3"})
        for (const bool edited : {false, true}) {
            SCOPED_TRACE(std::string(button) + (edited ? ", edited" : ""));
            ASSERT_EQ(test::store_norm_factors(store, 120), std::nullopt);
            ASSERT_FALSE(norm_factor_count_not_as_stored_text(store).isEmpty());
            SettingsDialog dialog(services());
            ASSERT_TRUE(active_on_default_values(dialog));
            auto* grid = child<QTableWidget>(dialog, "MSFlexGrid2");
            ASSERT_EQ(grid->rowCount(), 100);
            if (edited) {
                grid->setCurrentCell(0, NormFactorGrid::Title);
                QTest::keyClick(grid, Qt::Key_Return);
                auto* editor = grid->findChild<QLineEdit*>(QStringLiteral("Text1"));
                ASSERT_TRUE(editor && editor->isVisible());
                editor->clear();
                QTest::keyClicks(editor, QStringLiteral("Edited"));
                QTest::keyClick(editor, Qt::Key_Return);
            }
            child<QPushButton>(dialog, button)->click();
            const auto stored = [this](const QString& section, const QString& key) {
                return store.GetSetting(settings::kMainApp, section, key, QStringLiteral("absent"));
            };
            EXPECT_EQ(stored(settings::kSettings, QStringLiteral("NumberNormFactors")), "100");
            EXPECT_EQ(stored(settings::kNormFactors, QStringLiteral("TextNormFactor1")),
                      edited ? "Edited" : "Factor 1");
            EXPECT_EQ(stored(settings::kNormFactors, QStringLiteral("TextNormFactor120")),
                      "Factor 120");
            EXPECT_EQ(norm_factor_count_not_as_stored_text(store), QString());
        }
}

TEST_F(SettingsWindowTest, TheAssessmentListDisablesRunWithoutRows) {
    AssessmentList list(state, store, dialogs, {});
    OpenModelWindow window(list, false, graphics());
    auto* rows = child<QTableWidget>(window, "ListView1");
    EXPECT_EQ(rows->rowCount(), 0);
    EXPECT_TRUE(rows->isColumnHidden(AssessmentRow::DateSort));
    EXPECT_FALSE(list.run_enabled());
}

// The list's "show at start" box shows what the settings file holds: a tick the file does not
// take is told once and undone.
TEST_F(SettingsWindowTest, TheAssessmentListsStartBoxShowsWhatTheFileHolds) {
    test::BlockedMainSettings blocked(store, dialogs,
                                      {{settings::kSettings, "ShowOpenFiles", "0"}});
    ASSERT_TRUE(blocked.ready());
    state.show_open_files = 0;
    AssessmentList list(state, store, dialogs, {});
    OpenModelWindow window(list, false, graphics());
    auto* box = window.findChild<QCheckBox*>();
    ASSERT_NE(box, nullptr);
    dialogs.answer_msgbox(msgbox::OK);
    box->click();
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(state.show_open_files, 0);
    EXPECT_EQ(blocked.prompts(), std::vector<QString>{test::BlockedMainSettings::told()});
}

// The six columns share the list's own width: as the window first shows, when its list has
// only then been laid out, and after every resize.
TEST_F(SettingsWindowTest, TheAssessmentListsColumnsShareItsWidth) {
    AssessmentList list(state, store, dialogs, {});
    OpenModelWindow window(list, false, graphics());
    window.setWindowState(Qt::WindowNoState);
    window.resize(760, 500);
    auto* rows = child<QTableWidget>(window, "ListView1");
    const auto check = [&](const char* when) {
        QApplication::processEvents();
        const int expected = static_cast<int>((rows->viewport()->width() - 10) / 6.6);
        for (int c = 0; c < AssessmentRow::DateSort; ++c)
            EXPECT_EQ(rows->columnWidth(c), expected) << when << ", column " << c;
    };
    window.show();
    check("shown");
    window.resize(700, 460);
    check("resized");
}

// The pictures of the menus, the toolbar and the rows, the menus on white, and a status bar of
// two panels whose first shows the location of the row clicked.
TEST_F(SettingsWindowTest, TheAssessmentListShowsItsPicturesAndTwoStatusPanels) {
    const QString farm = folder.filePath(QStringLiteral("North farm.kmd"));
    create_farm_save_db(farm);
    remember_recent_file(state, QStringLiteral("North farm"), QString(), farm);
    AssessmentList list(state, store, dialogs, {});
    OpenModelWindow window(list, false, graphics());
    window.show();

    const auto picture = [](const QIcon& icon) {
        return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    const QList<QAction*> bar = window.findChild<QMenuBar*>()->actions();
    ASSERT_EQ(bar.size(), 3);
    for (const ListMenuPicture& entry : list_menu_pictures()) {
        const QAction* item = bar[entry.menu]->menu()->actions().at(entry.item);
        SCOPED_TRACE(item->text().toStdString());
        EXPECT_FALSE(item->isSeparator());
        ASSERT_FALSE(item->icon().isNull());
        EXPECT_EQ(picture(item->icon()),
                  QImage(graphics() + QStringLiteral("/list%1.png").arg(entry.picture))
                      .convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    // File > Close carries no picture.
    EXPECT_EQ(bar[0]->menu()->actions().at(5)->text(), "Close");
    EXPECT_TRUE(bar[0]->menu()->actions().at(5)->icon().isNull());
    QMenu white;
    colour_menus_white({&white});
    for (const QAction* menu : bar)
        EXPECT_EQ(menu->menu()->styleSheet(), white.styleSheet()) << menu->text().toStdString();

    for (const QAction* tool : child<QToolBar>(window, "Toolbar1")->actions())
        EXPECT_EQ(tool->isSeparator(), tool->icon().isNull()) << tool->text().toStdString();

    auto* rows = child<QTableWidget>(window, "ListView1");
    ASSERT_EQ(rows->rowCount(), 1);
    EXPECT_FALSE(rows->item(0, 0)->icon().isNull());

    auto* status = child<QStatusBar>(window, "StatusBar1");
    const QList<QLabel*> panels =
        status->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(panels.size(), 2);
    // The refresh selected the row; the user clicks it.
    EXPECT_TRUE(child<QLabel>(window, "Panel1")->text().isEmpty());
    emit rows->cellClicked(0, 1);
    EXPECT_EQ(child<QLabel>(window, "Panel1")->text(), farm);
    // The first panel takes four fifths of the bar.
    QApplication::processEvents();
    const double share = child<QLabel>(window, "Panel1")->width() /
                         static_cast<double>(child<QLabel>(window, "Panel1")->width() +
                                             child<QLabel>(window, "Panel2")->width());
    EXPECT_NEAR(share, 0.8, 0.05);
}

// A click on the "Assessment" or the "Farm" heading sorts the rows by that column, the first click
// from the last name down, the next from the first up: in the one alphabetical order, whatever
// the locale.
// In the assessment list Enter in the search box searches; in the list it opens nothing and
// searches nothing (a double-click or "Open" opens). On a button with the focus it presses it.
TEST_F(SettingsWindowTest, EnterInTheAssessmentListSearchesOnlyFromItsSearchBox) {
    for (const QString name : {QStringLiteral("Alpha"), QStringLiteral("Beta")}) {
        const QString file = folder.filePath(name + QStringLiteral(".kmd"));
        create_farm_save_db(file);
        remember_recent_file(state, name, name, file);
    }
    AssessmentList list(state, store, dialogs, {});
    OpenModelWindow window(list, false, graphics());
    window.show();
    QAction* find = nullptr;
    for (QToolBar* bar : window.findChildren<QToolBar*>())
        for (QAction* action : bar->actions())
            if (action->text() == QStringLiteral("Find")) find = action;
    ASSERT_NE(find, nullptr);
    find->trigger();
    auto* rows = child<QTableWidget>(window, "ListView1");
    ASSERT_EQ(rows->rowCount(), 2);
    auto* box = child<QLineEdit>(window, "Text2");
    ASSERT_TRUE(box->isVisible());
    QTest::keyClicks(box, QStringLiteral("bet"));
    rows->selectRow(0);
    test::expect_enter_does_nothing(window, {"ListView1"});
    EXPECT_EQ(rows->rowCount(), 2);
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(rows->rowCount(), 1);
    EXPECT_EQ(rows->item(0, AssessmentRow::Name)->text(), QStringLiteral("Beta"));
    EXPECT_EQ(box->text(), QStringLiteral("bet"));
    EXPECT_TRUE(window.isVisible());
    test::expect_focused_buttons_take_enter(window);
}

// The assessment list's window over three listed farms, Alpha, Beta and Gamma, in that order.
class AssessmentListWindowTest : public SettingsWindowTest {
  protected:
    void SetUp() override {
        SettingsWindowTest::SetUp();
        for (const QString& name :
             {QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")}) {
            const QString file = folder.filePath(name + QStringLiteral(".kmd"));
            create_farm_save_db(file);
            remember_recent_file(state, name, name, file);
        }
        window = std::make_unique<OpenModelWindow>(list, false, graphics());
        rows = child<QTableWidget>(*window, "ListView1");
        window->show();
        ASSERT_EQ(rows->rowCount(), 3);
    }
    QAction* menu_item(int menu, const char* text) {
        for (QAction* item : window->findChild<QMenuBar*>()->actions().at(menu)->menu()->actions())
            if (item->text() == QLatin1String(text)) return item;
        ADD_FAILURE() << text;
        return nullptr;
    }
    QAction* tool(const char* text) {
        for (QAction* item : child<QToolBar>(*window, "Toolbar1")->actions())
            if (item->text() == QLatin1String(text)) return item;
        ADD_FAILURE() << text;
        return nullptr;
    }
    QPoint centre_of(int row) const {
        return rows->visualRect(rows->model()->index(row, AssessmentRow::Name)).center();
    }
    // A click on the row with `keys` held, which are then let go.
    void click_row(int row, Qt::KeyboardModifiers keys = {}) {
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, keys, centre_of(row));
        if (keys & Qt::ControlModifier) QTest::keyRelease(rows, Qt::Key_Control);
    }
    // The names of the rows the list shows selected, in the list's order, and of its current row.
    QStringList shown_selection() const {
        QStringList names;
        for (int r = 0; r < rows->rowCount(); ++r)
            if (rows->selectionModel()->isRowSelected(r))
                names << rows->item(r, AssessmentRow::Name)->text();
        return names;
    }
    QString current_name() const {
        return rows->currentRow() < 0 ? QString()
                                      : rows->item(rows->currentRow(), AssessmentRow::Name)->text();
    }
    int stored_rows() {
        Database db = Database::open(state.files_db_path);
        return db.OpenRecordset(Select(QStringLiteral("Files"))).RecordCount();
    }

    std::vector<QString> folders;
    AssessmentList list{
        state, store, dialogs,
        AssessmentListHooks{{}, {}, [this](const QString& f) { folders.push_back(f); }}};
    std::unique_ptr<OpenModelWindow> window;
    QTableWidget* rows = nullptr;
};

// Two rows chosen by a click and a Ctrl+click stay selected, the one clicked last the current
// one, through every command that changes no selection: a question answered No, a refusal, a
// cancelled dialog, the folder opened, the search row shown and hidden, a sort (which moves the
// rows) and the right button, which only pops up the Edit menu.
TEST_F(AssessmentListWindowTest, ACommandThatChangesNoSelectionKeepsIt) {
    const QString gamma = folder.filePath(QStringLiteral("Gamma.kmd"));
    const QString cannot_proceed = QStringLiteral("Cannot proceed");
    QString popped_up;
    const struct {
        const char* name;
        std::function<void()> command;
        QString asked;  // the title of the message it shows; empty: none
    } cases[] = {
        {"toolbar Remove, No",
         [&] {
             dialogs.answer_msgbox(msgbox::No);
             tool("Remove")->trigger();
         },
         QStringLiteral("Remove")},
        {"Edit > Remove, No",
         [&] {
             dialogs.answer_msgbox(msgbox::No);
             menu_item(1, "Remove")->trigger();
         },
         QStringLiteral("Remove")},
        {"File > Save As...",
         [&] {
             dialogs.answer_msgbox(msgbox::OK);
             menu_item(0, "Save As...")->trigger();
         },
         cannot_proceed},
        {"Edit > Save As...",
         [&] {
             dialogs.answer_msgbox(msgbox::OK);
             menu_item(1, "Save As...")->trigger();
         },
         cannot_proceed},
        {"File > Open, cancelled",
         [&] {
             dialogs.answer_file(QString());
             menu_item(0, "Open")->trigger();
         },
         QString()},
        {"toolbar Open, cancelled",
         [&] {
             dialogs.answer_file(QString());
             tool("Open")->trigger();
         },
         QString()},
        {"Edit > Open folder where this file is located",
         [&] {
             menu_item(1, "Open folder where this file is located")->trigger();
             EXPECT_EQ(folders, std::vector<QString>{folder.path() + QLatin1Char('/')});
         },
         QString()},
        {"Find, twice",
         [&] {
             tool("Find")->trigger();
             tool("Find")->trigger();
         },
         QString()},
        {"View > Search Toolbar, twice",
         [&] {
             menu_item(2, "Search Toolbar")->trigger();
             menu_item(2, "Search Toolbar")->trigger();
         },
         QString()},
        {"a click on the Farm heading",
         [&] {
             QHeaderView* header = rows->horizontalHeader();
             QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                               QPoint(header->sectionViewportPosition(AssessmentRow::Farm) + 5,
                                      header->height() / 2));
             ASSERT_EQ(rows->item(0, AssessmentRow::Name)->text(), QStringLiteral("Gamma"));
         },
         QString()},
        {"the right button on a row not selected, the Edit menu closed",
         [&] {
             const int beta = rows->findItems(QStringLiteral("Beta"), Qt::MatchExactly)[0]->row();
             QTimer::singleShot(0, [&] {
                 if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                     popped_up = menu->actions().at(0)->text();
                     menu->close();
                 }
             });
             // As the desktop delivers it: the press, then the request for a menu.
             QTest::mousePress(rows->viewport(), Qt::RightButton, {}, centre_of(beta));
             QContextMenuEvent request(QContextMenuEvent::Mouse, centre_of(beta),
                                       rows->viewport()->mapToGlobal(centre_of(beta)));
             QApplication::sendEvent(rows->viewport(), &request);
             QTest::mouseRelease(rows->viewport(), Qt::RightButton, {}, centre_of(beta));
             EXPECT_EQ(popped_up, QStringLiteral("Run"));
         },
         QString()},
    };
    click_row(0);
    click_row(2, Qt::ControlModifier);
    ASSERT_EQ(shown_selection(), (QStringList{"Alpha", "Gamma"}));
    ASSERT_EQ(current_name(), QStringLiteral("Gamma"));
    ASSERT_EQ(child<QLabel>(*window, "Panel1")->text(), gamma);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t asked = dialogs.asked().size();
        c.command();
        if (c.asked.isEmpty())
            EXPECT_TRUE(dialogs.asked().size() == asked ||
                        dialogs.asked().back().kind != QStringLiteral("MsgBox"));
        else
            EXPECT_EQ(dialogs.asked().back().title, c.asked);
        QStringList expected{"Alpha", "Gamma"};
        if (rows->item(0, AssessmentRow::Name)->text() == QStringLiteral("Gamma"))
            expected = QStringList{"Gamma", "Alpha"};
        EXPECT_EQ(shown_selection(), expected);
        EXPECT_EQ(current_name(), QStringLiteral("Gamma"));
        EXPECT_TRUE(menu_item(1, "Run")->isEnabled());
        EXPECT_EQ(child<QLabel>(*window, "Panel1")->text(), gamma);
        EXPECT_EQ(rows->rowCount(), 3);
    }
    EXPECT_EQ(stored_rows(), 3);
}

// Select All selects every row and gives the list the focus, chosen from the Edit menu as by its
// keys; Remove then asks once about them all and takes every one off the list, the files staying.
TEST_F(AssessmentListWindowTest, SelectAllAndRemoveTakeEveryListedAssessmentOff) {
    const struct {
        const char* name;
        std::function<void()> select_all, remove;
    } ways[] = {
        {"from the Edit menu", [&] { menu_item(1, "Select All")->trigger(); },
         [&] { menu_item(1, "Remove")->trigger(); }},
        {"by Ctrl+A and Del",
         [&] {
             window->activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
             QTest::keyClick(rows, Qt::Key_A, Qt::ControlModifier);
         },
         [&] { QTest::keyClick(rows, Qt::Key_Delete); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        for (const QString& name :
             {QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")})
            remember_recent_file(state, name, name, folder.filePath(name + QStringLiteral(".kmd")));
        menu_item(2, "Refresh")->trigger();
        ASSERT_EQ(rows->rowCount(), 3);
        click_row(1);
        way.select_all();
        EXPECT_EQ(shown_selection(), (QStringList{"Alpha", "Beta", "Gamma"}));
        EXPECT_EQ(window->focusWidget(), rows);
        EXPECT_TRUE(menu_item(1, "Edit data")->isEnabled());
        const std::size_t asked = dialogs.asked().size();
        dialogs.answer_msgbox(msgbox::Yes);
        way.remove();
        ASSERT_EQ(dialogs.asked().size(), asked + 1);
        EXPECT_EQ(dialogs.asked().back().prompt,
                  QStringLiteral("Are you sure you to remove these Assessments?"));
        EXPECT_EQ(rows->rowCount(), 0);
        EXPECT_EQ(stored_rows(), 0);
        EXPECT_FALSE(menu_item(1, "Run")->isEnabled());
        for (const char* name : {"Alpha", "Beta", "Gamma"})
            EXPECT_TRUE(QFile::exists(folder.filePath(QLatin1String(name) + ".kmd")));
    }
}

TEST_F(SettingsWindowTest, TheAssessmentListSortsItsNamesAlphabetically) {
    for (const QString& name : test::alphabetical_names_as_stored()) {
        const QString file = folder.filePath(name + QStringLiteral(".kmd"));
        create_farm_save_db(file);
        remember_recent_file(state, name, name, file);
    }
    test::expect_alphabetical_lists([&] {
        test::ShownLists shown;
        for (const int column : {AssessmentRow::Name, AssessmentRow::Farm}) {
            AssessmentList list(state, store, dialogs, {});
            OpenModelWindow window(list, false, graphics());
            window.show();
            auto* rows = child<QTableWidget>(window, "ListView1");
            QHeaderView* header = rows->horizontalHeader();
            const auto click_heading = [&] {
                QTest::mouseClick(
                    header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
                QStringList names;
                for (int r = 0; r < rows->rowCount(); ++r) names << rows->item(r, column)->text();
                return names;
            };
            QStringList descending = click_heading();
            std::reverse(descending.begin(), descending.end());
            const bool farm = column == AssessmentRow::Farm;
            shown.emplace_back(farm ? "Farm, descending" : "Assessment, descending", descending);
            shown.emplace_back(farm ? "Farm, ascending" : "Assessment, ascending", click_heading());
        }
        return shown;
    });
}

}  // namespace
}  // namespace kestran
