// Data Input's Save on the shipped core while another program, keeping the core in write-ahead
// mode and holding it open, has committed changes to the component's rows since the grid was
// loaded: the Save writes what the user edited and leaves the other's commits, asking nothing;
// only rows the other added or removed, or a field both changed, make it ask first.

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "data3_window.h"
#include "database_rows.h"
#include "dialog_service.h"
#include "file_stamps.h"
#include "journal_on_disk.h"
#include "log_writer.h"
#include "program_state.h"
#include "settings_store.h"
#include "shipped_core_db.h"

namespace kestran {
namespace {

constexpr long long kEnteric = 12;  // Dairy cows: enteric fermentation

class Data3SaveOverOtherWritesTest : public ::testing::Test {
  protected:
    // The program's own journal settings, with which connections open a file in another
    // program's write-ahead mode.
    const test::JournalOnDisk as_the_program_writes;
    QTemporaryDir dir;
    QTemporaryDir config;
    ProgramState state;
    Data3Memory memory;
    SettingsStore settings;
    ScriptedDialogService dialogs;
    std::unique_ptr<Data3Window> window;

    // The window on a fresh copy of the shipped core, "Dairy cows: enteric fermentation" shown,
    // and 0.5 typed into the tCH4 cell of row 1 and entered.
    void SetUp() override {
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        open_edited();
    }
    void open_edited() {
        window.reset();
        state.core_db_path = dir.filePath(QStringLiteral("kestran1.mdb"));
        for (const char* beside : {"", "-wal", "-shm"})
            QFile::remove(state.core_db_path + QLatin1String(beside));
        test::copy_of_shipped_core_db(dir);
        state.decimal_separator = QStringLiteral(".");
        window = std::make_unique<Data3Window>(state, memory, settings, dialogs);
        window->show();
        // Ctrl+S is a shortcut of the active window.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->open_on_component(QStringLiteral("Dairy cows: enteric fermentation"));
        ASSERT_EQ(window->frame().grids.component_id(), kEnteric);
        type_into_cell(1, QStringLiteral("tCH4"), QStringLiteral("0.5"));
        ASSERT_TRUE(window->frame().grids.edited());
    }
    // The cell of data row `row` under `header` clicked, its box opened by Enter, `text` typed
    // over what it held and entered.
    void type_into_cell(int row, const QString& header, const QString& text) {
        auto* grid = window->findChild<QTableView*>(QStringLiteral("MSFlexGrid1"));
        const QModelIndex cell =
            grid->model()->index(row - 1, window->frame().grids.column_of(header));
        grid->setCurrentIndex(cell);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        QTest::keyClick(grid, Qt::Key_Return);
        auto* box = window->findChild<QLineEdit*>(QStringLiteral("Text5"));
        ASSERT_TRUE(box->isVisible());
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        ASSERT_EQ(window->frame().grids.display.TextMatrix(row, cell.column()), text);
    }
    void TearDown() override { window.reset(); }

