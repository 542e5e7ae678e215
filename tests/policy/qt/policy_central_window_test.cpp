#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QWebEngineView>

#include "core_test_db.h"
#include "dialog_service.h"
#include "grid_cells.h"
#include "policy_central.h"
#include "policy_test_files.h"
#include "policy_window_fakes.h"
#include "program_state.h"
#include "settings_store.h"

namespace kestran {
namespace {

using test::row_cells;

bool wait_until(const std::function<bool()>& done, int ms = 20000) {
    const QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// The policy window offscreen over the policy fixture's core database, its pages written into
// the test's folder, with scripted dialogs and a calculation whose data grid has two
// circumstances.
class PolicyCentralWindowTest : public ::testing::Test {
  protected:
    PolicyCentralWindowTest()
        : core(QStringLiteral("policy_fixture.sql")), state(test::state_on(core)) {
        state.decimal_separator = QStringLiteral(".");
        state.documents_folder = core.file_path(QString());
        project_path = core.file_path(QStringLiteral("dairy.kpp"));
    }
    std::unique_ptr<PolicyCentral> open() {
        PolicyOpeners openers;
        openers.run_wizard = [](ProgramState&) {};
        openers.show_search = [] {};
        openers.open_document = [](const QString&) {};
        auto window = std::make_unique<PolicyCentral>(PolicyCentralSetup{
            state, dialogs, settings, openers, core.file_path(QString()),
            [](PolicyPageView&) { return std::make_unique<test::FakePolicyCalculation>(); }});
        window->show();
        return window;
    }
    template <typename T>
    T* control(PolicyCentral& window, const char* name) {
        T* found = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    bool shows_page(PolicyCentral& window, const char* page) {
        auto* browser = control<QWebEngineView>(window, "WebBrowser1");
        return wait_until([&] {
            if (browser->url().fileName() != QLatin1String(page)) return false;
            return js(*browser, QStringLiteral("document.readyState")).toString() == "complete";
        });
    }
    QVariant js(QWebEngineView& browser, const QString& script) {
        QVariant result;
        bool done = false;
        browser.page()->runJavaScript(script, [&](const QVariant& value) {
            result = value;
            done = true;
        });
        wait_until([&] { return done; }, 10000);
        return result;
    }
    void click_link(PolicyCentral& window, const char* command) {
        auto* browser = control<QWebEngineView>(window, "WebBrowser1");
        js(*browser, QStringLiteral("document.querySelector('a[href$=\"%1\"]').click()")
                         .arg(QLatin1String(command)));
    }
    void trigger(PolicyCentral& window, const char* action) {
        control<QAction>(window, action)->trigger();
    }
    void select(QTableView* grid, int row, int col, int far_row, int far_col) {
        QAbstractItemModel* m = grid->model();
        grid->setCurrentIndex(m->index(row, col));
        grid->selectionModel()->select(
            QItemSelection(m->index(row, col), m->index(far_row, far_col)),
            QItemSelectionModel::ClearAndSelect);
    }

    test::TempCoreDatabase core;
    ProgramState state;
    ScriptedDialogService dialogs;
    SettingsStore settings;
    QString project_path;
};

TEST_F(PolicyCentralWindowTest, ProjectMadeTypedIntoSavedAndReopened) {
    const QString farm_a = core.file_path(QStringLiteral("a.kmd"));
    const QString farm_b = core.file_path(QStringLiteral("b.kmd"));
    test::make_farm_file(farm_a, QStringLiteral("farm A"));
    test::make_farm_file(farm_b, QStringLiteral("farm B"));
    QStringList saved_rows;
    {
        auto window = open();
        ASSERT_TRUE(shows_page(*window, "policy_welcome.htm"));
        dialogs.answer_file(project_path);
        click_link(*window, "xx2");
        ASSERT_TRUE(wait_until([&] { return state.policy_project_path == project_path; }));
        auto* panels = control<QWidget>(*window, "Frame5");
        EXPECT_TRUE(panels->isVisible());

        control<QRadioButton>(*window, "Option3")->click();
        dialogs.answer_file(farm_a);
        control<QPushButton>(*window, "Command16")->click();
        dialogs.answer_file(farm_b);
        ASSERT_TRUE(control<QPushButton>(*window, "Command17")->isEnabled());
        control<QPushButton>(*window, "Command17")->click();
        EXPECT_EQ(window->model().project.Label2, QStringLiteral("Farm A"));
        const Grid& data = window->model().project.FixedModsData;
        ASSERT_EQ(data.Rows(), 3);
        ASSERT_GE(data.Cols(), 2);

        window->model().select_node(QStringLiteral("D1"));
        ASSERT_TRUE(control<QWidget>(*window, "Data_Frame")->isVisible());
        auto* grid = control<QTableView>(*window, "FixedModsData");
        grid->setFocus();
        select(grid, 0, 1, 0, 1);
        QTest::keyClicks(grid, QStringLiteral("5"));
        auto* editor = grid->findChild<QLineEdit*>(QStringLiteral("Text2"));
        ASSERT_TRUE(editor);
        QTest::keyClicks(editor, QStringLiteral(".a-2"));
        EXPECT_EQ(data.TextMatrix(1, 1), QStringLiteral("5.2"));
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(grid->currentIndex().row(), 1);

        select(grid, 0, data.Cols() - 1, 0, 0);
        trigger(*window, "mnuEditCopy");
        EXPECT_EQ(QGuiApplication::clipboard()->text().split(u'\t').at(1), QStringLiteral("5.2"));
        select(grid, 1, 0, 1, 0);
        trigger(*window, "mnuEditPaste");
        EXPECT_EQ(data.TextMatrix(2, 1), QStringLiteral("5.2"));
        EXPECT_EQ(data.TextMatrix(2, 0), QStringLiteral("Class -12-"));

        trigger(*window, "mnuFileSave");
        EXPECT_EQ(window->model().project.project_modified, 0);
        for (int r = 0; r < data.Rows(); ++r) saved_rows << row_cells(data, r).join(u'|');
        window->close();
        EXPECT_TRUE(state.policy_project_path.isEmpty());
    }
    state.policy_project_path = project_path;
    auto window = open();
    EXPECT_TRUE(shows_page(*window, "policy_project.htm"));
    const Grid& data = window->model().project.FixedModsData;
    QStringList rows;
    for (int r = 0; r < data.Rows(); ++r) rows << row_cells(data, r).join(u'|');
    EXPECT_EQ(rows, saved_rows);
    click_link(*window, "xx4");
    EXPECT_TRUE(wait_until([&] { return control<QWidget>(*window, "Data_Frame")->isVisible(); }));
    EXPECT_TRUE(dialogs.asked().size() == 3u);
}

TEST_F(PolicyCentralWindowTest, TheSplitterFollowsThePointerWithinItsLimits) {
    auto window = open();
    window->resize(800, 600);
    auto* bar = control<QWidget>(*window, "Picture4");
    auto* tree = control<QWidget>(*window, "TreeView1");
    EXPECT_EQ(tree->width(), 160);
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(2, 5));
    QMouseEvent move(QEvent::MouseMove, QPointF(-100, 5), bar->mapToGlobal(QPointF(-100, 5)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(bar, &move);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(-100, 5));
    EXPECT_EQ(tree->width(), 2300 / 15);
}

}  // namespace
}  // namespace kestran
