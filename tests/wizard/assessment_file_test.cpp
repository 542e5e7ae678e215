#include "assessment_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <optional>

#include "damaged_files.h"
#include "database.h"
#include "file_management.h"
#include "file_replacement.h"
#include "full_disk.h"
#include "journal_on_disk.h"
#include "linked_folder.h"
#include "one_field_lookups.h"
#include "qt_print.h"
#include "saved_results_loader.h"
#include "saved_through_link.h"
#include "user_database_files.h"
#include "wizard_file_fixture.h"
#include "wizard_selection.h"

namespace kestran {
namespace {

using test::WizardFiles;

QByteArray bytes_of(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QStringList kStoredItems{"E1", "C1", "S12", "S41", "M1", "N2"};
const QStringList kStoredData{"1|120", "8|0", "7|35.5"};

class AssessmentFileTest : public testing::Test, public WizardFiles {
  protected:
    // Saves through Save As into a new file of the folder.
    QString save_as(const QString& name) {
        dialogs.answer_file(path(name));
        EXPECT_TRUE(file().mnuFileSaveAs());
        return path(name);
    }
    // A second wizard opening the file at `path` into models of its own.
    struct Reopened {
        TreeModel t1, t2, t3;
        Grid quantities{1, 4};
        ListModel list5{true}, list3, list2;
        WizardFlags flags;
        RunContext ctx;
    };
    void reopen(Reopened& w, const QString& file_path, int scenario = 0) {
        WizardFiles::build_trees(w.t1, w.t2, w.t3);
        for (Grid* g : stored_result_grids(w.ctx)) *g = Grid(1, 1);
        ProgramState& s = state;
        s.current_assessment_path = file_path;
        s.xsave_scenario = scenario;
        AssessmentFile reader(s, dialogs,
                              {w.t1, w.t2, w.t3, w.quantities, w.list5, w.list3, w.list2}, w.flags,
                              stored_result_grids(w.ctx), w.ctx.core_data);
        reader.open_data(w.t1, 1);
        reader.open_components();
        reader.open_mods();
    }
    QStringList texts(const ListModel& list) {
        QStringList t;
        for (int i = 0; i < list.ListCount(); ++i) t << list.List(i);
        return t;
    }
    void ran(double emissions, double sequestration) {
        state.current_total_emissions = emissions;
        state.current_total_sequestration = sequestration;
    }
    std::vector<QString> temporary_files() {
        std::vector<QString> found;
        for (const QString& n : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
            if (n.startsWith('.')) found.push_back(n);
        return found;
    }
};

TEST_F(AssessmentFileTest, AFarmSavedAndReopenedComesBackWhole) {
    ran(42.5, 3.25);
    const QString kmd = save_as("Hill farm.kmd");
    EXPECT_TRUE(dialogs.asked().size() == 1 && dialogs.asked()[0].kind == "save_file");
    EXPECT_EQ(rows(kmd, "XSave Items"), kStoredItems);
    EXPECT_EQ(rows(kmd, "XSave Data"), kStoredData);
    EXPECT_EQ(rows(kmd, "XSave Farm"), QStringList{"Hill farm"});
    EXPECT_EQ(rows(kmd, "XSave Mitigation Options"), (QStringList{"4", "6"}));
    EXPECT_EQ(rows(kmd, "XSave Results"), QStringList{"42.5|3.25"});
    EXPECT_EQ(MSFlexGrid2.TextMatrix(2, WizardSelection::QuantityCol::Data), "0")
        << "a blank quantity is written back as 0";
    EXPECT_EQ(flags.unsaved_changes, 0);

    Reopened w;
    reopen(w, kmd);
    EXPECT_EQ(ticked(w.t1), ticked(TreeView1));
    EXPECT_EQ(texts(w.list3), (QStringList{"C1", "S12", "S41"}));
    EXPECT_EQ(texts(w.list2), (QStringList{"M1", "N2"}));
    EXPECT_EQ(w.flags.assessment_loaded, 1);
    // The component and modifier trees are re-ticked from the remembered codes; ticking them by
    // code directly gives the same nodes, the shared sub-component under both parents.
    AssessmentFile reader(state, dialogs,
                          {w.t1, w.t2, w.t3, w.quantities, w.list5, w.list3, w.list2}, w.flags,
                          stored_result_grids(w.ctx), w.ctx.core_data);
    reader.open_data(w.t2, 1);
    reader.open_data(w.t3, 1);
    EXPECT_EQ(ticked(w.t2), (QStringList{"1-C1", "2-S12", "3-S41", "5-S41"}));
    EXPECT_EQ(ticked(w.t3), ticked(TreeView3));

    load_xsave_results_data(state, stored_result_grids(w.ctx), dialogs);
    EXPECT_EQ(state.saved_results_loaded, 1);
    const auto saved = stored_result_grids(ctx);
    const auto loaded = stored_result_grids(w.ctx);
    for (std::size_t g = 0; g < saved.size(); ++g) {
        ASSERT_EQ(loaded[g]->Rows(), saved[g]->Rows());
        ASSERT_EQ(loaded[g]->Cols(), saved[g]->Cols());
        for (int r = 0; r < saved[g]->Rows(); ++r)
            for (int c = 0; c < saved[g]->Cols(); ++c)
                EXPECT_EQ(loaded[g]->TextMatrix(r, c), saved[g]->TextMatrix(r, c));
    }
    EXPECT_EQ(loaded[0]->TextMatrix(1, 1), "");

    // Saved again unchanged: the same content, one record set.
    const QStringList cells = rows(kmd, "XSave Results Data");
    ASSERT_TRUE(file().save_all());
    EXPECT_EQ(rows(kmd, "XSave Items"), kStoredItems);
    EXPECT_EQ(rows(kmd, "XSave Data"), kStoredData);
    EXPECT_EQ(rows(kmd, "XSave Farm"), QStringList{"Hill farm"});
    EXPECT_EQ(rows(kmd, "XSave Results"), QStringList{"42.5|3.25"});
    EXPECT_EQ(rows(kmd, "XSave Results Data"), cells);
    EXPECT_EQ(cells.size(), 6 * 6);
    EXPECT_TRUE(temporary_files().empty());
}

TEST_F(AssessmentFileTest, SaveKeepsThePathAndScenarioSaveAsMovesToAPlainFile) {
    const QString project = path("project.kpp");
    create_policy_project_db(project);
    for (const int scenario : {1, 2}) {
        SCOPED_TRACE(scenario);
        state.current_assessment_path = project;
        state.policy_project_path = project;
        state.xsave_scenario = scenario;
        state.current_farm_name = scenario == 1 ? "Before" : "After";
        ASSERT_TRUE(file().mnuFileSave());
        EXPECT_TRUE(dialogs.asked().empty()) << "a file is open: no dialog";
        EXPECT_EQ(state.current_assessment_path, project);
        EXPECT_EQ(state.xsave_scenario, scenario);
    }
    EXPECT_EQ(rows(project, "XSave Items Baseline"), kStoredItems);
    EXPECT_EQ(rows(project, "XSave Farm Baseline"), QStringList{"Before"});
    EXPECT_EQ(rows(project, "XSave Items Future"), kStoredItems);
    EXPECT_EQ(rows(project, "XSave Farm Future"), QStringList{"After"});
    EXPECT_TRUE(rows(project, "XSave Results Baseline").isEmpty()) << "no run, no results";
    EXPECT_FALSE(Database::open(project).has_table("XSave Items"));
    EXPECT_FALSE(QFileInfo::exists(state.files_db_path)) << "a project is no assessment-list entry";

    const QString kmd = save_as("copy.kmd");
    EXPECT_EQ(state.current_assessment_path, kmd);
    EXPECT_EQ(state.xsave_scenario, 0);
    EXPECT_EQ(rows(kmd, "XSave Farm"), QStringList{"After"});
    EXPECT_EQ(rows(state.files_db_path, "Files"), QStringList{"copy|After|" + kmd});
}

TEST_F(AssessmentFileTest, ResultsAreWrittenOnlyAfterARun) {
    const QString kmd = path("farm.kmd");
    create_farm_save_db(kmd);
    Database::open(kmd).exec_script(
        "INSERT INTO [XSave Results Data] VALUES (1, 0, 0, 'kept'); "
        "INSERT INTO [XSave Results] VALUES (7, 8)");
    state.current_assessment_path = kmd;
    ASSERT_TRUE(file().mnuFileSave());
    EXPECT_EQ(rows(kmd, "XSave Results Data"), QStringList{"1|0|0|kept"});
    EXPECT_EQ(rows(kmd, "XSave Results"), QStringList{"7|8"});
    ran(1, 2);
    ASSERT_TRUE(file().mnuFileSave());
    EXPECT_EQ(rows(kmd, "XSave Results"), QStringList{"1|2"});
    EXPECT_EQ(rows(kmd, "XSave Results Data").size(), 36);
    EXPECT_EQ(rows(state.files_db_path, "Files"), QStringList{"farm|Hill farm|" + kmd});
}

TEST_F(AssessmentFileTest, SaveAsCarriesTheResultsItWouldOtherwiseLose) {
    ran(42.5, 3.25);
    const QString original = save_as("original.kmd");
    const QStringList cells = rows(original, "XSave Results Data");

    // A wizard that showed the saved results and changed nothing since.
    const auto reopen_with_results = [&](int pending_run_kind) {
        state.current_assessment_path = original;
        state.current_total_emissions = -99;
        state.saved_total_emissions = get_saved_results_total(state, original, 1);
        state.saved_total_sequestration = get_saved_results_total(state, original, 2);
        for (Grid* g : stored_result_grids(ctx)) *g = Grid(1, 1);
        load_xsave_results_data(state, stored_result_grids(ctx), dialogs);
        flags.pending_run_kind = pending_run_kind;
    };
    reopen_with_results(0);
    const QString unchanged = save_as("unchanged.kmd");
    EXPECT_EQ(rows(unchanged, "XSave Results"), QStringList{"42.5|3.25"});
    EXPECT_EQ(rows(unchanged, "XSave Results Data"), cells);

    // The inputs changed since: the copy has no results.
    reopen_with_results(2);
    const QString changed = save_as("changed.kmd");
    EXPECT_TRUE(rows(changed, "XSave Results").isEmpty());
    EXPECT_TRUE(rows(changed, "XSave Results Data").isEmpty());

    // Onto the open file itself: its results stay, the selections are the new ones.
    state.current_assessment_path = original;
    state.saved_results_loaded = 0;
    TreeView1.node(2).Checked = true;
    const QString same = save_as("original.kmd");
    EXPECT_EQ(rows(same, "XSave Results"), QStringList{"42.5|3.25"});
    EXPECT_EQ(rows(same, "XSave Results Data"), cells);
    EXPECT_EQ(rows(same, "XSave Items").first(2), (QStringList{"E1", "E6"}));
}

// Farm files by the names and links the file system allows: a name as long as it takes, of
// two-byte letters, is saved by Save As and then Save; a file opened through a link from another
// folder (a shared folder's copy) is saved by Save and by Save As onto the link. Each time the
// file itself takes the new content, the link stays a link, and no temporary is left.
TEST_F(AssessmentFileTest, SaveAndSaveAsWriteALongNamedOrLinkedFarmFile) {
    const test::JournalOnDisk as_the_program_writes;
    for (const QString& name :
         {QString(118, QChar(0x3B1)) + ".kmd", QString(125, QChar(0x3B1)) + ".kmd"}) {
        SCOPED_TRACE(QFile::encodeName(name).size());
        ran(42.5, 3.25);
        const QString kmd = save_as(name);
        EXPECT_EQ(rows(kmd, "XSave Items"), kStoredItems);
        EXPECT_EQ(rows(kmd, "XSave Results"), QStringList{"42.5|3.25"});
        ran(50, 4);
        ASSERT_TRUE(file().mnuFileSave());
        EXPECT_EQ(state.current_assessment_path, kmd);
        EXPECT_EQ(rows(kmd, "XSave Results"), QStringList{"50|4"});
        EXPECT_TRUE(temporary_files().empty());
    }

    ASSERT_TRUE(QDir(dir.path()).mkdir("shared"));
    ran(1, 2);
    const QString shared = save_as("shared/Hill farm.kmd");
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0640), 0);
    const QString link = path("Hill farm.kmd");
    ASSERT_TRUE(QFile::link("shared/Hill farm.kmd", link));
    state.current_assessment_path = link;
    ran(3, 4);
    ASSERT_TRUE(file().mnuFileSave());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), shared);
    EXPECT_EQ(rows(shared, "XSave Results"), QStringList{"3|4"});
    ran(5, 6);
    save_as("Hill farm.kmd");
    EXPECT_EQ(rows(shared, "XSave Results"), QStringList{"5|6"});
    test::expect_saved_through_link(link, shared, 0640, {dir.path(), path("shared")});
}

