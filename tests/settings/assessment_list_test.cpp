#include "assessment_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "case_blind_names.h"
#include "changed_sources.h"
#include "damaged_files.h"
#include "database_content.h"
#include "database.h"
#include "dialog_service.h"
#include "file_bytes.h"
#include "file_management.h"
#include "file_replacement.h"
#include "journal_on_disk.h"
#include "program_state.h"
#include "saved_through_link.h"
#include "settings_store.h"
#include "small_disk.h"
#include "sqlite_file_check.h"
#include "user_database_files.h"

namespace kestran {
namespace {

using Col = AssessmentRow::Column;

class AssessmentListTest : public ::testing::Test {
  protected:
    // The windows around the list, as records.
    AssessmentListHooks recording_hooks() {
        return {[this] { wizard_modes.push_back(state.wizard_mode); },
                [this](bool on) { available.push_back(on); },
                [this](const QString& f) { folders.push_back(f); }};
    }
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        state.decimal_separator = QStringLiteral(".");
        state.files_db_path = path(QStringLiteral("KESTRAN_Files.mdb"));
        state.documents_folder = folder.path();
    }
    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }
    // A saved assessment listed under its name, with totals when given.
    QString add(const QString& name, const QString& farm, std::optional<double> emissions = {},
                std::optional<double> sequestration = {}) {
        const QString file = path(name + QStringLiteral(".kmd"));
        create_farm_save_db(file);
        Database db = Database::open(file);
        db.execute(QStringLiteral("INSERT INTO [XSave Farm] VALUES (?)"), {farm});
        if (emissions)
            db.execute(QStringLiteral("INSERT INTO [XSave Results] VALUES (?, ?)"),
                       {*emissions, sequestration.value_or(0)});
        remember_recent_file(state, name, farm, file);
        return file;
    }
    int table_rows() {
        Database db = Database::open(state.files_db_path);
        return db.OpenRecordset(Select(QStringLiteral("Files"))).RecordCount();
    }
    QStringList column(Col c) const {
        QStringList out;
        for (const AssessmentRow& r : list.rows()) out << r[c];
        return out;
    }
    QStringList selected_names() const {
        QStringList out;
        for (std::size_t i = 0; i < list.rows().size(); ++i)
            if (list.is_selected(static_cast<int>(i))) out << list.rows()[i][Col::Name];
        return out;
    }

    QTemporaryDir folder;
    ProgramState state;
    SettingsStore store;
    ScriptedDialogService dialogs;
    std::vector<int> wizard_modes;
    std::vector<bool> available;
    std::vector<QString> folders;
    AssessmentList list{state, store, dialogs, recording_hooks()};
};

TEST_F(AssessmentListTest, AnEmptyListHasNoSelectionAndNoRun) {
    list.open();
    EXPECT_TRUE(list.rows().empty());
    EXPECT_EQ(list.current(), -1);
    EXPECT_FALSE(list.run_enabled());
    add(QStringLiteral("One"), QStringLiteral("Farm"));
    list.refresh();
    EXPECT_EQ(list.current(), 0);
    EXPECT_TRUE(list.run_enabled());
}

TEST_F(AssessmentListTest, RefreshDropsRowsWhoseFileIsGone) {
    add(QStringLiteral("Keep"), QStringLiteral("A"));
    const QString gone = add(QStringLiteral("Gone"), QStringLiteral("B"));
    add(QStringLiteral("Also gone"), QStringLiteral("C"));
    QFile::remove(gone);
    QFile::remove(path(QStringLiteral("Also gone.kmd")));
    list.open();
    EXPECT_EQ(column(Col::Name), QStringList{"Keep"});
    EXPECT_EQ(table_rows(), 1);
}

