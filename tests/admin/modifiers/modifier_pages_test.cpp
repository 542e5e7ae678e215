#include "modifier_pages.h"

#include <gtest/gtest.h>

#include <QFile>

#include "grid_cells.h"
#include "modifier_editor_fixture.h"

namespace kestran::test {
namespace {

const QString kGolden = QStringLiteral("tests/admin/modifiers/golden/");

class ModifierPagesTest : public ModClassTest {
  protected:
    QString print_page() const { return db.file_path(QStringLiteral("print.htm")); }
    // The page as written, its line ends CRLF read as "\n" (a phrase cell's own line feeds stay).
    QString page() const {
        QFile file(print_page());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readAll())
            .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }
};

TEST_F(ModifierPagesTest, TheClassTableListsEveryClassOfTheVariableModifiers) {
    // Modifier 7's type was never saved: it counts as variable. Its class has three phrases.
    db.exec(QStringLiteral(
        "INSERT INTO [Modifiers] VALUES (7, 'Hedge <cut> & trim', NULL, NULL);"
        "INSERT INTO [Modifier Classes] VALUES (70, 'Every \"2\" years', 7, NULL, NULL, '9');"
        "INSERT INTO [Mod Class Economics] VALUES (70, 7, 'x', 'a'), (70, 7, 'x', 'b'),"
        " (70, 7, 'x', 'c');"));
    ModClass& e = open();
    e.pages.Command9_click();
    const Grid& grid = e.pages.MSFlexGrid2;
    ASSERT_EQ(grid.Rows(), 12);
    EXPECT_EQ(row_cells(grid, 0),
              (QStringList{"Modifier", "Modifier class", "Capital costs score (0-5)",
                           "Annual costs score (0-5)", "Economic info/phrases"}));
    EXPECT_EQ(row_cells(grid, 1), (QStringList{"Feed additive", "No additive", "0", "0", ""}));
    EXPECT_EQ(row_cells(grid, 2),
              (QStringList{"Feed additive", "Nitrate additive", "1", "3",
                           "- Daily dosing in the ration\n- Licensed product"}));
    EXPECT_EQ(row_cells(grid, 3), (QStringList{"Feed additive", "Seaweed additive", "", "", ""}));
    EXPECT_EQ(row_cells(grid, 11),
              (QStringList{"Hedge <cut> & trim", "Every \"2\" years", "", "9", "- a\n- b\n- c"}));
    EXPECT_EQ(opened_pages, QStringList{print_page()});
    expect_golden(page(), QStringLiteral("variable_class_info.htm"), kGolden);
}

TEST_F(ModifierPagesTest, TheComponentTableNamesComponentsOrCountsThem) {
    ModClass& e = open();
    e.pages.Command12_click();
    expect_golden(page(), QStringLiteral("variable_mod_comp_info.htm"), kGolden);
    // "Number only" counts only from the next print.
    e.pages.Check1 = true;
    EXPECT_EQ(e.pages.MSFlexGrid2.TextMatrix(0, 1), QStringLiteral("Component"));
    e.pages.Command12_click();
    expect_golden(page(), QStringLiteral("variable_mod_comp_count.htm"), kGolden);
    EXPECT_EQ(opened_pages.size(), 2);
}

TEST_F(ModifierPagesTest, AVariableModifierWithoutComponentsGetsNoRow) {
    db.exec(
        QStringLiteral("DELETE FROM [Comp-Mod] WHERE [Mod ID] <> 4;"
                       "INSERT INTO [Comp-Mod] VALUES (5, 4), (6, 2);"));
    ModClass& e = open();
    for (bool number_only : {false, true}) {
        e.pages.Check1 = number_only;
        e.pages.Command12_click();
        const Grid& grid = e.pages.MSFlexGrid2;
        ASSERT_EQ(grid.Rows(), number_only ? 2 : 3);
        EXPECT_EQ(row_cells(grid, 1),
                  (QStringList{"Grazing practices", number_only ? "2" : "Grassland"}));
    }
}

TEST_F(ModifierPagesTest, WithoutModifiersNoPageIsWrittenAndExcelExportsTheHeader) {
    db.exec(QStringLiteral("DELETE FROM [Modifiers]"));
    ModClass& e = open();
    e.pages.Command9_click();
    e.pages.Command12_click();
    EXPECT_FALSE(QFile::exists(print_page()));
    EXPECT_TRUE(opened_pages.isEmpty());
    EXPECT_EQ(e.pages.MSFlexGrid2.Rows(), 1);
    EXPECT_EQ(row_cells(e.pages.MSFlexGrid2, 0), (QStringList{"Modifier", "Component"}));
}

TEST_F(ModifierPagesTest, APageThatCannotBeWrittenIsReportedAndNothingOpens) {
    // A folder that does not exist cannot take the page, whoever runs the test.
    PageOutput output{db.file_path(QStringLiteral("missing/folder")),
                      fixed_stamp(),
                      [this](const QString& path) { opened_pages << path; },
                      {}};
    ModClass broken(
        state, dialogs, [] {}, output);
    broken.load();
    acknowledge();
    broken.pages.Command9_click();
    EXPECT_TRUE(opened_pages.isEmpty());
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].title, QStringLiteral("Cannot Proceed"));
    EXPECT_TRUE(dialogs.asked()[0].prompt.startsWith(QStringLiteral("The page cannot be written")));
    // The table was built and the editor goes on.
    EXPECT_EQ(broken.pages.MSFlexGrid2.Rows(), 11);
}

}  // namespace
}  // namespace kestran::test
