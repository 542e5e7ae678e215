#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineView>
#include <QWindow>
#include <functional>

#include "about_box.h"
#include "build_paths.h"
#include "core_test_db.h"
#include "event_waits.h"
#include "held_key.h"
#include "main_window.h"
#include "my_msg.h"
#include "print_onto_full_disk.h"
#include "settings_keys.h"
#include "shell_fakes.h"
#include "still_moment.h"
#include "user_database_files.h"
#include "web_page_script.h"
#include "white_menus.h"

namespace {
// Qt WebEngine refuses to run as root with its sandbox; the page view is made in these tests.
const bool kSandboxOff = qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}  // namespace

namespace kestran {
namespace {

class MainWindowForm : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(kSandboxOff);
        QFile::remove(
            QSettings(QSettings::IniFormat, QSettings::UserScope, "KESTRAN", settings::kMainApp)
                .fileName());
        state_ = test::state_on(core_);
        state_.files_db_path = program_.filePath("KESTRAN_Files.mdb");
    }

    std::unique_ptr<MainWindowModel> model() {
        return std::make_unique<MainWindowModel>(MainWindowModel::Parts{
            state_, opener_, dialogs_, settings_, [](const QString&) {}, program_.path()});
    }

    test::TempCoreDatabase core_;
    QTemporaryDir program_;
    QStringList log_;
    test::RecordingOpener opener_{log_};
    ScriptedDialogService dialogs_;
    SettingsStore settings_;
    ProgramState state_;
};

TEST_F(MainWindowForm, MenusAsLoaded) {
    auto m = model();
    MainWindow window(*m, kestran::build_paths::program_dir());
    m->attach(&window);
    EXPECT_EQ(window.objectName(), "frmMain");
    EXPECT_TRUE(window.windowTitle().startsWith("KESTRAN: Beta Version "));
    for (const char* name : {"mnuFarmEdit", "mnuFarmRun", "mnuAllEFA", "mnuAllRFA", "mnuHelpStart",
                             "mnuToolsAdmin", "mnuAllAdmin"})
        EXPECT_FALSE(window.action(name)->isEnabled()) << name;
    for (const char* name : {"mnuToolsAdmin", "mnuAllAdmin", "mnuFileTemp1", "mnuFileTemp4", "s6"})
        EXPECT_FALSE(window.action(name)->isVisible()) << name;
    EXPECT_EQ(window.action("mnuFileOpen")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(window.action("mnuHelpShowMe")->shortcut(), QKeySequence(Qt::Key_F1));
    // Twins show the same picture; every picture of the table was found.
    EXPECT_FALSE(window.action("mnuFileExit")->icon().isNull());
    EXPECT_EQ(window.action("mnuAllSet")->icon().pixmap(16).toImage(),
              window.action("mnuToolsSettings")->icon().pixmap(16).toImage());
    QMenu white;
    colour_menus_white({&white});
    QList<const QMenu*> menus = {window.findChild<QMenu*>("mnuAll")};
    for (const QAction* menu : window.menuBar()->actions()) menus.append(menu->menu());
    for (const QMenu* menu : menus)
        EXPECT_EQ(menu->styleSheet(), white.styleSheet()) << menu->title().toStdString();

    m->set_assessment_commands(true);
    for (const char* name : {"mnuFarmEdit", "mnuFarmRun", "mnuAllEFA", "mnuAllRFA"})
        EXPECT_TRUE(window.action(name)->isEnabled()) << name;

    RecentFilesMenu recent;
    recent.captions[1] = "1 /data/a.kmd";
    recent.separator_visible = true;
    window.recent_files_changed(recent);
    EXPECT_TRUE(window.action("mnuFileTemp1")->isVisible());
    EXPECT_EQ(window.action("mnuFileTemp1")->text(), "1 /data/a.kmd");
    EXPECT_FALSE(window.action("mnuFileTemp2")->isVisible());
    EXPECT_TRUE(window.action("s6")->isVisible());

    window.action("mnuToolsSettings")->trigger();
    window.action("mnuAllCNQ")->trigger();
    EXPECT_EQ(log_, QStringList({"settings", "search"}));
}

TEST_F(MainWindowForm, LauncherSlidesOpenAndRunsAnItem) {
    state_.outlook_pane = 1;
    auto m = model();
    MainWindow window(*m, kestran::build_paths::program_dir());
    m->attach(&window);
    window.resize(1200, 800);
    window.show();
    auto* toolbox = window.findChild<QListWidget*>("ListView1");
    ASSERT_TRUE(toolbox);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !m->launcher().moving(); }, 5000));
    EXPECT_TRUE(toolbox->isVisible());
    EXPECT_EQ(toolbox->count(), 2);

    const QRect item = toolbox->visualItemRect(toolbox->item(1));
    QTest::mouseClick(toolbox->viewport(), Qt::LeftButton, {}, item.center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !log_.isEmpty(); }, 2000));
    EXPECT_EQ(log_, QStringList({"search"}));
    EXPECT_TRUE(window.findChild<QLabel*>("Label3")->text().startsWith("Database Search: "));

    window.close();
    EXPECT_EQ(settings_.GetSetting(settings::kMainApp, settings::kSettings, "Outlook_Frame"), "1");
}

