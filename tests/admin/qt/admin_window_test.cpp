#include "admin_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

#include "build_paths.h"
#include "core_test_db.h"
#include "event_waits.h"
#include "guarded_application.h"
#include "program_windows.h"
#include "qt_print.h"

namespace {
// Qt WebEngine refuses to run as root with its sandbox.
const bool kSandboxOff = qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}  // namespace

namespace kestran {
namespace {

class AdminWindowTest : public testing::Test {
  protected:
    test::TempCoreDatabase core;
    ProgramState state = test::state_on(core);
    ScriptedDialogService dialogs;
    SettingsStore settings;
    QString program = kestran::build_paths::program_dir();
};

// Each form button opens its registered form; the buttons of forms nobody registered are
// disabled.
TEST_F(AdminWindowTest, ButtonsOpenTheirForms) {
    const std::vector<std::pair<const char*, AdminForm>> buttons = {
        {"Command7", AdminForm::CompMan},  {"Command2", AdminForm::CompStructure},
        {"Command13", AdminForm::EntMap},  {"Command3", AdminForm::Typology},
        {"Command6", AdminForm::Units},    {"Command1", AdminForm::Refs},
        {"Command4", AdminForm::ModClass}, {"Command19", AdminForm::DataItems},
        {"Command10", AdminForm::Data3},   {"Command18", AdminForm::Calcs1},
        {"Command20", AdminForm::Case1},   {"Command14", AdminForm::ProfWiz1},
    };
    FormOpener forms;
    QStringList opened;
    for (const auto& [name, form] : buttons)
        if (form != AdminForm::Typology)
            forms.register_form(form,
                                [&opened, name = QString::fromUtf8(name)] { opened << name; });
    AdminWindow window(state, dialogs, settings, program, &forms, 0);
    window.show();
    QStringList expected;
    for (const auto& [name, form] : buttons) {
        auto* button = window.findChild<QPushButton*>(QString::fromUtf8(name));
        ASSERT_TRUE(button) << name;
        EXPECT_EQ(button->isEnabled(), form != AdminForm::Typology) << name;
        button->click();
        if (form != AdminForm::Typology) expected << QString::fromUtf8(name);
    }
    EXPECT_EQ(opened, expected);
    EXPECT_FALSE(window.findChild<QPushButton*>("Command14")->isVisible());
    EXPECT_FALSE(window.findChild<QWidget*>("Frame1")->isVisible());
    EXPECT_TRUE(window.findChild<QPushButton*>("Command24")->isVisible());
}

// The hidden lookup test is driven through its button; the checks follow the model.
TEST_F(AdminWindowTest, HiddenLookupTestAndChecks) {
    FormOpener forms;
    AdminWindow window(state, dialogs, settings, program, &forms, 0);
    window.findChild<QPushButton*>("Command12")->click();
    EXPECT_EQ(window.logic().MSFlexGrid2.TextMatrix(4, 0), QStringLiteral("8"));
    window.findChild<QCheckBox*>("Check2")->setChecked(true);
    EXPECT_TRUE(window.logic().Check2);
}

// The picture keeps to the top right corner of the client area as the window is resized.
TEST_F(AdminWindowTest, PictureStaysTopRight) {
    FormOpener forms;
    AdminWindow window(state, dialogs, settings, program, &forms, 0);
    window.show();
    for (int width : {900, 1200}) {
        window.resize(width, 700);
        QApplication::processEvents();
        auto* image = window.findChild<QLabel*>("Image2");
        EXPECT_EQ(image->x(), width - 125 - 16);
        EXPECT_EQ(image->y(), 8);
    }
}

// "Pre-processing All" under the program's own application object, with a fault of the program
// inside step 3 (its closing message fails): the application tells the fault, the pointer is
// normal again over every window, and a further click runs the three steps to their end.
TEST_F(AdminWindowTest, AFaultInPreProcessingAllLeavesThePointerNormal) {
    static ScriptedDialogService told;
    auto* app = dynamic_cast<GuardedApplication*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    app->guard_with(told);
    const QString reminder =
        QStringLiteral("Don't forget to copy from new database folder to dbases folder.");
    struct FailingOnce : ScriptedDialogService {
        QString fail_on;
        int MsgBox(const QString& prompt, int style, const QString& title) override {
            answer_msgbox(msgbox::OK);
            const int answer = ScriptedDialogService::MsgBox(prompt, style, title);
            if (prompt == fail_on) {
                fail_on.clear();
                throw std::logic_error("the message box could not be shown");
            }
            return answer;
        }
    } console_dialogs;
    console_dialogs.fail_on = reminder;
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("new database")));
    state.ch4_gwp = 25;
    state.n2o_gwp = 298;
    FormOpener forms;
    AdminWindow window(state, console_dialogs, settings, folder.path(), &forms, 0);
    window.show();
    auto* pre_processing_all = window.findChild<QPushButton*>("Command24");
    const auto reminders = [&] {
        return std::count_if(console_dialogs.asked().begin(), console_dialogs.asked().end(),
                             [&](const auto& a) { return a.prompt == reminder; });
    };

    told.answer_msgbox(msgbox::OK);
    pre_processing_all->click();
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    ASSERT_TRUE(test::wait_until([&] { return !told.asked().empty(); }));
    EXPECT_EQ(told.asked().back().title, QStringLiteral("Program fault"));
    EXPECT_TRUE(told.asked().back().prompt.endsWith("the message box could not be shown"));
    EXPECT_EQ(reminders(), 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(window.findChild<QCheckBox*>("Check3")->isChecked());

    pre_processing_all->click();
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    ASSERT_TRUE(test::wait_until([&] { return window.logic().Check3; }));
    EXPECT_EQ(reminders(), 2);
    EXPECT_EQ(told.asked().size(), 1u);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(window.findChild<QCheckBox*>("Check3")->isChecked());
}

// The main window's opener shows one console, modeless and maximised, however often it is
// asked; every form of the program is registered, so every form button can be used.
TEST_F(AdminWindowTest, ProgramOpensOneMaximisedConsole) {
    ASSERT_TRUE(kSandboxOff);
    ProgramWindows windows(state, dialogs, settings, program);
    windows.open_administration();
    windows.open_administration();
    QList<AdminWindow*> consoles;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<AdminWindow*>(w); c && c->isVisible()) consoles << c;
    ASSERT_EQ(consoles.size(), 1);
    AdminWindow* console = consoles.front();
    EXPECT_TRUE(console->windowState() & Qt::WindowMaximized);
    EXPECT_FALSE(console->isModal());
    EXPECT_EQ(console->windowTitle(), QStringLiteral("KESTRAN"));
    for (const char* name :
         {"Command7", "Command2", "Command13", "Command3", "Command6", "Command1", "Command4",
          "Command19", "Command10", "Command18", "Command20"})
        EXPECT_TRUE(console->findChild<QPushButton*>(name)->isEnabled()) << name;
    console->close();
    QApplication::processEvents();
}

}  // namespace
}  // namespace kestran
