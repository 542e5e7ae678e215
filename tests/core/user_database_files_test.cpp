#include "user_database_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>

#include "qt_print.h"

namespace kestran {
namespace {

// The expected tables of each file, field by field: name, type letter (L Long, S Single,
// D Double, T Text, M Memo) and "z" where the empty text is allowed.
struct ExpectedTable {
    const char* name;
    std::vector<const char*> fields;  // "name|type" or "name|type|z"
};

const std::vector<ExpectedTable> kWorkspace{
    {"Farm Calcs",
     {"Comp ID|L", "Calc ID|L", "Parent text|T|z", "Parent ID|L", "Impact cat|L", "Modifiers|T|z",
      "Value ID|L", "Calc Value|T|z", "Data quality|T|z"}},
    {"Farm Results",
     {"Comp ID|L", "Parent ID|L", "Modifiers|T|z", "CO2|T|z", "CH4|T|z", "N2O|T|z", "MJ|T|z",
      "tCO2e|T|z", "tCO2 seq|T|z", "Years|T|z", "Other impacts|T|z", "Costs|T|z",
      "Data quality|T|z"}},
    {"Miti Calcs",
     {"Comp ID|L", "Calc ID|L", "Mitigation ID|L", "Impact cat|L", "Modifiers|T|z", "Value ID|L",
      "Calc Value|T|z", "Data quality|T|z", "Variable modifiers|T|z"}},
    {"Mitigation Options",
     {"Comp ID|L", "Modifiers|T|z", "CO2|T|z", "CH4|T|z", "N2O|T|z", "MJ|T|z", "tCO2e|T|z",
      "tCO2 seq|T|z", "Years|T|z", "Other impacts|T|z", "Costs|T|z", "Data quality|T|z"}},
};

std::vector<ExpectedTable> farm_tables(const char* suffix) {
    static std::vector<std::string> names;  // keeps the suffixed names alive for the char pointers
    const auto named = [&](const char* n) {
        names.push_back(std::string(n) + suffix);
        return names.back().c_str();
    };
    names.reserve(64);
    return {
        {named("XSave Data"), {"Data Item ID|L", "User Data|D"}},
        {named("XSave Items"), {"Numbers|T"}},
        {named("XSave Results"), {"Emissions|D", "Sequestration|D"}},
        {named("XSave Farm"), {"Farm|T|z"}},
        {named("XSave Mitigation Options"), {"Options|T"}},
        {named("XSave Results Data"), {"GID|L", "GRow|S", "GCol|S", "GData|M|z"}},
    };
}

const std::vector<ExpectedTable> kBookmark{
    {"Bookmarks", {"Bookmark ID|L", "Bookmark Name|T"}},
    {"Bookmark Data", {"Bookmark ID|L", "Comp ID|L", "Mod ID|L", "Class ID|L"}},
};

std::vector<ExpectedTable> policy_tables() {
    std::vector<ExpectedTable> tables{
        {"General", {"Project Type|T", "Policy|M|z", "Notes|M|z"}},
        {"Components", {"Component Name|T", "Comp ID|L"}},
        {"Norm Factors", {"Selected|L", "Title|M|z", "NF Value|D"}},
    };
    for (const char* suffix : {" Baseline", " Future"})
        for (const ExpectedTable& t : farm_tables(suffix)) tables.push_back(t);
    tables.push_back({"Policy Grids", {"GID|L", "GRow|S", "GCol|S", "GData|M|z"}});
    return tables;
}

QString described(const TableDef& table) {
    QStringList fields;
    for (const FieldDef& f : table.fields) {
        const char* letters = "LSDTM";
        QString d = f.name + QLatin1Char('|') + QLatin1Char(letters[static_cast<int>(f.type)]);
        if (f.allow_zero_length) d += QStringLiteral("|z");
        fields << d;
    }
    return table.name + QStringLiteral(": ") + fields.join(QStringLiteral(", "));
}

QStringList described(const std::vector<ExpectedTable>& tables) {
    QStringList out;
    for (const ExpectedTable& t : tables) {
        QStringList fields;
        for (const char* f : t.fields) fields << QString::fromLatin1(f);
        out << QString::fromLatin1(t.name) + QStringLiteral(": ") +
                   fields.join(QStringLiteral(", "));
    }
    return out;
}

QStringList described_file(const QString& path) {
    Database db = Database::open_user_file(path);
    QStringList out;
    for (const QString& name : db.table_names()) out << described(db.table_def(name));
    return out;
}

struct FileKind {
    const char* file_name;
    void (*create)(const QString&);
    std::vector<ExpectedTable> tables;
};

class UserDatabaseFiles : public testing::TestWithParam<FileKind> {
  protected:
    QTemporaryDir dir;
};

TEST_P(UserDatabaseFiles, CreatesExactlyTheTablesInOrderAllEmpty) {
    const QString path = dir.filePath(QString::fromLatin1(GetParam().file_name));
    GetParam().create(path);
    EXPECT_EQ(described_file(path), described(GetParam().tables));
    Database db = Database::open(path);
    for (const QString& name : db.table_names())
        EXPECT_EQ(db.OpenRecordset(Select(name)).RecordCount(), 0) << name.toStdString();
}

TEST_P(UserDatabaseFiles, CreatingOverAnExistingFileLeavesOnlyEmptyTables) {
    const QString path = dir.filePath(QString::fromLatin1(GetParam().file_name));
    GetParam().create(path);
    {
        Database db = Database::open(path);
        db.execute(QStringLiteral("CREATE TABLE [Leftover] ([x] LONG INTEGER)"));
        const QString first = db.table_names().front();
        Recordset rs = db.OpenRecordset(Select(first));
        rs.AddNew();
        rs.setField(db.table_def(first).fields.front().name, 1);
        rs.Update();
    }
    GetParam().create(path);
    EXPECT_EQ(described_file(path), described(GetParam().tables));
    Database db = Database::open(path);
    EXPECT_EQ(db.OpenRecordset(Select(db.table_names().front())).RecordCount(), 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QString::fromLatin1(GetParam().file_name)});
}

// A new file is readable by whom the user's file mode creation mask lets read it, as the
// user's other documents are: a project or farm file is handed to colleagues.
TEST_P(UserDatabaseFiles, ANewFileTakesTheUsersUsualPermissions) {
    const QString path = dir.filePath(QString::fromLatin1(GetParam().file_name));
    const mode_t before = ::umask(022);
    GetParam().create(path);
    ::umask(before);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UserDatabaseFiles,
    testing::Values(FileKind{"KESTRAN_workspace.mdb",
                             [](const QString& path) { create_workspace_db(path); }, kWorkspace},
                    FileKind{"farm.kmd", create_farm_save_db, farm_tables("")},
                    FileKind{"marks.kbf", create_bookmark_db, kBookmark},
                    FileKind{"project.kpp", create_policy_project_db, policy_tables()}),
    [](const auto& info) { return std::string(info.param.file_name).substr(0, 4); });

TEST(UserDatabaseFileCreation, AFailedCreationKeepsTheEarlierFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("farm.kmd"));
    create_farm_save_db(path);
    {
        Database db = Database::open(path);
        Recordset rs = db.OpenRecordset(Select(QStringLiteral("XSave Farm")));
        rs.AddNew();
        rs.setField(QStringLiteral("Farm"), QStringLiteral("Hill Farm"));
        rs.Update();
    }
    // A table that cannot be added stands for any failure before the new file is complete.
    std::vector<TableDef> failing = farm_save_tables();
    failing.push_back(failing.front());
    EXPECT_THROW(create_database_file(path, failing), DatabaseError);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("farm.kmd")});
    Database db = Database::open(path);
    EXPECT_EQ(db.OpenRecordset(Select(QStringLiteral("XSave Farm"))).text(QStringLiteral("Farm")),
              "Hill Farm");
}