// Enter held, as X sends it, on a launcher entry, the main key's or the keypad's: the entry's
// command runs once, whatever came of its repeats.
TEST_F(MainWindowForm, AHeldEnterOnALauncherEntryRunsItOnce) {
    state_.outlook_pane = 1;
    auto m = model();
    MainWindow window(*m, kestran::build_paths::program_dir());
    m->attach(&window);
    window.resize(1200, 800);
    window.show();
    auto* toolbox = window.findChild<QListWidget*>("ListView1");
    ASSERT_TRUE(toolbox);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m->launcher().moving(); }, 5000));
    toolbox->setCurrentRow(1);
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_Return, Qt::NoModifier},
                                                               {Qt::Key_Enter, Qt::KeypadModifier}};
    QStringList ran;
    for (const auto& [key, modifiers] : keys) {
        SCOPED_TRACE(key);
        test::Hold hold;
        hold.modifiers = modifiers;
        const test::HeldKey held = test::hold_key(*toolbox, key, hold);
        EXPECT_EQ(held.questions, QStringList());
        ran << "search";
        EXPECT_EQ(log_, ran);
    }
    window.close();
}

// The menus `act` popped up, each as its title and its items shown, in the order they came up;
// each is closed once seen, a menu run in a loop of its own from inside that loop.
QStringList menus_popped_up_by(const std::function<void()>& act) {
    QStringList shown;
    const auto take = [&shown] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        QStringList items;
        for (const QAction* item : menu->actions())
            if (item->isVisible() && !item->isSeparator()) items << item->text();
        shown << menu->title() + QStringLiteral(": ") + items.join(QStringLiteral(", "));
        menu->close();
    };
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, take);
    watch.start();
    act();
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    watch.stop();
    take();
    return shown;
}

// The menus a right press of the mouse at `at` of `widget` popped up. The press goes through the
// window, as the system's does, so that the context-menu event the press brings follows it, as it
// does on the desktop.
QStringList menus_of_a_right_press(QWidget& widget, const QPoint& at) {
    QWindow* window = widget.window()->windowHandle();
    const QPoint in_window = widget.mapTo(widget.window(), at);
    const QStringList shown =
        menus_popped_up_by([&] { QTest::mousePress(window, Qt::RightButton, {}, in_window); });
    QTest::mouseRelease(window, Qt::RightButton, {}, in_window);
    return shown;
}

// A right press on a launcher list, on an item or on the empty part of the list, and its Menu key
// request, pop up that section's own menu, and no other; on the window's bare surface the general menu "All" comes up,
// and on a section's header none. Before, the list's menu was taken over at once by the general
// one, whose window the list's context-menu event reached.
TEST_F(MainWindowForm, ARightPressOnALauncherListShowsItsSectionsMenu) {
    const struct {
        int section;
        const char* list;
        const char* header;
        const char* menu;
    } cases[] = {
        {3, "ListView3", "Label1",
         "Farm Assessment: Open Farm Assessment, Create New Farm Assessment, Edit Farm "
         "Assessment, Run Farm Assessment"},
        {2, "ListView2", "Label8", "Policy Assessment: KESTRAN Policy Project"},
        {1, "ListView1", "Label5", "Toolbox: Settings, Database Search"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        state_.outlook_pane = c.section;
        auto m = model();
        MainWindow window(*m, kestran::build_paths::program_dir());
        m->attach(&window);
        window.resize(1200, 800);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        auto* list = window.findChild<QListWidget*>(QString::fromLatin1(c.list));
        ASSERT_TRUE(list);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !m->launcher().moving(); }, 5000));
        ASSERT_TRUE(list->isVisible());
        QWidget* viewport = list->viewport();
        const QPoint on_item = list->visualItemRect(list->item(0)).center();
        const QPoint on_empty(viewport->width() - 4, viewport->height() - 4);
        ASSERT_EQ(list->itemAt(on_empty), nullptr);
        for (const QPoint& at : {on_item, on_empty})
            EXPECT_EQ(menus_of_a_right_press(*viewport, at), QStringList{c.menu});
        // The request the desktop makes of the list with the focus for the Menu key.
        list->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(menus_popped_up_by([list] {
                      QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(0, 0));
                      QCoreApplication::sendEvent(list, &request);
                  }),
                  QStringList{c.menu});
        EXPECT_TRUE(log_.isEmpty()) << log_.join(u'|').toStdString();

        auto* header = window.findChild<QLabel*>(QString::fromLatin1(c.header));
        EXPECT_EQ(menus_of_a_right_press(*header, QPoint(4, 4)), QStringList());
        QWidget* surface = window.centralWidget();
        const QPoint bare(surface->width() - 3, surface->height() / 2);
        ASSERT_EQ(surface->childAt(bare), nullptr);
        EXPECT_EQ(menus_of_a_right_press(*surface, bare),
                  QStringList{"All: Open Farm Assessment, Create New Farm Assessment, Edit Farm "
                              "Assessment, Run Farm Assessment, Print, KESTRAN Policy Project, "
                              "Settings, Database Search"});
    }
}

