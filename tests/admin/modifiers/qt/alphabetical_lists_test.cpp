// The modifier editor's sorted lists in the one alphabetical order, under every locale, with
// names whose first letters carry accents and strokes.

#include <gtest/gtest.h>

#include <QListWidget>

#include "alphabetical_names.h"
#include "case_blind_windows.h"
#include "mod_class_window.h"

namespace kestran::test {
namespace {

// The names as modifiers 21..25 and as the classes 121..125 of modifier 22 "ähnlich", which the
// editor selects first.
TEST(AlphabeticalModifierLists, TheModifiersAndTheClassesOfTheFirst) {
    expect_alphabetical_lists([] {
        CaseBlindCore core{QStringLiteral("core_fixture.sql"),
                           QStringLiteral("INSERT INTO [Modifiers] VALUES (%1, '%2', 2, 2);"
                                          "INSERT INTO [Modifier Classes] VALUES "
                                          "(%1 + 100, '%2', 22, 2, '0', '0');"),
                           alphabetical_names_as_stored()};
        WorkbookWriter write_workbook;
        PageOutput output{core.db.file_path(QString()), PageStamp::program(), [](const QString&) {},
                          write_workbook};
        ModClassWindow window(core.state, core.dialogs, output, [](QWidget*) {});
        window.show();
        return ShownLists{
            {"modifiers", rows_of(*window.findChild<QListWidget*>(QStringLiteral("List2")))},
            {"classes", rows_of(*window.findChild<QListWidget*>(QStringLiteral("List1")))}};
    });
}

}  // namespace
}  // namespace kestran::test