// A farm given by a path with ".." after a link to a folder elsewhere (as the command line, the
// assessment list and the recent files give it, through `open_farm_assessment_file`) is saved by
// the wizard into the file the system opens there, beside the folder the link leads to; the farm
// of the same name beside the link is left as it was.
TEST_F(AssessmentFileTest, SaveOfAFarmGivenThroughALinkedFolderWritesTheFileThere) {
    const test::LinkedFolder folders(dir.path());
    const QString beside = folders.beside_link("Hill.kmd");
    const QString there = folders.there("Hill.kmd");
    for (const QString& kmd : {beside, there}) create_farm_save_db(kmd);
    const QByteArray beside_before = bytes_of(beside);
    ASSERT_TRUE(folders.in_here([&] {
        return open_farm_assessment_file(state, dialogs,
                                         test::LinkedFolder::through_link("Hill.kmd"));
    }));
    ran(7, 8);
    ASSERT_TRUE(file().mnuFileSave());
    EXPECT_EQ(state.current_assessment_path, there);
    EXPECT_EQ(rows(there, "XSave Items"), kStoredItems);
    EXPECT_EQ(rows(there, "XSave Results"), QStringList{"7|8"});
    EXPECT_EQ(bytes_of(beside), beside_before);
}

TEST_F(AssessmentFileTest, AFailingSaveLeavesFileAndWizardAsTheyWere) {
    const QString kmd = save_as("farm.kmd");
    MSFlexGrid2.setTextMatrix(2, WizardSelection::QuantityCol::Data, "");
    flags.unsaved_changes = 1;
    ran(5, 6);
    TreeView1.node(2).Checked = true;

    struct Case {
        const char* what;
        std::function<void()> arrange;
        WritableCheck writable;
        QStringList message;  // the message's start, what it holds, its end
    };
    const QString not_saved = "The file was not saved: ";
    const QString kept = "\n\nAny earlier version of the file is unchanged.";
    std::optional<test::FullDisk> full;
    const std::vector<Case> cases{
        {"a write that fails half-way",
         [&] {
             Database::open(kmd).execute(
                 "CREATE TRIGGER refuse BEFORE INSERT ON [XSave Farm] "
                 "BEGIN SELECT RAISE(ABORT, 'injected failure'); END");
             // Planted by the test, not saved by another instance.
             state.file_stamps.record(kmd);
         },
         path_is_writable,
         {not_saved, "injected failure", kept}},
        {"a read-only folder", [] {}, [&](const QString& p) { return p != dir.path(); },
         {not_saved, "The folder \"" + dir.path() + "\" cannot be written", kept}},
        {"a full disk", [&] { full.emplace(dir.path()); }, path_is_writable,
         {not_saved + "there is not enough free space on the disk.", "", kept}},
        {"a quantity that is no number",
         [&] {
             full.reset();
             MSFlexGrid2.setTextMatrix(3, WizardSelection::QuantityCol::Data, ",");
         },
         path_is_writable,
         {"The value \",\" given for \"Arable land\" (row 3 of the quantities) is not a number. "
          "Nothing was saved.",
          "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        const QByteArray before = bytes_of(kmd);
        ScriptedDialogService answers;
        answers.answer_msgbox(msgbox::OK);
        AssessmentFile target(state, answers,
                              {TreeView1, TreeView2, TreeView3, MSFlexGrid2, List5, List3, List2},
                              flags, stored_result_grids(ctx), ctx.core_data, c.writable);
        EXPECT_FALSE(target.mnuFileSave());
        ASSERT_EQ(answers.asked().size(), 1u);
        const QString& prompt = answers.asked()[0].prompt;
        EXPECT_TRUE(prompt.startsWith(c.message[0]) && prompt.contains(c.message[1]) &&
                    prompt.endsWith(c.message[2]))
            << prompt.toStdString();
        EXPECT_EQ(bytes_of(kmd), before);
        EXPECT_TRUE(temporary_files().empty());
        EXPECT_EQ(MSFlexGrid2.TextMatrix(2, WizardSelection::QuantityCol::Data), "")
            << "the wizard's data stay as they were";
        EXPECT_EQ(flags.unsaved_changes, 1);
        EXPECT_EQ(state.current_assessment_path, kmd);
    }
}

TEST_F(AssessmentFileTest, SaveAsFailingOrCancelledChangesNothing) {
    const QString kmd = save_as("farm.kmd");
    const QByteArray before = bytes_of(kmd);
    dialogs.answer_file("");
    EXPECT_FALSE(file().mnuFileSaveAs());
    dialogs.answer_file(path("other.kmd"));
    dialogs.answer_msgbox(msgbox::OK);
    EXPECT_FALSE(file([&](const QString& p) { return p != dir.path(); }).mnuFileSaveAs());
    EXPECT_FALSE(QFileInfo::exists(path("other.kmd")));
    EXPECT_EQ(state.current_assessment_path, kmd);
    EXPECT_EQ(bytes_of(kmd), before);
}

TEST_F(AssessmentFileTest, OpenDataTicksEveryExactMatchAndCascadesNothing) {
    const QString kmd = path("farm.kmd");
    create_farm_save_db(kmd);
    Database::open(kmd).execute(
        "INSERT INTO [XSave Items] VALUES ('S41'), ('s12'), ('C1'), ('E99'), ('S41')");
    Reopened w;
    reopen(w, kmd);
    AssessmentFile reader(state, dialogs,
                          {w.t1, w.t2, w.t3, w.quantities, w.list5, w.list3, w.list2}, w.flags,
                          stored_result_grids(w.ctx), w.ctx.core_data);
    reader.open_data(w.t2, 1);
    EXPECT_EQ(ticked(w.t2), (QStringList{"1-C1", "3-S41", "5-S41"}));
    EXPECT_TRUE(w.t2.node(3).Expanded);
    EXPECT_FALSE(w.t2.node(2).Expanded);
    EXPECT_TRUE(ticked(w.t1).isEmpty()) << "an unknown enterprise code is passed over";
    EXPECT_EQ(texts(w.list3), (QStringList{"S41", "C1", "S41"}));
    EXPECT_TRUE(texts(w.list2).isEmpty());
}

TEST_F(AssessmentFileTest, AFileWithoutItemsRestoresNothing) {
    const QString kmd = path("farm.kmd");
    create_farm_save_db(kmd);
    const QString project = path("project.kpp");
    create_policy_project_db(project);
    for (const QString& p : {kmd, project}) {
        Reopened w;
        w.list3.AddItem("S1");
        reopen(w, p);
        EXPECT_TRUE(ticked(w.t1).isEmpty());
        EXPECT_EQ(w.list3.ListCount(), 0);
        EXPECT_EQ(w.list2.ListCount(), 0);
        EXPECT_EQ(w.flags.assessment_loaded, 0);
    }
    EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(AssessmentFileTest, TheHiddenOpenChecksTheFileFirst) {
    const QString kmd = save_as("farm.kmd");
    Reopened w;
    WizardFiles::build_trees(w.t1, w.t2, w.t3);
    state.current_assessment_path.clear();
    AssessmentFile reader(state, dialogs,
                          {w.t1, w.t2, w.t3, w.quantities, w.list5, w.list3, w.list2}, w.flags,
                          stored_result_grids(w.ctx), w.ctx.core_data);
    dialogs.answer_file(path("project.kpp"));
    create_policy_project_db(path("project.kpp"));
    dialogs.answer_msgbox(msgbox::OK);
    EXPECT_FALSE(reader.mnuFileOpen());
    EXPECT_TRUE(state.current_assessment_path.isEmpty());
    dialogs.answer_file(kmd);
    EXPECT_TRUE(reader.mnuFileOpen());
    EXPECT_EQ(state.current_assessment_path, kmd);
    EXPECT_EQ(ticked(w.t1), QStringList{"1-E1"});
    EXPECT_EQ(w.flags.pending_run_kind, 2);
    EXPECT_EQ(w.flags.assessment_loaded, 1);
}

// A farm file with a damaged page reads with one of its items lost: the wizard's File > Open
// refuses it naming the file, the farm open before stays open, and a Save then writes that farm,
// never into the damaged file, which keeps its bytes.
TEST_F(AssessmentFileTest, AFarmFileWithADamagedPageIsRefusedAndNoSaveWritesIntoIt) {
    const QString damaged = save_as("damaged.kmd");
    test::damage_page_holding(damaged, "S41");
    const QByteArray before = bytes_of(damaged);
    const QString kmd = save_as("farm.kmd");
    dialogs.answer_file(damaged);
    dialogs.answer_msgbox(msgbox::OK);
    EXPECT_FALSE(file().mnuFileOpen());
    EXPECT_EQ(dialogs.asked().back().prompt,
              kDamagedFileText.arg(damaged, kFailsIntegrityCheckReason));
    EXPECT_EQ(state.current_assessment_path, kmd);
    EXPECT_FALSE(state.file_stamps.knows(damaged));
    EXPECT_TRUE(file().mnuFileSave());
    EXPECT_EQ(rows(kmd, "XSave Items"), kStoredItems);
    EXPECT_EQ(bytes_of(damaged), before);
}

// The open farm's file damaged behind the program's back (changed in place while it was open):
// Yes to replacing it builds the file anew from the farm the wizard holds, so nothing of the
// damaged pages is carried forward and the file is sound again.
TEST_F(AssessmentFileTest, YesToReplacingAFileDamagedSinceItWasOpenedSavesItWhole) {
    const QString kmd = save_as("farm.kmd");
    test::damage_page_holding(kmd, "S41");
    dialogs.answer_msgbox(msgbox::Yes);
    EXPECT_TRUE(file().mnuFileSave());
    EXPECT_EQ(farm_file_refusal(kmd), std::nullopt);
    EXPECT_EQ(rows(kmd, "XSave Items"), kStoredItems);
}

// Save As onto the open file, whose results the window did not load, carries them over from the
// file itself: one that fails SQLite's integrity check since is refused naming it, and keeps its
// bytes.
TEST_F(AssessmentFileTest, SaveAsOntoTheOpenFileCarriesNoResultsFromItOnceDamaged) {
    ran(42.5, 3.25);
    const QString original = save_as("original.kmd");
    state.file_stamps.forget(original);
    state.current_total_emissions = -99;
    state.saved_results_loaded = 0;
    test::damage_page_holding(original, "S41");
    const QByteArray before = bytes_of(original);
    dialogs.answer_file(original);
    dialogs.answer_msgbox(msgbox::OK);
    EXPECT_FALSE(file().mnuFileSaveAs());
    EXPECT_EQ(dialogs.asked().back().title, kSaveErrorTitle);
    EXPECT_EQ(dialogs.asked().back().prompt,
              save_error_text(DamagedFileError(original)));
    EXPECT_EQ(bytes_of(original), before);
}

}  // namespace
}  // namespace kestran