// The remembered Toolbox slides open at start with the description label empty, and it stays
// empty when a list takes the focus (at start, or after its header was clicked), which makes the
// list's first item current without anybody choosing it; an arrow key then chooses an item and
// its description shows.
TEST_F(MainWindowForm, TheDescriptionLabelIsEmptyUntilAnItemIsChosen) {
    state_.outlook_pane = 1;
    auto m = model();
    MainWindow window(*m, kestran::build_paths::program_dir());
    m->attach(&window);
    window.resize(1200, 800);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* label = window.findChild<QLabel*>("Label3");
    auto* toolbox = window.findChild<QListWidget*>("ListView1");
    auto* farm = window.findChild<QListWidget*>("ListView3");
    ASSERT_TRUE(label && toolbox && farm);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !m->launcher().moving(); }, 5000));
    ASSERT_TRUE(toolbox->isVisible());
    toolbox->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(label->text(), QString());

    QTest::mouseClick(window.findChild<QLabel*>("Label1"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !m->launcher().moving(); }, 5000));
    ASSERT_TRUE(farm->isVisible());
    farm->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(farm->hasFocus());
    EXPECT_EQ(label->text(), QString());

    QTest::keyClick(farm, Qt::Key_Right);
    ASSERT_GE(farm->currentRow(), 0);
    EXPECT_TRUE(label->text().startsWith(farm->currentItem()->text() + QStringLiteral(": ")))
        << label->text().toStdString();
    EXPECT_TRUE(log_.isEmpty());
}

// The pictures of the window's corners are whole and clear of the status bar (the funding body's,
// which sits on it, by 8 pixels), on a window of 1280 × 900, one a window manager's title bar
// leaves of such a screen, and the smallest the window takes.
TEST_F(MainWindowForm, TheCornerPicturesStandWholeAboveTheStatusBar) {
    auto m = model();
    MainWindow window(*m, kestran::build_paths::program_dir());
    m->attach(&window);
    window.show();
    for (const QSize size : {QSize(1280, 900 - 60), QSize(1280, 900), window.minimumSizeHint()}) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        window.resize(size);
        QCoreApplication::processEvents();
        const QRect bar = window.statusBar()->geometry();
        for (const char* name : {"Image2", "Image5"}) {
            auto* picture = window.findChild<QLabel*>(name);
            ASSERT_TRUE(picture);
            const QRect placed(picture->mapTo(&window, QPoint(0, 0)), picture->size());
            EXPECT_EQ(picture->size(), picture->pixmap().size()) << name;
            EXPECT_GE(bar.top() - (placed.bottom() + 1), 8) << name;
            EXPECT_TRUE(window.rect().contains(placed)) << name;
            // Nothing of the window's own cuts into it.
            EXPECT_EQ(picture->visibleRegion(), QRegion(picture->rect())) << name;
        }
    }
}

// The Toolbox offers "Administration" only in administration mode; its item opens the console.
TEST_F(MainWindowForm, AdministrationOnlyInAdministrationMode) {
    for (int admin_mode : {0, 1}) {
        SCOPED_TRACE(admin_mode);
        log_.clear();
        state_.outlook_pane = 1;
        state_.admin_mode = admin_mode;
        auto m = model();
        MainWindow window(*m, kestran::build_paths::program_dir());
        m->attach(&window);
        window.resize(1200, 800);
        window.show();
        auto* toolbox = window.findChild<QListWidget*>("ListView1");
        ASSERT_TRUE(toolbox);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !m->launcher().moving(); }, 5000));
        const QList<QListWidgetItem*> found =
            toolbox->findItems(QStringLiteral("Administration"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), admin_mode);
        if (admin_mode == 0) continue;
        QTest::mouseClick(toolbox->viewport(), Qt::LeftButton, {},
                          toolbox->visualItemRect(found.front()).center());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !log_.isEmpty(); }, 2000));
        EXPECT_EQ(log_, QStringList({"administration"}));
    }
}

