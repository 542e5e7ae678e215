#include "core_table_keys.h"

#include <gtest/gtest.h>

#include <functional>

#include "core_test_db.h"
#include "database.h"
#include "list_fillers.h"
#include "qt_print.h"

namespace kestran {
namespace {

QStringList class_ids(Database& db, const Select& select) {
    QStringList ids;
    for (Recordset rs = db.OpenRecordset(select); !rs.Eof(); rs.MoveNext())
        ids << rs.text(QStringLiteral("Class ID"));
    return ids;
}

// The check of a core holding `rows`: refused in the words `refused`, or passed when it is empty.
void expect_check(const char* rows, const QString& refused) {
    const test::TempCoreDatabase core(QString{});
    core.exec(QString::fromLatin1(rows));
    Database db = Database::open_for_reading(core.path());
    if (refused.isEmpty()) {
        EXPECT_NO_THROW(refuse_differing_core_rows(db));
        return;
    }
    try {
        refuse_differing_core_rows(db);
        ADD_FAILURE() << "not refused";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), refused);
    }
}

// A row stored again as it stood is read once, in the place of its first copy, and the
// statement's conditions still choose among the rows; a table that is not read by key keeps
// every row.
TEST(CoreTableKeys, ARowStoredAgainAsItStoodIsReadOnce) {
    const test::TempCoreDatabase core(QString{});
    core.exec(
        QStringLiteral("INSERT INTO [Modifier Classes] VALUES (1, 'No additive', 1, 2, '0', '0'),"
                       " (2, '3-NOP', 1, 2, '0', '3'), (1, 'No additive', 1, 2, '0', '0'),"
                       " (9, 'No inhibitor', 5, 2, '0', '0'), (2, '3-NOP', 1, 2, '0', '3');"
                       "INSERT INTO [Units] VALUES (1, 'head', 'hd'), (1, 'head', 'hd');"));
    Database db = Database::open_for_reading(core.path());
    EXPECT_NO_THROW(refuse_differing_core_rows(db));
    EXPECT_EQ(class_ids(db, core_rows(QStringLiteral("Modifier Classes"))),
              QStringList({"1", "2", "9"}));
    EXPECT_EQ(class_ids(db, core_rows(QStringLiteral("Modifier Classes"))
                                .where(Condition::eq(QStringLiteral("Mod ID"), 1))
                                .or_(Condition::eq(QStringLiteral("Mod ID"), 5))),
              QStringList({"1", "2", "9"}));
    EXPECT_EQ(class_ids(db, core_rows(QStringLiteral("Modifier Classes"))
                                .where(Condition::eq(QStringLiteral("Mod ID"), 5))),
              QStringList({"9"}));
    EXPECT_EQ(db.OpenRecordset(core_rows(QStringLiteral("Units"))).RecordCount(), 2);
}

