#include "next_free_id.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <vector>

#include "core_test_db.h"
#include "database.h"
#include "user_database_files.h"

namespace kestran {
namespace {

using test::TempCoreDatabase;

TEST(NextFreeId, LowestFreeIdUpToOneAboveTheRowCount) {
    const TempCoreDatabase db(QString{});
    const ProgramState state = test::state_on(db);
    struct Case {
        const char* ids;  // Unit_ID values of the rows, in stored order
        long long expected;
    };
    const Case cases[] = {
        {"", 1},        {"1, 2, 3", 4}, {"1, 3, 4", 2}, {"2, 3", 1},        {"3, 2, 1", 4},
        {"1, 2, 7", 3}, {"0, 1", 2},    {"1, 1", 2},    {"-1, 1, NULL", 2}, {"100000", 1},
    };
    for (const Case& c : cases) {
        db.exec(QStringLiteral("DELETE FROM [Units];"));
        const QString ids = QString::fromUtf8(c.ids);
        for (const QString& id : ids.split(QStringLiteral(", "), Qt::SkipEmptyParts))
            db.exec(QStringLiteral("INSERT INTO [Units] ([Unit_ID]) VALUES (%1);").arg(id));
        EXPECT_EQ(next_unit_id(state), c.expected) << "IDs " << c.ids;
    }
}

TEST(NextFreeId, EachAllocatorAsksItsOwnTable) {
    const TempCoreDatabase db;
    ProgramState state = test::state_on(db);
    state.current_bookmark_path = db.file_path(QStringLiteral("marks.kbf"));
    create_bookmark_db(state.current_bookmark_path);
    struct Case {
        const char* what;
        std::function<long long(const ProgramState&)> next;
        long long expected;
    };
    const Case cases[] = {
        {"components", next_component_id, 10},
        {"references", next_reference_id, 3},
        {"bookmarks of a new file", next_bookmark_id, 1},
        {"calculations", next_calculation_id, 18},
        {"data items", next_data_item_id, 6},
        {"case studies", next_case_study_id, 3},
        {"case study options", next_case_study_option_id, 4},
        {"units", next_unit_id, 5},
        {"modifiers", next_modifier_id, 7},
        {"modifier classes", next_modifier_class_id, 1},
        {"typology", next_typology_id, 5},
    };
    for (const Case& c : cases) EXPECT_EQ(c.next(state), c.expected) << c.what;

    Database::open(state.current_bookmark_path)
        .exec_script(QStringLiteral("INSERT INTO [Bookmarks] VALUES (1, 'A');"));
    EXPECT_EQ(next_bookmark_id(state), 2);
}

TEST(NextFreeId, MissingBookmarkFileIsAnError) {
    const TempCoreDatabase db(QString{});
    ProgramState state = test::state_on(db);
    state.current_bookmark_path = db.file_path(QStringLiteral("missing.kbf"));
    EXPECT_THROW(next_bookmark_id(state), DatabaseError);
}

}  // namespace
}  // namespace kestran