// A launcher item runs its command on the first click's release, so the window the command opens
// may lie under the pointer before the second click of a double-click lands: modeless and
// maximised (the administration console), or modal (the policy window). That second click still
// belongs to the item; the window's button under it stays unclicked, and takes a later click.
TEST_F(MainWindowForm, TheSecondClickOfADoubleClickStaysWithTheLauncherItem) {
    struct Case {
        int section;  // the launcher section opened at start
        const char* list;
        const char* item;
        bool modal;
    };
    for (const Case& c : {Case{1, "ListView1", "Administration", false},
                          Case{2, "ListView2", "KESTRAN Policy Project", true}}) {
        SCOPED_TRACE(c.item);
        state_.outlook_pane = c.section;
        state_.admin_mode = 1;
        QDialog opened;
        auto* button = new QPushButton(QStringLiteral("Units"), &opened);
        (new QVBoxLayout(&opened))->addWidget(button);
        int clicks = 0;
        int clicks_after_double_click = -1;
        QObject::connect(button, &QPushButton::clicked, &opened, [&] { ++clicks; });
        const auto open = [&] {
            QTimer::singleShot(0, &opened, [&] {
                // What a pointer resting on the item sends for the double-click's second click
                // reaches the button: Qt hands widgets a double-click event in place of a press.
                QTest::mouseDClick(button, Qt::LeftButton);
                QTest::mouseRelease(button, Qt::LeftButton);
                clicks_after_double_click = clicks;
                QTest::mouseClick(button, Qt::LeftButton);
                opened.done(QDialog::Accepted);
            });
            if (c.modal)
                opened.exec();
            else
                opened.showMaximized();
        };
        opener_.on_administration = open;
        opener_.on_policy_window = open;

        auto m = model();
        MainWindow window(*m, kestran::build_paths::program_dir());
        m->attach(&window);
        window.resize(1200, 800);
        window.show();
        auto* list = window.findChild<QListWidget*>(c.list);
        ASSERT_TRUE(list);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !m->launcher().moving(); }, 5000));
        const QList<QListWidgetItem*> found =
            list->findItems(QString::fromLatin1(c.item), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        const QPoint at = list->visualItemRect(found.front()).center();
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
        EXPECT_TRUE(QTest::qWaitFor([&] { return clicks_after_double_click >= 0; }, 5000));
        EXPECT_EQ(clicks_after_double_click, 0);
        EXPECT_EQ(clicks, 1);
    }
}

// The summary page's edit link opens the wizard, whose run ends in the report window: a modal
// window with a browser of its own, which must draw its page while the link's command runs.
TEST_F(MainWindowForm, ThePageOfAWindowOpenedFromASummaryLinkLoads) {
    QFile report(program_.filePath("report1.htm"));
    ASSERT_TRUE(report.open(QIODevice::WriteOnly));
    report.write("<html><body><p>Farm report of Hill Farm</p></body></html>");
    report.close();
    QTemporaryDir files;
    const QString farm = files.filePath("Hill Farm.kmd");
    create_farm_save_db(farm);

    bool loaded = false;
    QString shown;
    opener_.on_wizard = [&] {
        QDialog report_window;
        auto* browser = new QWebEngineView(&report_window);
        QObject::connect(browser, &QWebEngineView::loadFinished, &report_window, [&](bool ok) {
            loaded = ok;
            shown = test::page_text(*browser);
            report_window.accept();
        });
        // A page that never loads leaves the window open; the test closes it and fails.
        QTimer::singleShot(15000, &report_window, &QDialog::reject);
        browser->load(QUrl::fromLocalFile(program_.filePath("report1.htm")));
        report_window.exec();
    };
    auto m = model();
    MainWindow window(*m, kestran::build_paths::program_dir());
    m->attach(&window);
    window.resize(1200, 800);
    window.show();
    auto* page = window.findChild<QWebEngineView*>("WebBrowser1");
    ASSERT_TRUE(page);
    bool summary_loaded = false;
    QObject::connect(page, &QWebEngineView::loadFinished, &window,
                     [&](bool ok) { summary_loaded = ok; });
    ASSERT_TRUE(m->open_assessment_file(farm));
    m->show_summary();
    ASSERT_TRUE(test::wait_until([&] { return summary_loaded; }));

    test::run_script(*page, "document.querySelector('a[href$=\"xx2\"]').click()");
    ASSERT_TRUE(test::wait_until([&] { return !log_.isEmpty(); }));
    EXPECT_EQ(log_, QStringList({"wizard edit Hill Farm.kmd"}));
    EXPECT_TRUE(loaded);
    EXPECT_EQ(shown, "Farm report of Hill Farm");
}