TEST_F(AssessmentListTest, TotalsAreRoundedAlignedOrNotCalculated) {
    add(QStringLiteral("a"), QStringLiteral("F"), 5.25, 12.3456);
    add(QStringLiteral("b"), QStringLiteral("F"), 120.5, 0);
    add(QStringLiteral("c"), QStringLiteral("F"));
    add(QStringLiteral("d"), QStringLiteral("F"), -99, -3.125);
    list.open();
    EXPECT_EQ(column(Col::Emissions),
              (QStringList{"  5.25", "120.5", "Not calculated", "Not calculated"}));
    EXPECT_EQ(column(Col::Sequestration),
              (QStringList{"12.346", " 0", "Not calculated", "-3.125"}));
    EXPECT_EQ(column(Col::Farm), (QStringList{"F", "F", "F", "F"}));

    std::vector<AssessmentRow> rows(2);
    rows[0].cells[Col::Emissions] = QStringLiteral("5,25");
    rows[1].cells[Col::Emissions] = QStringLiteral("120,5");
    AssessmentList::align_column(rows, Col::Emissions, QLatin1Char(','));
    EXPECT_EQ(rows[0][Col::Emissions], "  5,25");
}

// A saved total of every kind a file may hold, read as the wizard reads it: a number, number text
// in the program's form (the DOUBLE field keeps text only when it is no number SQLite reads), and
// what is no number or has two readings, which is no total: "Not calculated", as for a file
// without one, never 0.
TEST_F(AssessmentListTest, ASavedTotalThatIsNoNumberIsNotCalculated) {
    const struct {
        const char* name;
        const char* emissions;  // SQL value
        const char* shown;
    } cases[] = {
        {"number", "826.29", "826.29"},
        {"zero", "0", "0"},
        {"text", "'826.29'", "826.29"},
        {"no number", "'many'", "Not calculated"},
        {"two readings", "'1,000'", "Not calculated"},
        {"empty text", "''", "Not calculated"},
        {"null", "NULL", "Not calculated"},
        {"binary", "x'00'", "Not calculated"},
        {"infinite", "1e999", "Not calculated"},
    };
    for (const auto& c : cases) {
        const QString file = add(QString::fromLatin1(c.name), QStringLiteral("F"));
        Database::open(file).execute(QStringLiteral("INSERT INTO [XSave Results] VALUES (") +
                                     QLatin1String(c.emissions) + QStringLiteral(", 0)"));
    }
    list.open();
    for (const auto& c : cases) {
        const auto row = std::find_if(list.rows().begin(), list.rows().end(),
                                      [&](const AssessmentRow& r) {
                                          return r[Col::Name] == QLatin1String(c.name);
                                      });
        ASSERT_NE(row, list.rows().end()) << c.name;
        EXPECT_EQ((*row)[Col::Emissions].trimmed(), QLatin1String(c.shown)) << c.name;
    }
}