    void press_ctrl_s() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    }
    // The grid's tCH4 cells of data rows 1 to 3, as the window shows them.
    QStringList shown_ch4() const {
        auto* grid = window->findChild<QTableView*>(QStringLiteral("MSFlexGrid1"));
        const int col = window->frame().grids.column_of(QStringLiteral("tCH4"));
        QStringList cells;
        for (int row = 0; row < 3; ++row) cells << grid->model()->index(row, col).data().toString();
        return cells;
    }
    // The window's current cell as (data row, column), in the frame and in the view alike.
    std::pair<int, int> current_cell() const {
        auto* grid = window->findChild<QTableView*>(QStringLiteral("MSFlexGrid1"));
        const Grid& display = window->frame().grids.display;
        EXPECT_EQ(grid->currentIndex().row(), display.Row() - 1);
        EXPECT_EQ(grid->currentIndex().column(), display.Col());
        return {display.Row(), display.Col()};
    }
    // The component's emission rows by Sequence, each as "CH4|Notes".
    std::map<long long, QString> enteric_rows() const {
        Database core = Database::open_for_reading(state.core_db_path);
        std::map<long long, QString> rows;
        for (Recordset rs = core.OpenRecordset(
                 Select(QStringLiteral("Emissions"))
                     .where(Condition::eq(QStringLiteral("Component ID"), kEnteric)));
             !rs.Eof(); rs.MoveNext())
            rows[rs.whole(QStringLiteral("Sequence"))] =
                rs.text(QStringLiteral("CH4")) + u'|' + rs.text(QStringLiteral("Notes")).left(20);
        return rows;
    }
};

// The steps: row 2's CH4 made 0.9, then row 3's 0.95, two commits in the other's log.
// Ctrl+S asks nothing, writes row 1's 0.5, and every other row of every table stays as the other
// program left it; the grid then shows the rows as stored, the other's values with the edit, on
// the same tab and cell, and holds no unsaved edit. So does a second Save after an edit of row
// 2's quality, which, with nothing new from the other, leaves the grid as the user left it.
TEST_F(Data3SaveOverOtherWritesTest, CommitsOfAnotherProgramInItsLogStayThroughTheSave) {
    test::LogWriterAtWork other(
        state.core_db_path,
        QStringLiteral("UPDATE [Emissions] SET [CH4] = 0.9 WHERE [Component ID] = 12 AND "
                       "[Sequence] = 2; UPDATE [Emissions] SET [CH4] = 0.95 WHERE "
                       "[Component ID] = 12 AND [Sequence] = 3"));
    auto expected = test::database_rows(state.core_db_path);
    std::map<long long, QString> rows = enteric_rows();
    ASSERT_TRUE(rows[2].startsWith(QStringLiteral("0.9|")));
    ASSERT_TRUE(rows[3].startsWith(QStringLiteral("0.95|")));

    const int tab = window->frame().selected_tab();
    const std::pair<int, int> cell = current_cell();
    ASSERT_EQ(cell, std::make_pair(1, window->frame().grids.column_of(QStringLiteral("tCH4"))));
    ASSERT_EQ(shown_ch4(), (QStringList{"0.5", "0.0819", "0.09828"}));

    press_ctrl_s();
    EXPECT_TRUE(dialogs.asked().empty()) << dialogs.asked().front().prompt.toStdString();
    EXPECT_FALSE(window->frame().grids.edited());
    EXPECT_EQ(shown_ch4(), (QStringList{"0.5", "0.9", "0.95"}));
    EXPECT_EQ(window->frame().selected_tab(), tab);
    EXPECT_EQ(current_cell(), cell);
    std::map<long long, QString> saved = enteric_rows();
    EXPECT_TRUE(saved[1].startsWith(QStringLiteral("0.5|"))) << saved[1].toStdString();
    saved[1] = rows[1];
    EXPECT_EQ(saved, rows);

    // Only the field typed differs anywhere in the core.
    auto& emissions = expected["Emissions"];
    const auto now = test::database_rows(state.core_db_path);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < emissions.size(); ++i)
        if (emissions[i] != now.at("Emissions").at(i)) ++differing;
    EXPECT_EQ(differing, 1u);
    expected.erase("Emissions");
    for (const auto& [table, table_rows] : expected) EXPECT_EQ(now.at(table), table_rows) << table;

    // A second edit (row 2's quality) and Save, the other program still at work: its values stay
    // again, and the grid, already showing them, is not loaded again.
    type_into_cell(2, QStringLiteral("Quality"), QStringLiteral("4"));
    const int loads = window->frame().grids.reshapes();
    const std::pair<int, int> quality_cell = current_cell();
    press_ctrl_s();
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_FALSE(window->frame().grids.edited());
    EXPECT_EQ(window->frame().grids.reshapes(), loads);
    EXPECT_EQ(current_cell(), quality_cell);
    EXPECT_EQ(shown_ch4(), (QStringList{"0.5", "0.9", "0.95"}));
    saved = enteric_rows();
    EXPECT_TRUE(saved[1].startsWith(QStringLiteral("0.5|")));
    EXPECT_TRUE(saved[2].startsWith(QStringLiteral("0.9|")));
    EXPECT_TRUE(saved[3].startsWith(QStringLiteral("0.95|")));
}

