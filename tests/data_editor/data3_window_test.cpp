#include "data3_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include "editor_test_fixture.h"
#include "settings_store.h"

namespace kestran {
namespace {

class Data3WindowTest : public test::EditorTest {
  protected:
    QTemporaryDir config;
    Data3Memory memory;
    SettingsStore settings;
    std::unique_ptr<Data3Window> window;

    void SetUp() override {
        EditorTest::SetUp();
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        window = std::make_unique<Data3Window>(state, memory, settings, dialogs);
        window->show();
    }
    template <typename W>
    W* control(const char* name) {
        return window->findChild<W*>(QString::fromLatin1(name));
    }
    void click_cell(int row, int col) {
        auto* grid = control<QTableView>("MSFlexGrid1");
        const QModelIndex index = grid->model()->index(row - 1, col);
        grid->setCurrentIndex(index);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    }
};

TEST_F(Data3WindowTest, ATypedKeyOpensTheTextBoxAndTheCellFollows) {
    auto* grid = control<QTableView>("MSFlexGrid1");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->model()->rowCount(), 3);
    window->frame().grids.display.setTextMatrix(1, 0, "12");
    click_cell(1, 0);
    QTest::keyClick(grid, Qt::Key_K);
    auto* text5 = control<QLineEdit>("Text5");
    EXPECT_TRUE(text5->isVisible());
    EXPECT_EQ(text5->text(), "12k");
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "12k");
    QTest::keyClick(text5, Qt::Key_Return);
    EXPECT_FALSE(text5->isVisible());
    EXPECT_EQ(window->frame().grids.display.TextMatrix(1, 0), "12k");
}

TEST_F(Data3WindowTest, EnterInTheListWithNothingSelectedLeavesBothCells) {
    click_cell(1, 10);  // Tillage: Plough (3)
    QTest::keyClick(control<QTableView>("MSFlexGrid1"), Qt::Key_Return);
    auto* text5 = control<QLineEdit>("Text5");
    ASSERT_TRUE(control<QListWidget>("List5")->isVisible());
    text5->clear();
    window->cell_editor().set_box_text("");
    QTest::keyClick(text5, Qt::Key_Q);
    EXPECT_EQ(control<QListWidget>("List5")->currentRow(), -1);
    QTest::keyClick(text5, Qt::Key_Return);
    EXPECT_EQ(window->frame().grids.display.TextMatrix(1, 10), "Plough");
    EXPECT_EQ(window->frame().grids.ids.TextMatrix(1, 10), "3");
}

TEST_F(Data3WindowTest, PickerResultsGoIntoTheCellOrTheColumn) {
    window->ref_picker = [](QWidget*) { return std::optional<PickerResult>({"3, 7", true}); };
    click_cell(2, 6);
    QTest::keyClick(control<QTableView>("MSFlexGrid1"), Qt::Key_Return);
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(window->frame().grids.display.TextMatrix(r, 6), "3, 7");
    window->case_study_picker = [](QWidget*) { return std::optional<PickerResult>({"1", false}); };
    click_cell(2, 7);
    QTest::keyClick(control<QTableView>("MSFlexGrid1"), Qt::Key_Return);
    EXPECT_EQ(window->frame().grids.display.TextMatrix(2, 7), "1");
    EXPECT_EQ(window->frame().grids.display.TextMatrix(1, 7), "");
}

TEST_F(Data3WindowTest, TheSplitterPositionIsStoredInTwips) {
    window->accept();
    const int stored = settings.GetSetting("KESTRAN_DB1", "Settings", "P4_left_data3").toInt();
    EXPECT_GE(stored, 3250);
    EXPECT_EQ(stored % 15, 0);
    const QString shot = qEnvironmentVariable("KESTRAN_SCREENSHOT");
    if (!shot.isEmpty()) {
        Data3Window again(state, memory, settings, dialogs);
        again.show();
        again.grab().save(shot);
    }
}

}  // namespace
}  // namespace kestran