// Quotes and the SQL wildcards are plain text in a search; "*" and "?" are its wildcards.
TEST_F(AssessmentListTest, SearchTakesQuotesAndSqlWildcardsLiterally) {
    add(QStringLiteral("O'Brien"), QStringLiteral("Hill's end"));
    add(QStringLiteral("100% grass"), QStringLiteral("Low_land"));
    add(QStringLiteral("Plain"), QStringLiteral("LowXland"));
    list.open();
    struct Case {
        const char* text;
        AssessmentList::SearchField field;
        QStringList names;
    };
    const Case cases[] = {
        {"'", AssessmentList::SearchField::Assessment, {"O'Brien"}},
        {"%", AssessmentList::SearchField::Assessment, {"100% grass"}},
        {"'s e", AssessmentList::SearchField::Farm, {"O'Brien"}},
        {"w_l", AssessmentList::SearchField::Farm, {"100% grass"}},
        {"w?l", AssessmentList::SearchField::Farm, {"100% grass", "Plain"}},
        {"", AssessmentList::SearchField::Farm, {"O'Brien", "100% grass", "Plain"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        list.search_text = QString::fromUtf8(c.text);
        list.search_field = c.field;
        list.refresh();
        EXPECT_EQ(column(Col::Name), c.names);
    }
    list.search_all();
    EXPECT_EQ(list.rows().size(), 3u);
    EXPECT_EQ(table_rows(), 3);
}

// The search on either field ignores the case of every letter (`case_blind_names.h`).
TEST_F(AssessmentListTest, SearchIgnoresTheCaseOfEveryLetter) {
    for (const QString& name : test::case_blind_names()) add(name, name);
    list.open();
    for (const auto field :
         {AssessmentList::SearchField::Assessment, AssessmentList::SearchField::Farm}) {
        SCOPED_TRACE(field == AssessmentList::SearchField::Farm ? "Farm" : "Assessment");
        list.search_field = field;
        test::expect_case_blind_filter(
            [&](const QString& typed) {
                list.search_text = typed;
                list.refresh();
            },
            [&] { return column(field == AssessmentList::SearchField::Farm ? Col::Farm : Col::Name); });
    }
}

TEST_F(AssessmentListTest, RemoveKeepsTheFilesAndReselectsTheRowAbove) {
    QStringList files;
    for (const char* n : {"r1", "r2", "r3", "r4"})
        files << add(QString::fromLatin1(n), QStringLiteral("F"));
    list.open();
    list.set_selection({3}, 3);
    dialogs.answer_msgbox(msgbox::Yes);
    list.remove();
    EXPECT_EQ(dialogs.asked().back().prompt, "Are you sure you to remove this Assessment?");
    EXPECT_EQ(column(Col::Name), (QStringList{"r1", "r2", "r3"}));
    EXPECT_EQ(selected_names(), QStringList{"r3"});
    for (const QString& f : files) EXPECT_TRUE(QFile::exists(f));

    list.set_selection({0, 1}, 0);
    dialogs.answer_msgbox(msgbox::No);
    list.remove();
    EXPECT_EQ(dialogs.asked().back().prompt, "Are you sure you to remove these Assessments?");
    EXPECT_EQ(list.rows().size(), 3u);

    dialogs.answer_msgbox(msgbox::Yes);
    list.remove();
    EXPECT_EQ(column(Col::Name), QStringList{"r3"});
    EXPECT_EQ(selected_names(), QStringList{"r3"});
    EXPECT_EQ(table_rows(), 1);
}

TEST_F(AssessmentListTest, SaveAsCopiesAndSelectsTheCopy) {
    const QString source = add(QStringLiteral("Original"), QStringLiteral("Hill"), 1, 2);
    add(QStringLiteral("Other"), QStringLiteral("Vale"));
    list.open();
    const QString copy = path(QStringLiteral("Copy's.kmd"));
    dialogs.answer_file(copy);
    list.save_as();
    EXPECT_EQ(test::database_content(copy), test::database_content(source));
    EXPECT_FALSE(QFile::exists(copy + ".part"));
    EXPECT_EQ(selected_names(), QStringList{"Copy's"});
    EXPECT_EQ(list.rows()[list.current()][Col::Farm], "Hill");
    EXPECT_EQ(state.current_farm_name, "");

    list.select_all();
    dialogs.answer_msgbox(msgbox::OK);
    list.save_as();
    EXPECT_EQ(dialogs.asked().back().title, "Cannot proceed");

    // A target that cannot be written: the save error, and the list is left as it was.
    list.set_selection({0}, 0);
    dialogs.answer_file(path(QStringLiteral("no folder/x.kmd")));
    dialogs.answer_msgbox(msgbox::OK);
    list.save_as();
    EXPECT_EQ(dialogs.asked().back().title, "Save Error");
    EXPECT_EQ(list.rows().size(), 3u);
}

// Save As onto an existing file: the copy takes its place with the replaced file's permissions
// and group, and a user's file named like the old temporary ("….part") is not touched.
TEST_F(AssessmentListTest, SaveAsOntoAFileKeepsItsPermissionsAndGroup) {
    const QString source = add(QStringLiteral("Original"), QStringLiteral("Hill"), 1, 2);
    list.open();
    const QString target = path(QStringLiteral("Shared [v2].kmd"));
    create_farm_save_db(target);
    const QByteArray name = QFile::encodeName(target);
    ASSERT_EQ(::chmod(name.constData(), 0440), 0);
    const gid_t group = ::geteuid() == 0 ? 100 : ::getegid();
    ASSERT_EQ(::chown(name.constData(), static_cast<uid_t>(-1), group), 0);
    test::write_all(target + ".part", "the user's own");
    dialogs.answer_file(target);
    list.save_as();
    EXPECT_EQ(test::database_content(target), test::database_content(source));
    struct stat info {};
    ASSERT_EQ(::stat(name.constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0440u);
    EXPECT_EQ(info.st_gid, group);
    EXPECT_EQ(test::read_all(target + ".part"), "the user's own");
    EXPECT_EQ(selected_names(), QStringList{"Shared [v2]"});
}

// Save As to a name as long as the file system allows, of two-byte letters, and onto a link to
// a shared folder's file: the copy is made, the link stays a link and the linked file takes the
// copy with its permissions, and no temporary is left in either folder.
TEST_F(AssessmentListTest, SaveAsWritesALongNameAndTheFileALinkLeadsTo) {
    const test::JournalOnDisk as_the_program_writes;
    const QString source = add(QStringLiteral("Original"), QStringLiteral("Hill"), 1, 2);
    list.open();
    const QString long_name = path(QString(125, QChar(0x3B1)) + QStringLiteral(".kmd"));
    dialogs.answer_file(long_name);
    list.save_as();
    EXPECT_EQ(test::database_content(long_name), test::database_content(source));
    EXPECT_EQ(selected_names(), QStringList{QString(125, QChar(0x3B1))});

    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("shared")));
    const QString shared = path(QStringLiteral("shared/Hill.kmd"));
    create_farm_save_db(shared);
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0640), 0);
    const QString link = path(QStringLiteral("Hill link.kmd"));
    ASSERT_TRUE(QFile::link(QStringLiteral("shared/Hill.kmd"), link));
    list.set_selection({0}, 0);
    dialogs.answer_file(link);
    list.save_as();
    EXPECT_EQ(test::database_content(shared), test::database_content(source));
    test::expect_saved_through_link(link, shared, 0640,
                                    {folder.path(), path(QStringLiteral("shared"))});
}

