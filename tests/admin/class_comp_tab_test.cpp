#include "class_comp_tab.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "admin_test_db.h"
#include "shipped_core_db.h"

namespace kestran {
namespace {

using test::make_core_db;
using test::rows_of;
using test::source_text;

const QStringList kFields{QStringLiteral("Class ID"), QStringLiteral("Comp ID"),
                          QStringLiteral("Table")};
const QStringList kTables{QStringLiteral("Emissions"), QStringLiteral("Sequestration"),
                          QStringLiteral("Economic"), QStringLiteral("Other impacts"),
                          QStringLiteral("Energy")};

std::vector<long long> ids_once(Database& db, const QString& table, const QString& field) {
    std::vector<long long> ids;
    std::unordered_set<long long> seen;
    for (Recordset rs = db.OpenRecordset(Select(table)); !rs.Eof(); rs.MoveNext())
        if (seen.insert(rs.whole(field)).second) ids.push_back(rs.whole(field));
    return ids;
}

// The table by its definition: for each class, each component and each factor table, one
// pattern-match query for a row of that component whose key holds "-class-".
std::vector<QStringList> by_definition(Database& db) {
    std::vector<QStringList> rows;
    const auto components =
        ids_once(db, QStringLiteral("Components"), QStringLiteral("Component ID"));
    for (long long class_id :
         ids_once(db, QStringLiteral("Modifier Classes"), QStringLiteral("Class ID")))
        for (long long component : components)
            for (const QString& table : kTables) {
                const Select query =
                    Select(table)
                        .where(Condition::eq(QStringLiteral("Component ID"), component))
                        .and_(Condition::class_in_key(class_id));
                if (db.OpenRecordset(query).RecordCount() > 0)
                    rows.push_back({QString::number(class_id), QString::number(component), table});
            }
    return rows;
}

TEST(ClassCompTab, OccurrencesClassByClassThenComponentThenTable) {
    QTemporaryDir dir;
    Database db =
        make_core_db(dir, source_text(QStringLiteral("tests/admin/class_comp_tab_fixture.sql")));
    db.exec_script(QStringLiteral("INSERT INTO [Class-Comp-Tab] VALUES (99, 99, 'Emissions');"));
    rebuild_class_comp_tab(db);
    const std::vector<QStringList> expected{
        {"17", "12", "Emissions"},    {"17", "12", "Energy"},  {"3", "12", "Emissions"},
        {"3", "12", "Other impacts"}, {"3", "7", "Emissions"}, {"1", "5", "Sequestration"},
        {"11", "20", "Emissions"},    {"7", "20", "Economic"},
    };
    EXPECT_EQ(rows_of(db, QStringLiteral("Class-Comp-Tab"), kFields), expected);
}

TEST(ClassCompTab, OnePassEqualsTheDefinitionOnTheFixture) {
    QTemporaryDir dir;
    Database db =
        make_core_db(dir, source_text(QStringLiteral("tests/admin/class_comp_tab_fixture.sql")));
    rebuild_class_comp_tab(db);
    EXPECT_EQ(rows_of(db, QStringLiteral("Class-Comp-Tab"), kFields), by_definition(db));
}

TEST(ClassCompTab, OnePassEqualsTheDefinitionOnTheShippedDatabase) {
    QTemporaryDir dir;
    Database db = test::copy_of_shipped_core_db(dir);
    rebuild_class_comp_tab(db);
    const auto rows = rows_of(db, QStringLiteral("Class-Comp-Tab"), kFields);
    EXPECT_FALSE(rows.empty());
    EXPECT_EQ(rows, by_definition(db));
}

TEST(ClassCompTab, NoClassOrNoComponentLeavesTheTableEmpty) {
    for (const char* sql : {"INSERT INTO [Components] VALUES (12, 'Twelve', 1, 2, 0);",
                            "INSERT INTO [Modifier Classes] ([Class ID]) VALUES (3);"}) {
        QTemporaryDir dir;
        Database db = make_core_db(dir, QString::fromLatin1(sql));
        db.exec_script(QStringLiteral(
            "INSERT INTO [Emissions] ([Component ID], [Modifiers]) VALUES (12, '-3-');"
            "INSERT INTO [Class-Comp-Tab] VALUES (3, 12, 'Emissions');"));
        rebuild_class_comp_tab(db);
        EXPECT_TRUE(rows_of(db, QStringLiteral("Class-Comp-Tab"), kFields).empty()) << sql;
    }
}

}  // namespace
}  // namespace kestran