// Rows the other program added or removed, whose grid rows can no longer be matched to the
// table's, or row 1's CH4, which the user made 0.5, made 0.3 by the other: the Save asks ("File
// changed") before writing over them. No writes nothing, the other's rows and the edit stay, and
// a Save again asks again; Yes writes the grid as shown, the 0.5 in row 1. A later commit of the
// other's to a field the user has not edited since is kept without a question.
TEST_F(Data3SaveOverOtherWritesTest, RowsOrAFieldAnotherProgramChangedAreAskedAbout) {
    const struct {
        const char* label;
        const char* sql;
    } changes[] = {
        {"a row added",
         "INSERT INTO [Emissions] ([Component ID], [Sequence], [Modifiers], [CH4], [Notes]) "
         "VALUES (12, 99, '', 0.77, 'added elsewhere')"},
        {"a row removed", "DELETE FROM [Emissions] WHERE [Component ID] = 12 AND [Sequence] = 2"},
        {"the field typed into changed",
         "UPDATE [Emissions] SET [CH4] = 0.3 WHERE [Component ID] = 12 AND [Sequence] = 1"},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.label);
        open_edited();
        if (HasFatalFailure()) return;
        const std::map<long long, QString> shown_rows = enteric_rows();
        test::LogWriterAtWork other(state.core_db_path, QString::fromLatin1(change.sql));
        const auto left = test::database_rows(state.core_db_path);

        dialogs.answer_msgbox(msgbox::No);
        const std::size_t asked = dialogs.asked().size();
        press_ctrl_s();
        ASSERT_EQ(dialogs.asked().size(), asked + 1);
        EXPECT_EQ(dialogs.asked().back().title, kFileChangedTitle);
        EXPECT_TRUE(dialogs.asked().back().prompt.startsWith(
            "The rows of Emissions of Dairy cows: enteric fermentation were changed by another "
            "window or program"));
        EXPECT_EQ(test::database_rows(state.core_db_path), left);
        EXPECT_TRUE(window->frame().grids.edited());
        EXPECT_EQ(shown_ch4().front(), QStringLiteral("0.5"));

        dialogs.answer_msgbox(msgbox::No);
        press_ctrl_s();
        EXPECT_EQ(dialogs.asked().size(), asked + 2);
        EXPECT_EQ(dialogs.asked().back().title, kFileChangedTitle);
        EXPECT_EQ(test::database_rows(state.core_db_path), left);

        dialogs.answer_msgbox(msgbox::Yes);
        press_ctrl_s();
        EXPECT_EQ(dialogs.asked().size(), asked + 3);
        EXPECT_FALSE(window->frame().grids.edited());
        std::map<long long, QString> expected = shown_rows;
        expected[1].replace(0, expected[1].indexOf(u'|'), QStringLiteral("0.5"));
        EXPECT_EQ(enteric_rows(), expected);
        EXPECT_EQ(shown_ch4().front(), QStringLiteral("0.5"));

        // The rows now match the grid: the next Save asks nothing, and keeps what the other
        // commits since into row 1's CH4, which the user has not edited since that Save.
        test::LogWriterAtWork again(
            state.core_db_path,
            QStringLiteral(
                "UPDATE [Emissions] SET [CH4] = 0.7 WHERE [Component ID] = 12 AND [Sequence] = 1"));
        press_ctrl_s();
        EXPECT_EQ(dialogs.asked().size(), asked + 3);
        expected[1].replace(0, expected[1].indexOf(u'|'), QStringLiteral("0.7"));
        EXPECT_EQ(enteric_rows(), expected);
        EXPECT_EQ(shown_ch4().front(), QStringLiteral("0.7"));
    }
}

}  // namespace
}  // namespace kestran