// Save As onto a full disk, over a file there or under a new name: the message says why, as
// every other save's does, the file there keeps its bytes, no new file is made and nothing of
// the copy is left on the disk.
TEST_F(AssessmentListTest, SaveAsOntoAFullDiskSaysWhyAndLeavesTheDiskAsItWas) {
    test::SmallDisk disk(256 << 10);
    if (!disk.mounted()) GTEST_SKIP() << "no disk of its own: " << disk.why_not().toStdString();
    add(QStringLiteral("Original"), QStringLiteral("Hill"), 1, 2);
    list.open();
    const QString there = disk.filePath(QStringLiteral("There.kmd"));
    test::write_all(there, "the version there");
    disk.fill();
    for (const QString& target : {there, disk.filePath(QStringLiteral("New.kmd"))}) {
        SCOPED_TRACE(target.toStdString());
        dialogs.answer_file(target);
        dialogs.answer_msgbox(msgbox::OK);
        list.save_as();
        EXPECT_EQ(dialogs.asked().back().title, "Save Error");
        EXPECT_EQ(dialogs.asked().back().prompt,
                  "The file was not saved: there is not enough free space on the disk.\n\nAny "
                  "earlier version of the file is unchanged.");
    }
    EXPECT_EQ(test::read_all(there), "the version there");
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{".filler", "There.kmd"}));
    EXPECT_EQ(column(Col::Name), QStringList{"Original"});
}