// Two rows under one key that differ in a field the runs read are refused, naming the table and
// the key's values (texts quoted), an equation's letter case included; fields no run reads (a
// calculation's description, a factor row's notes) may differ.
TEST(CoreTableKeys, RowsThatDifferUnderOneKeyAreRefusedNamingTheTableAndTheKey) {
    const struct {
        const char* rows;
        const char* refused;  // nullptr: not refused
    } cases[] = {
        {"INSERT INTO [Calculations] VALUES (17, 12, 0, 1, 0, '~1~*CH4', 'Enteric', 0, 3),"
         " (17, 12, 0, 1, 0, '~1~*CH4', 'Methane', 0, 3);",
         nullptr},
        {"INSERT INTO [Calculations] VALUES (17, 12, 0, 1, 0, '~1~*CH4', 'Enteric', 0, 3),"
         " (17, 12, 0, 1, 0, '~1~*ch4', 'Enteric', 0, 3);",
         "\"Calculations\" for Calc ID 17."},
        {"INSERT INTO [Calculations] VALUES (17, 12, 0, 1, 0, '~1~*CH4', 'Enteric', 0, 3),"
         " (17, 12, 0, 1, 1, '~1~*CH4', 'Enteric', 0, 3);",
         "\"Calculations\" for Calc ID 17."},
        {"INSERT INTO [Emissions] VALUES (12, 1, '-1-', 0, 0.117, 0, NULL, NULL, 1, '1', '', '5', "
         "''),"
         " (12, 2, '-1-', 0, 0.117, 0, NULL, NULL, 1, '1', 'case', '5', 'note');",
         nullptr},
        {"INSERT INTO [Emissions] VALUES (12, 1, '-1-', 0, 0.117, 0, NULL, NULL, 1, '1', '', '5', "
         "''),"
         " (12, 1, '-1-', 0, 0.118, 0, NULL, NULL, 1, '1', '', '5', '');",
         "\"Emissions\" for Component ID 12, Modifiers \"-1-\"."},
        {"INSERT INTO [Other impacts] VALUES (24, 1, '-10-', '-', 3.57, 2, 7, '11', '', '3', ''),"
         " (24, 1, '-10-', '+', 3.57, 2, 7, '11', '', '3', ''),"
         " (24, 1, '-10-', '+', 3.57, 3, 7, '11', '', '3', '');",
         "\"Other impacts\" for Component ID 24, Modifiers \"-10-\", Impact category 2."},
        {"INSERT INTO [Component Structure] VALUES (1, 12, 0), (1, 12, 1);",
         "\"Component Structure\" for Parent ID 1, Child ID 12."},
        {"INSERT INTO [Components] VALUES (NULL, 'One', 1, 1, 0), (NULL, 'Two', 1, 1, 0);",
         "\"Components\" for Component ID empty."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        expect_check(c.rows, c.refused ? QStringLiteral("The core database holds two different "
                                                        "rows of the table ") +
                                             QLatin1String(c.refused) +
                                             QStringLiteral(" The program cannot tell which of "
                                                            "them the core data means, so it "
                                                            "does not use the core data until "
                                                            "one of them is removed "
                                                            "(Administration).")
                                       : QString());
    }
}

// A whole-number field the runs read holding anything but a whole number or nothing: a fraction,
// a figure beyond 64 bits, a text or a blob is refused, naming the table, the field, the value and
// its row counted in stored order (a deleted row no longer counts); 12.0, which the field keeps as
// 12, an empty field or text, a fraction in a field no run reads (a factor row's Unit_ID) and a
// text field are not. Refused before the rows under one key are compared, which would take
// (1, 12.4) for another key than (1, 12).
TEST(CoreTableKeys, AWholeNumberFieldHoldingAnythingElseIsRefusedNamingItsPlace) {
    const struct {
        const char* rows;
        const char* refused;  // the table, the value, the field and the row; nullptr: not refused
    } cases[] = {
        {"INSERT INTO [Component Structure] VALUES (1, 12, 0), (1, 12.4, 1);",
         "\"Component Structure\" holds 12.4 in the field \"Child ID\" of its row 2"},
        {"INSERT INTO [Component Structure] VALUES (1, 12, 0), (1, 13, 0), (1, 14, 0.5);"
         "DELETE FROM [Component Structure] WHERE [Child ID] = 12;",
         "\"Component Structure\" holds 0.5 in the field \"Autocheck\" of its row 2"},
        {"INSERT INTO [Components] VALUES (1e20, 'Dairy cows', 1, 2, 0);",
         "\"Components\" holds 1E+20 in the field \"Component ID\" of its row 1"},
        {"INSERT INTO [Modifier Classes] VALUES (1, 'No additive', 'one', 2, '0', '0');",
         "\"Modifier Classes\" holds \"one\" in the field \"Mod ID\" of its row 1"},
        {"INSERT INTO [Data-Comp-Calcs] VALUES (12, x'01');",
         "\"Data-Comp-Calcs\" holds a binary value in the field \"Data ID\" of its row 1"},
        {"INSERT INTO [Components] VALUES (12.0, 'Dairy cows', NULL, '', 0);", nullptr},
        {"INSERT INTO [Emissions] VALUES (12, 1, '-1.5-', 0, 0.117, 0, NULL, NULL, 1.5, '1', '', "
         "'5', '');",
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        expect_check(c.rows, c.refused ? QStringLiteral("The core database's table ") +
                                             QLatin1String(c.refused) +
                                             QStringLiteral(", which takes whole numbers only. "
                                                            "The program cannot tell which whole "
                                                            "number the core data means, so it "
                                                            "does not use the core data until "
                                                            "the value is corrected "
                                                            "(Administration).")
                                       : QString());
    }
}

// A whole-number field is judged by what it holds, whatever type the file declares for it: the
// "Child ID" of the component structure declared LONG, REAL or NUMERIC or with no type, each of
// which keeps 12.4 as written, holding 12.4 beside 12 is refused in the words of one declared
// LONG INTEGER; 12 beside 13 passes, also where a REAL field holds them as 12.0 and 13.0.
// Before, only a field declared with "INT" in its type was checked, and the rows (1, 12) and
// (1, 12.4) passed as two keys.
TEST(CoreTableKeys, AWholeNumberFieldIsJudgedByWhatItHoldsWhateverItsDeclaredType) {
    for (const char* declared : {"LONG INTEGER", "LONG", "REAL", "NUMERIC", ""}) {
        SCOPED_TRACE(declared);
        const QString rebuilt =
            QStringLiteral(
                "DROP TABLE [Component Structure];"
                "CREATE TABLE [Component Structure] ([Parent ID] LONG INTEGER, [Child ID] %1, "
                "[Autocheck] LONG INTEGER);")
                .arg(QLatin1String(declared));
        expect_check(qPrintable(rebuilt + "INSERT INTO [Component Structure] VALUES (1, 12, 0), "
                                          "(1, 12.4, 0);"),
                     QStringLiteral("The core database's table \"Component Structure\" holds 12.4 "
                                    "in the field \"Child ID\" of its row 2, which takes whole "
                                    "numbers only. The program cannot tell which whole number the "
                                    "core data means, so it does not use the core data until the "
                                    "value is corrected (Administration)."));
        expect_check(qPrintable(rebuilt + "INSERT INTO [Component Structure] VALUES (1, 12, 0), "
                                          "(1, 13, 0);"),
                     QString());
    }
}

QStringList entries(const ListModel& list) {
    QStringList texts;
    for (int i = 0; i < list.ListCount(); ++i)
        texts << QStringLiteral("%1 %2").arg(list.List(i)).arg(list.ItemData(i));
    return texts;
}

// Every list filled from a keyed core table lists a row stored again as it stood once, as the
// runs read it: the dairy cows (12) and their additives "No additive" (1) and "3-NOP" (2), each
// stored twice, give one entry each, where the table as stored gave two. The modifier editor's
// own list shows every stored row, so that an administrator sees the copy.
TEST(CoreTableKeys, EveryListFillerListsARowStoredAgainOnce) {
    const test::TempCoreDatabase core(QString{});
    core.exec(QStringLiteral(
        "INSERT INTO [Components] VALUES (12, 'Dairy cows', 1, 2, 0), (12, 'Dairy cows', 1, 2, 0);"
        "INSERT INTO [Data Items] VALUES (5, 'Dairy cows', 'cows', 'head', 'head', 0, 1, 0, '', "
        "'', 0), (5, 'Dairy cows', 'cows', 'head', 'head', 0, 1, 0, '', '', 0);"
        "INSERT INTO [Calculations] VALUES (1, 12, 0, 1, 0, '~5~*CH4', 'Enteric', 0, 3),"
        " (1, 12, 0, 1, 0, '~5~*CH4', 'Enteric', 0, 3);"
        "INSERT INTO [Modifiers] VALUES (1, 'Feed additive', 2, 2), (1, 'Feed additive', 2, 2);"
        "INSERT INTO [Modifier Classes] VALUES (1, 'No additive', 1, 2, '0', '0'),"
        " (2, '3-NOP', 1, 2, '0', '3'), (1, 'Second name', 1, 2, '0', '0'),"
        " (1, 'No additive', 1, 2, '0', '0'), (2, '3-NOP', 1, 2, '0', '3');"));
    // The differing copy of class 1 ('Second name') is what an administrator removes: the lists
    // the runs' readers fill show the first row of each key only.
    const ProgramState state = test::state_on(core);
    const struct {
        const char* filler;
        std::function<void(ListModel&)> fill;
        QStringList listed;
    } cases[] = {
        {"components",
         [&](ListModel& l) { fill_components_list(state, l, 0, {}, 0, 2); },
         {"Dairy cows 12"}},
        {"data items",
         [&](ListModel& l) { fill_data_items_list(state, l, {}, 0); },
         {"Dairy cows 5"}},
        {"calculations",
         [&](ListModel& l) {
             bool visible = false;
             fill_calculations_list(state, l, visible, 12, 0, {});
         },
         {"Enteric 1"}},
        {"modifiers",
         [&](ListModel& l) { fill_modifiers_list(state, l, 2, {}); },
         {"Feed additive 1"}},
        {"classes by name",
         [&](ListModel& l) { fill_modifier_classes_list(state, l, QVariant(1), 1); },
         {"No additive 1", "3-NOP 2"}},
        {"class IDs",
         [&](ListModel& l) { fill_modifier_classes_list(state, l, QVariant(1), 2); },
         {"1 0", "2 0"}},
        {"every stored class",
         [&](ListModel& l) { fill_stored_modifier_classes_list(state, l, QVariant(1)); },
         {"No additive 1", "3-NOP 2", "Second name 1", "No additive 1", "3-NOP 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filler);
        ListModel list;
        c.fill(list);
        EXPECT_EQ(entries(list), c.listed);
    }
}

}  // namespace
}  // namespace kestran
