/*
 * Tests the helpers that hand work to the desktop. shell_target sorts a name or URL into an
 * address, a program or nothing. open_outside opens through an injected launcher and reports any
 * failure in one message. The remaining tests cover the special folder paths, the quoting of a
 * desktop entry's Exec argument, and register_file_types, which writes a desktop entry, a MIME
 * package and icons under a given home and hands the desktop database tools to an injected runner.
 * Temporary folders keep every case away from the user's real files. The last test runs the real
 * desktop tools on the files written.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "desktop_folders.h"
#include "dialog_service.h"
#include "file_type_registration.h"
#include "linked_folder.h"
#include "shell_open.h"

namespace kestran {
namespace {

// ASSERT_TRUE in a void helper returns only from the helper, so a failed open is reported and the
// calling test carries on. The owner execute bits are what let shell_target treat a file as a
// program.
void write_file(const QString& path, const QByteArray& bytes, bool executable = false) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    if (executable)
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

// Relative names in these cases resolve against dir.path(), which is passed as the base folder.
TEST(ShellTarget, DecidesHowEachTargetOpens) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    write_file(dir.filePath("print.htm"), "<html></html>");
    write_file(dir.filePath("KESTRAN_Downloader"), "#!/bin/sh\n", true);
    // A document carrying the execute bit is still opened as an address, so the execute bit alone
    // does not make a target a program.
    write_file(dir.filePath("farm.kmd"), "x", true);  // executable bit on a document
    QDir(dir.path()).mkdir("My Files");
    // A page named through a link to a folder and "..": the page the system opens there.
    const test::LinkedFolder folders(dir.path());
    write_file(folders.beside_link("page.htm"), "<html>beside the link</html>");
    write_file(folders.there("page.htm"), "<html>there</html>");

    using Kind = ShellTarget::Kind;
    const struct {
        QString file;
        Kind kind;
        QString expected;  // the address, or the program's path
    } cases[] = {
        {"https://example.org/kestran/", Kind::Address, "https://example.org/kestran/"},
        {"http://example.org/a?b=c", Kind::Address, "http://example.org/a?b=c"},
        {"HTTPS://example.org/", Kind::Address, "https://example.org/"},
        {"javascript:alert(1)", Kind::None, ""},
        {"file:///etc/passwd", Kind::None, ""},
        {"mailto:someone@example.org", Kind::None, ""},
        {"http://", Kind::None, ""},
        {"", Kind::None, ""},
        {dir.filePath("print.htm"), Kind::Address,
         QUrl::fromLocalFile(dir.filePath("print.htm")).toString()},
        {"print.htm", Kind::Address, QUrl::fromLocalFile(dir.filePath("print.htm")).toString()},
        {dir.filePath("My Files"), Kind::Address,
         QUrl::fromLocalFile(dir.filePath("My Files")).toString()},
        {dir.filePath("farm.kmd"), Kind::Address,
         QUrl::fromLocalFile(dir.filePath("farm.kmd")).toString()},
        {dir.filePath("KESTRAN_Downloader"), Kind::Program, dir.filePath("KESTRAN_Downloader")},
        {"KESTRAN_Downloader", Kind::Program, dir.filePath("KESTRAN_Downloader")},
        {folders.here + "/lnk/../page.htm", Kind::Address,
         QUrl::fromLocalFile(folders.there("page.htm")).toString()},
    };
    // Only the field that belongs to the expected kind is compared.
    for (const auto& c : cases) {
        const ShellTarget target = shell_target(c.file, dir.path());
        EXPECT_EQ(target.kind, c.kind) << c.file.toStdString();
        if (c.kind == Kind::Address) {
            EXPECT_EQ(target.address.toString(), c.expected);
        } else if (c.kind == Kind::Program) {
            EXPECT_EQ(target.program, c.expected);
        }
    }
}

// A page shown outside the program either reaches the desktop or is named, with its folder, in
// one message: never silence.
TEST(OpenOutside, SaysWhichFileCouldNotBeOpenedAndWhere) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString help = dir.filePath("help");
    QDir(dir.path()).mkdir("help");
    write_file(help + "/about.htm", "<html></html>");
    // The message shows the folder with the platform's native separators.
    const QString folder = QDir::toNativeSeparators(help);

    const struct {
        QString target;
        bool desktop_starts;  // whether a program to show it can be started
        bool opened;
        bool desktop_asked;
        QStringList message;  // texts the message holds; none: no message
    } cases[] = {
        {help + "/about.htm", true, true, true, {}},
        {help + "/about.htm", false, false, true, {"\"about.htm\"", folder, "no program"}},
        {help + "/SM_contents1.htm",
         true,
         false,
         false,
         {"\"SM_contents1.htm\"", folder, "not in the folder"}},
        {"https://www.gov.uk/", true, true, true, {}},
        {"https://www.gov.uk/", false, false, true, {"https://www.gov.uk/", "no web browser"}},
        // Not ours to hand on: nothing opens and nothing is said.
        {"javascript:alert(1)", true, false, false, {}},
    };
    for (const auto& c : cases) {
        // Each case states whether the launcher can start something, and what the message, if any,
        // must contain. A file missing from its folder is named without the launcher being asked
        // at all. A javascript: target opens nothing, asks no one and says nothing.
        SCOPED_TRACE(c.target.toStdString() + (c.desktop_starts ? " (desktop)" : " (none)"));
        ScriptedDialogService dialogs;
        // An OK is queued only when a message is expected; any extra message fails the size check
        // below.
        if (!c.message.isEmpty()) dialogs.answer_msgbox(msgbox::OK);
        bool asked = false;
        const bool opened = open_outside(c.target, dialogs, [&](const QUrl& address) {
            asked = true;
            // The launcher must receive the same address that shell_target makes from the target.
            EXPECT_EQ(address, shell_target(c.target).address);
            return c.desktop_starts;
        });
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(asked, c.desktop_asked);
        ASSERT_EQ(dialogs.asked().size(), c.message.isEmpty() ? 0u : 1u);
        if (c.message.isEmpty()) continue;
        EXPECT_EQ(dialogs.asked()[0].title, kCannotOpenPageTitle);
        for (const QString& part : c.message)
            EXPECT_TRUE(dialogs.asked()[0].prompt.contains(part))
                << dialogs.asked()[0].prompt.toStdString() << " lacks " << part.toStdString();
    }
}

TEST(SpecialFolders, DesktopAndDocumentsOnly) {
    // Only the desktop and documents codes give a path; every other code tried gives an empty
    // string. The documents path is cleaned, so it carries no trailing slash.
    EXPECT_TRUE(QDir::isAbsolutePath(get_special_folder_path(kDesktopFolder)));
    EXPECT_EQ(get_special_folder_path(kDocumentsFolder),
              QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
    EXPECT_FALSE(get_special_folder_path(kDocumentsFolder).endsWith('/'));
    for (int other : {-1, 1, 2, 4, 6, 26}) EXPECT_EQ(get_special_folder_path(other), QString());
}

TEST(DesktopEntry, ExecArgumentSurvivesAnyPath) {
    EXPECT_EQ(desktop_exec_argument("/opt/kestran/KESTRAN_DB1"), "\"/opt/kestran/KESTRAN_DB1\"");
    EXPECT_EQ(desktop_exec_argument("/a b/K"), "\"/a b/K\"");
    EXPECT_EQ(desktop_exec_argument("/a\"$`\\/K"), "\"/a\\\"\\$\\`\\\\/K\"");
    EXPECT_EQ(desktop_exec_argument("/100%/K"), "\"/100%%/K\"");
}

// Uses a temporary home as the data folder and a program folder whose name holds a space and
// "$dir", so quoting is exercised. The graphics folder holds one icon per file type, and each
// icon's content names its extension.
class FileTypeRegistration : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        ASSERT_TRUE(program_.isValid());
        graphics_ = QDir(program_.path()).filePath("graphics");
        QDir().mkpath(graphics_);
        for (const FileType& type : kestran_file_types())
            write_file(QDir(graphics_).filePath(type.icon_file), "icon " + type.extension.toUtf8());
        program_path_ = QDir(program_.path()).filePath("KESTRAN_DB1");
    }

    // The runner records each command line instead of running it. The return value reports whether
    // anything was written.
    bool register_now() {
        return register_file_types(program_path_, graphics_, home_.path(),
                                   [this](const QString& program, const QStringList& arguments) {
                                       tools_run_ << program + " " + arguments.join(' ');
                                   });
    }

    QString entry_path() const {
        return QDir(home_.path()).filePath("applications/kestran-KESTRAN_DB1.desktop");
    }
    QString package_path() const {
        return QDir(home_.path()).filePath("mime/packages/kestran-file-types.xml");
    }

    QTemporaryDir home_;
    QTemporaryDir program_{QDir::tempPath() + "/kestran program $dir XXXXXX"};
    QString graphics_;
    QString program_path_;
    QStringList tools_run_;
};

// The first call writes everything and runs both database tools. A repeat writes nothing, runs
// nothing and returns false.
TEST_F(FileTypeRegistration, WritesOnlyWhatIsMissingOrChanged) {
    EXPECT_TRUE(register_now());
    EXPECT_EQ(tools_run_,
              QStringList({"update-mime-database " + home_.path() + "/mime",
                           "update-desktop-database " + home_.path() + "/applications"}));
    for (const char* name :
         {"application-x-kestran-farm-assessment.png", "application-x-kestran-bookmark.png",
          "application-x-kestran-policy-project.png"})
        EXPECT_TRUE(QFile::exists(home_.path() + "/icons/hicolor/48x48/mimetypes/" + name)) << name;

    tools_run_.clear();
    EXPECT_FALSE(register_now());
    EXPECT_TRUE(tools_run_.isEmpty());

    // The program folder moved: the entry is rewritten, the types stay.
    program_path_ = QDir(home_.path()).filePath("moved/KESTRAN_DB1");
    // Moving the program rewrites only the desktop entry, so only the desktop database tool runs.
    EXPECT_TRUE(register_now());
    EXPECT_EQ(tools_run_,
              QStringList({"update-desktop-database " + home_.path() + "/applications"}));
}

TEST_F(FileTypeRegistration, ADataFolderThatCannotBeWrittenIsIgnored) {
    // Plain files stand where the mime and applications folders should be, so neither folder can
    // be made.
    write_file(QDir(home_.path()).filePath("mime"), "a file where the folder should be");
    write_file(QDir(home_.path()).filePath("applications"), "a file as well");
    EXPECT_NO_THROW(register_now());
    EXPECT_FALSE(QFile::exists(entry_path()));
}

TEST_F(FileTypeRegistration, FilesValidateWithTheDesktopTools) {
    register_now();
    QFile entry(entry_path());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    // The entry's own string escaping doubles each backslash of the quoted argument, hence the
    // replace.
    EXPECT_TRUE(text.contains("Exec=" + desktop_exec_argument(program_path_).replace("\\", "\\\\") +
                              " %f\n"));
    EXPECT_TRUE(
        text.contains("MimeType=application/x-kestran-farm-assessment;"
                      "application/x-kestran-bookmark;application/x-kestran-policy-"
                      "project;\n"));

    // Each tool may run for up to 20 seconds and must exit with 0; its standard output and error
    // are returned together.
    const auto run = [](const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForFinished(20000)) << program.toStdString();
        const QString output =
            QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
        EXPECT_EQ(process.exitCode(), 0) << output.toStdString();
        return output;
    };
    // A valid entry makes desktop-file-validate print nothing.
    EXPECT_EQ(run("desktop-file-validate", {entry_path()}).trimmed().toStdString(), "");
    run("xmllint", {"--noout", package_path()});

    // The desktop's own database takes the package: each extension finds its type.
    run("update-mime-database", {home_.path() + "/mime"});
    // After the real tool has taken the package, globs2 must list every type with its
    // "*.extension" pattern.
    QFile globs(home_.path() + "/mime/globs2");
    ASSERT_TRUE(globs.open(QIODevice::ReadOnly));
    const QString globs_text = QString::fromUtf8(globs.readAll());
    for (const FileType& type : kestran_file_types())
        EXPECT_TRUE(globs_text.contains(type.mime_type + ":*." + type.extension))
            << type.extension.toStdString();
}

}  // namespace
}  // namespace kestran