// A listed farm replaced by a copy that still reads but fails SQLite's integrity check, its
// totals no longer listed: Save As under a new name and over a sound farm (its replacing agreed
// to) is refused naming the damaged file, as its Run is; no file is made, the sound farm keeps
// its bytes and the list is as it was.
TEST_F(AssessmentListTest, SaveAsOfADamagedFarmIsRefusedAndWritesNothing) {
    const QString damaged = add(QStringLiteral("Damaged"), QStringLiteral("Hill"), 826.29, 0);
    const QString sound = add(QStringLiteral("Sound"), QStringLiteral("Vale"), 402.17, 0);
    list.open();
    Database::open(damaged).exec_script(
        QStringLiteral("INSERT INTO [XSave Items] VALUES ('E1'), ('C1'), ('S12'), ('S13');"));
    test::damage_page_holding(damaged, "S12");
    list.refresh();
    ASSERT_EQ(column(Col::Name), (QStringList{"Damaged", "Sound"}));
    ASSERT_EQ(list.rows()[0][Col::Emissions], "Not calculated");
    const QByteArray sound_before = test::read_all(sound);
    const QString refusal =
        QStringLiteral(
            "The file was not saved: the file \"%1\" is damaged: %2. It was not copied.\n\nAny "
            "earlier version of the file is unchanged.")
            .arg(damaged, kFailsIntegrityCheckReason);
    for (const QString& target : {path(QStringLiteral("New name.kmd")), sound}) {
        SCOPED_TRACE(target.toStdString());
        list.set_selection({0}, 0);
        dialogs.answer_file(target);
        dialogs.answer_msgbox(msgbox::OK);
        list.save_as();
        EXPECT_EQ(dialogs.asked().back().title, "Save Error");
        EXPECT_EQ(dialogs.asked().back().prompt, refusal);
    }
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("New name.kmd"))));
    EXPECT_EQ(test::read_all(sound), sound_before);
    EXPECT_EQ(column(Col::Name), (QStringList{"Damaged", "Sound"}));
    EXPECT_EQ(table_rows(), 2);
}

// The list reads each farm's totals with SQLite's integrity check: a listed farm that another
// program replaced by a damaged copy, whose totals still read, has none to show ("Not
// calculated", as a farm whose totals cannot be read), beside a sound farm's; its file keeps its
// bytes, and opening it from the list names what is wrong with it. Put back, it lists its totals.
TEST_F(AssessmentListTest, AFarmReplacedByADamagedCopyListsNoTotals) {
    const QString hill = add(QStringLiteral("Hill"), QStringLiteral("Hill"), 826.29, 12.5);
    add(QStringLiteral("Vale"), QStringLiteral("Vale"), 402.17, 0);
    Database::open(hill).exec_script(
        QStringLiteral("INSERT INTO [XSave Items] VALUES ('E1'), ('C1'), ('S12'), ('S13');"));
    const QByteArray sound = test::read_all(hill);
    list.open();
    ASSERT_EQ(column(Col::Emissions), (QStringList{"826.29", "402.17"}));

    test::replace_by_a_damaged_copy(hill, "S12");
    const QByteArray damaged = test::read_all(hill);
    list.refresh();
    EXPECT_EQ(column(Col::Name), (QStringList{"Hill", "Vale"}));
    EXPECT_EQ(column(Col::Emissions), (QStringList{"Not calculated", "402.17"}));
    EXPECT_EQ(column(Col::Sequestration), (QStringList{"Not calculated", "0"}));
    EXPECT_EQ(test::read_all(hill), damaged);
    dialogs.answer_msgbox(msgbox::OK);
    list.set_selection({0}, 0);
    EXPECT_FALSE(list.open_selected());
    EXPECT_TRUE(wizard_modes.empty());
    EXPECT_EQ(dialogs.asked().back().prompt,
              kDamagedFileText.arg(hill, kFailsIntegrityCheckReason));

    test::write_all(hill, sound);
    list.refresh();
    EXPECT_EQ(column(Col::Emissions), (QStringList{"826.29", "402.17"}));
}