// File > Print of the page the main window shows onto a full disk, to a new PDF file and over an
// earlier one (the table of `expect_print_onto_full_disk_told`): it was closed as if printed.
TEST_F(MainWindowForm, APrintOntoAFullDiskIsToldAndKeepsTheEarlierFile) {
    auto m = model();
    MainWindow window(*m, kestran::build_paths::program_dir());
    m->attach(&window);
    window.resize(1200, 800);
    window.show();
    auto* page = window.findChild<QWebEngineView*>("WebBrowser1");
    ASSERT_TRUE(page);
    bool loaded = false;
    QObject::connect(page, &QWebEngineView::loadFinished, &window, [&](bool ok) { loaded = ok; });
    m->show_summary();
    ASSERT_TRUE(test::wait_until([&] { return loaded; }));
    test::expect_print_onto_full_disk_told([&] { window.action("mnuFilePrint")->trigger(); },
                                           dialogs_, {QStringLiteral("print dialog")});
}

TEST_F(MainWindowForm, MessageDialogButtonsAndAnswer) {
    MyMsg dialog(state_, settings_,
                 kestran::build_paths::program_dir() + QStringLiteral("/graphics"));
    dialog.miti_calc_options();
    EXPECT_EQ(dialog.windowTitle(), "Mitigation calculation options");
    auto* yes = dialog.findChild<QPushButton*>("Command1");
    auto* no = dialog.findChild<QPushButton*>("Command2");
    EXPECT_FALSE(dialog.findChild<QPushButton*>("Command3")->isVisibleTo(&dialog));
    // The pair sits symmetrically about the middle.
    EXPECT_LE(std::abs((yes->x() + no->x() + no->width()) - dialog.width()), 2);
    dialog.findChild<QCheckBox*>("Check1")->setChecked(true);
    QTimer::singleShot(0, no, &QPushButton::click);
    dialog.exec();
    EXPECT_EQ(dialog.answer(), msgbox::No);
    EXPECT_EQ(state_.mymsg_result, msgbox::No);
    EXPECT_EQ(state_.do_not_show_miticalc_options, 1);
}

// The mitigation options question takes no click before it can be read: a click on Yes as it
// shows presses nothing, one on No after a still moment answers it.
TEST_F(MainWindowForm, MessageDialogTakesNoClickBeforeItCanBeRead) {
    MyMsg dialog(state_, settings_,
                 kestran::build_paths::program_dir() + QStringLiteral("/graphics"));
    dialog.miti_calc_options();
    bool open_after_click = false;
    QTimer::singleShot(0, &dialog, [&] {
        QTest::mouseClick(dialog.findChild<QPushButton*>("Command1"), Qt::LeftButton);
        open_after_click = dialog.isVisible();
        test::let_still_moment_pass();
        QTest::mouseClick(dialog.findChild<QPushButton*>("Command2"), Qt::LeftButton);
    });
    dialog.exec();
    EXPECT_TRUE(open_after_click);
    EXPECT_EQ(dialog.answer(), msgbox::No);
}

TEST_F(MainWindowForm, AboutBoxStoresOnOkOnly) {
    state_.show_splash = 0;
    {
        AboutBox box(state_, settings_,
                     kestran::build_paths::program_dir() + QStringLiteral("/graphics"), [] {});
        EXPECT_EQ(box.windowTitle(), "About");
        auto* check = box.findChild<QCheckBox*>("Check1");
        EXPECT_FALSE(check->isChecked());
        check->setChecked(true);
        box.reject();  // the close box
    }
    EXPECT_EQ(state_.show_splash, 1);
    EXPECT_EQ(settings_.GetSetting(settings::kMainApp, settings::kSettings, "ShowSplash", "absent"),
              "absent");
    AboutBox box(state_, settings_,
                 kestran::build_paths::program_dir() + QStringLiteral("/graphics"), [] {});
    box.findChild<QPushButton*>("Command1")->click();
    EXPECT_EQ(settings_.GetSetting(settings::kMainApp, settings::kSettings, "ShowSplash"), "1");
}

}  // namespace
}  // namespace kestran