TEST(UserDatabaseFileCreation, ZeroLengthRulesOfTheFarmFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("farm.kmd"));
    create_farm_save_db(path);
    Database db = Database::open(path);
    const auto add_text = [&](const char* table, const char* field, const QString& value) {
        Recordset rs = db.OpenRecordset(Select(QString::fromLatin1(table)));
        rs.AddNew();
        rs.setField(QString::fromLatin1(field), value);
        rs.Update();
    };
    EXPECT_NO_THROW(add_text("XSave Farm", "Farm", QString("")));
    EXPECT_THROW(add_text("XSave Items", "Numbers", QString("")), DatabaseError);
    EXPECT_THROW(add_text("XSave Mitigation Options", "Options", QString("")), DatabaseError);
    EXPECT_NO_THROW(add_text("XSave Items", "Numbers", QStringLiteral("C12")));
}

QByteArray file_bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

TEST(UserDatabaseFileCreation, TheWorkspaceReplacesOnlyAWorkspace) {
    QTemporaryDir dir;
    const QString farm = dir.filePath(QStringLiteral("farm.kmd"));
    create_farm_save_db(farm);
    const QString text = dir.filePath(QStringLiteral("notes.txt"));
    const QString empty = dir.filePath(QStringLiteral("empty.mdb"));
    for (const auto& [path, content] :
         {std::pair{text, QByteArray("some notes")}, std::pair{empty, QByteArray()}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    for (const QString& path : {farm, text, empty}) {
        const QByteArray before = file_bytes(path);
        try {
            create_workspace_db(path);
            ADD_FAILURE() << "replaced " << path.toStdString();
        } catch (const DatabaseError& e) {
            EXPECT_EQ(
                QString::fromUtf8(e.what()),
                QStringLiteral("The file \"%1\" is not a workspace and is not replaced").arg(path));
        }
        EXPECT_EQ(file_bytes(path), before) << path.toStdString();
    }

    // A workspace that is also named as a file never to replace (through a link here) stays.
    const QString workspace = dir.filePath(QStringLiteral("ws.mdb"));
    create_workspace_db(workspace);
    ASSERT_TRUE(QFile::link(workspace, dir.filePath(QStringLiteral("core.mdb"))));
    {
        Database db = Database::open(workspace);
        db.execute(QStringLiteral("INSERT INTO [Farm Calcs] ([Comp ID]) VALUES (1)"));
    }
    const QByteArray before = file_bytes(workspace);
    EXPECT_THROW(create_workspace_db(workspace, {farm, dir.filePath(QStringLiteral("core.mdb"))}),
                 DatabaseError);
    EXPECT_EQ(file_bytes(workspace), before);
    create_workspace_db(workspace, {farm});
    EXPECT_EQ(
        Database::open(workspace).OpenRecordset(Select(QStringLiteral("Farm Calcs"))).RecordCount(),
        0);
}

// A named pipe in the workspace's place is neither opened (which would wait for a writer forever)
// nor replaced.
TEST(UserDatabaseFileCreation, ANamedPipeIsNoWorkspace) {
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("ws.mdb"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    try {
        create_workspace_db(pipe);
        ADD_FAILURE() << "replaced the pipe";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("The file \"%1\" is not a regular file.").arg(pipe));
    }
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(pipe).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST(UserDatabaseFileCreation, WorkspaceValuesAreStoredAsCellText) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("KESTRAN_workspace.mdb"));
    create_workspace_db(path);
    Database db = Database::open(path);
    Recordset rs = db.OpenRecordset(Select(QStringLiteral("Farm Results")));
    rs.AddNew();
    rs.setField(QStringLiteral("tCO2e"), QStringLiteral("012.50"));
    rs.Update();
    EXPECT_EQ(
        db.OpenRecordset(Select(QStringLiteral("Farm Results"))).field(QStringLiteral("tCO2e")),
        QVariant(QStringLiteral("012.50")));
}

}  // namespace
}  // namespace kestran