// The listed farm as another program left it, the farm renamed: the change cut short (its
// journal beside the file), the change committed in the write-ahead log beside it (that program
// ended without a checkpoint), the change cut short on a disk mounted read-only. Save As writes
// the farm as SQLite reads it, in the rollback journal mode, with nothing beside the copy: the
// change undone, or the commit taken in; where the change cannot be undone nothing is written and
// the error names the journal. Before, the copy took the file's bytes as they lay: the commit in
// the log was lost, the copy came out in write-ahead mode and kept a log and its index beside it
// once read.
TEST_F(AssessmentListTest, SaveAsCopiesTheFarmAsSQLiteReadsIt) {
    const test::JournalOnDisk as_the_program_writes;
    for (const test::SourceState& left : test::kSourceStates) {
        SCOPED_TRACE(left.what);
        const test::ChangedSource farm(
            left.how, QStringLiteral("Changed.kmd"),
            [](const QString& p) {
                create_farm_save_db(p);
                Database::open(p).execute(QStringLiteral("INSERT INTO [XSave Farm] VALUES ('Hill')"));
            },
            QStringLiteral("UPDATE [XSave Farm] SET Farm = 'Renamed'"));
        remember_recent_file(state, QStringLiteral("Changed"), QStringLiteral("Hill"), farm.path());
        list.open();
        list.set_selection({0}, 0);
        const QString copy = path(QStringLiteral("Copy.kmd"));
        QFile::remove(copy);
        dialogs.answer_file(copy);
        if (!farm.readable()) dialogs.answer_msgbox(msgbox::OK);
        list.save_as();

        if (farm.readable()) {
            EXPECT_EQ(Database::open_for_reading(copy)
                          .OpenRecordset(Select(QStringLiteral("XSave Farm")))
                          .text(QStringLiteral("Farm")),
                      farm.change_committed() ? QStringLiteral("Renamed") : QStringLiteral("Hill"));
            EXPECT_EQ(test::header_journal_mode(copy), test::kRollbackMode);
        } else {
            EXPECT_EQ(dialogs.asked().back().title, kSaveErrorTitle);
            EXPECT_TRUE(dialogs.asked().back().prompt.contains(unfinished_change_reason(farm.path())))
                << dialogs.asked().back().prompt.toStdString();
            EXPECT_FALSE(QFile::exists(copy));
        }
        QStringList beside = QDir(folder.path()).entryList({QStringLiteral("Copy.kmd*")},
                                                          QDir::Files | QDir::Hidden);
        EXPECT_EQ(beside, farm.readable() ? QStringList{QStringLiteral("Copy.kmd")} : QStringList());
        Database::open(state.files_db_path).execute(QStringLiteral("DELETE FROM Files"));
    }
}

TEST_F(AssessmentListTest, EditDataAndSaveAsOnAVanishedFileSayUnableToLocate) {
    const QString file = add(QStringLiteral("Lost"), QStringLiteral("F"));
    add(QStringLiteral("Kept"), QStringLiteral("F"));
    list.open();
    list.set_selection({0}, 0);
    QFile::remove(file);
    dialogs.answer_msgbox(msgbox::OK);
    list.edit_data();
    EXPECT_EQ(dialogs.asked().back().title, "Assessment file does not exist");
    EXPECT_EQ(column(Col::Name), QStringList{"Kept"});
    EXPECT_TRUE(wizard_modes.empty());
    EXPECT_EQ(state.wizard_mode, 0);
}

// Run on a file that vanished or is damaged: one message naming it, the list refreshed.
TEST_F(AssessmentListTest, RunOnAnUnusableFileNamesItAndChangesNothing) {
    const QString damaged = path(QStringLiteral("Damaged.kmd"));
    test::write_all(damaged, "not a database");
    remember_recent_file(state, QStringLiteral("Damaged"), QStringLiteral("F"), damaged);
    const QString good = add(QStringLiteral("Good"), QStringLiteral("Dale"));
    state.current_assessment_path = QStringLiteral("/before.kmd");
    list.open();
    list.set_selection({0}, 0);
    dialogs.answer_msgbox(msgbox::OK);
    list.run_selected();
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_TRUE(dialogs.asked()[0].prompt.contains(damaged));
    EXPECT_TRUE(wizard_modes.empty());
    EXPECT_EQ(state.current_assessment_path, "/before.kmd");

    list.set_selection({1}, 1);
    list.run_selected();
    EXPECT_EQ(wizard_modes, std::vector<int>{0});
    EXPECT_EQ(state.current_assessment_path, good);
    EXPECT_EQ(state.current_farm_name, "Dale");
    EXPECT_EQ(available, std::vector<bool>{true});

    list.set_selection({1}, 1);
    list.edit_data();
    EXPECT_EQ(wizard_modes.back(), 1);
}

TEST_F(AssessmentListTest, RunAndDataNeedASelection) {
    add(QStringLiteral("One"), QStringLiteral("F"));
    list.open();
    list.set_selection({}, -1);
    EXPECT_EQ(list.update_selection_state(), 0);
    EXPECT_FALSE(list.run_enabled());
    list.run_selected();
    list.edit_data();
    EXPECT_TRUE(wizard_modes.empty());
    list.select_all();
    EXPECT_TRUE(list.run_enabled());
}

TEST_F(AssessmentListTest, TheDateColumnSortsChronologicallyBothWays) {
    const QDateTime base(QDate(2020, 1, 1), QTime(12, 0));
    const struct {
        const char* name;
        int days;
    } files[] = {{"mid", 40}, {"old", 2}, {"new", 400}};
    for (const auto& f : files) {
        QFile file(add(QString::fromLatin1(f.name), QStringLiteral("F")));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(base.addDays(f.days), QFileDevice::FileModificationTime));
    }
    list.open();
    list.header_clicked(Col::Modified);
    EXPECT_FALSE(list.ascending());
    EXPECT_EQ(column(Col::Name), (QStringList{"new", "mid", "old"}));
    list.header_clicked(Col::Modified);
    EXPECT_EQ(column(Col::Name), (QStringList{"old", "mid", "new"}));
    // One direction for the whole list: the next column goes the other way.
    list.header_clicked(Col::Name);
    EXPECT_EQ(column(Col::Name), (QStringList{"old", "new", "mid"}));
}

TEST_F(AssessmentListTest, OpenFileListsAndSelectsIt) {
    add(QStringLiteral("First"), QStringLiteral("F"));
    const QString outside = path(QStringLiteral("Outside.kmd"));
    create_farm_save_db(outside);
    Database::open(outside).execute(QStringLiteral("INSERT INTO [XSave Farm] VALUES (?)"),
                                    {QStringLiteral("Moor")});
    list.open();
    dialogs.answer_file(outside);
    list.open_file();
    EXPECT_EQ(selected_names(), QStringList{"Outside"});
    EXPECT_EQ(state.current_farm_name, "Moor");
    EXPECT_EQ(state.current_assessment_path, "");

    dialogs.answer_file(path(QStringLiteral("First.kmd")) + "x");
    dialogs.answer_msgbox(msgbox::OK);
    list.open_file();
    EXPECT_EQ(list.rows().size(), 2u);

    // A farm file with a damaged page, which no opening takes, is not listed.
    const QString damaged = path(QStringLiteral("Damaged.kmd"));
    test::make_file_with_damaged_page(damaged, QStringLiteral("kmd"));
    dialogs.answer_file(damaged);
    dialogs.answer_msgbox(msgbox::OK);
    list.open_file();
    EXPECT_EQ(dialogs.asked().back().prompt,
              kDamagedFileText.arg(damaged, kFailsIntegrityCheckReason));
    EXPECT_EQ(list.rows().size(), 2u);
    EXPECT_EQ(selected_names(), QStringList{"Outside"});
}

TEST_F(AssessmentListTest, OpenFolderGivesTheFolderWithItsSlash) {
    add(QStringLiteral("One"), QStringLiteral("F"));
    list.open();
    list.open_containing_folder();
    EXPECT_EQ(folders, std::vector<QString>{folder.path() + "/"});
}

}  // namespace
}  // namespace kestran
