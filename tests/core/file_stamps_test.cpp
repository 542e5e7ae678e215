// What this instance knows of a file it works on, and the question a save asks when another
// instance changed the file since.

#include "file_stamps.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <functional>

#include "dialog_service.h"
#include "msgbox_default_button.h"

namespace kestran {
namespace {

std::filesystem::path native(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).constData());
}

void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class FileStampsTest : public testing::Test {
  protected:
    FileStampsTest() { write(path, "0123456789"); }

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Farm.kmd"));
    FileStamps stamps;
    ScriptedDialogService dialogs;
};

// What another instance may do to the file after this one read it; each counts as a change,
// the same bytes put back under the old modification time among them (the hash finds it).
TEST_F(FileStampsTest, EveryChangeByAnotherIsFoundAndNothingElse) {
    struct Case {
        const char* what;
        std::function<void(const QString&)> change;
        bool changed;
    };
    const Case cases[] = {
        {"nothing", [](const QString&) {}, false},
        {"only read", [](const QString& p) { FileStamp::of(p); }, false},
        {"longer", [](const QString& p) { write(p, "0123456789a"); }, true},
        {"same size, new content, old time",
         [](const QString& p) {
             const auto time = std::filesystem::last_write_time(native(p));
             write(p, "0123456780");
             std::filesystem::last_write_time(native(p), time);
         },
         true},
        {"same content, new time",
         [](const QString& p) {
             const auto time = std::filesystem::last_write_time(native(p));
             std::filesystem::last_write_time(native(p), time + std::chrono::seconds(5));
         },
         true},
        {"replaced by a rename",
         [](const QString& p) {
             write(p + QStringLiteral(".new"), "9876543210");
             std::filesystem::rename(native(p + QStringLiteral(".new")), native(p));
         },
         true},
        {"removed", [](const QString& p) { QFile::remove(p); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(path, "0123456789");
        stamps.record(path);
        c.change(path);
        EXPECT_EQ(stamps.changed_on_disk(path), c.changed);
    }
}

// A file this instance never read is not its to guard; one path of the file is as good as any.
TEST_F(FileStampsTest, AFileIsKnownByEveryNameAndOnlyOnceRecorded) {
    EXPECT_FALSE(stamps.changed_on_disk(path));
    EXPECT_EQ(stamps.check_before_save(path, dialogs).check, SaveCheck::Write);
    stamps.record(path);
    const QString link = dir.filePath(QStringLiteral("link.kmd"));
    ASSERT_TRUE(QFile::link(path, link));
    EXPECT_TRUE(stamps.knows(link));
    write(link, "changed through the link");
    EXPECT_TRUE(stamps.changed_on_disk(path));
    EXPECT_TRUE(stamps.changed_on_disk(dir.path() + QStringLiteral("/./Farm.kmd")));
    stamps.forget(link);
    EXPECT_FALSE(stamps.knows(path));
    EXPECT_FALSE(stamps.changed_on_disk(path));
    EXPECT_TRUE(dialogs.asked().empty());
}

// Unchanged: no question. Changed: one question, its answer deciding the save.
TEST_F(FileStampsTest, TheQuestionAndEachAnswer) {
    stamps.record(path);
    EXPECT_EQ(stamps.check_before_save(path, dialogs).check, SaveCheck::Write);
    EXPECT_TRUE(dialogs.asked().empty());

    write(path, "written by the other instance");
    const std::pair<int, SaveCheck> answers[] = {{msgbox::Yes, SaveCheck::Write},
                                                 {msgbox::No, SaveCheck::SaveAs},
                                                 {msgbox::Cancel, SaveCheck::Cancel}};
    for (const auto& [answer, check] : answers) {
        dialogs.answer_msgbox(answer);
        EXPECT_EQ(stamps.check_before_save(path, dialogs).check, check);
    }
    ASSERT_EQ(dialogs.asked().size(), 3u);
    const auto& asked = dialogs.asked().front();
    EXPECT_EQ(asked.title, QStringLiteral("File changed"));
    // Cancel is the default button: Enter never replaces the other instance's work.
    EXPECT_EQ(asked.style, msgbox::YesNoCancel + msgbox::Exclamation + msgbox::DefaultButton3);
    EXPECT_TRUE(asked.prompt.contains(QStringLiteral("\"%1\"").arg(path)));
    // Asking writes nothing and keeps what is known: the file is still found changed.
    EXPECT_TRUE(stamps.changed_on_disk(path));
}

// A write of the program's own (results after a run) moves the record along when the file was
// as recorded; into a file another changed since it writes nothing, since it cannot ask.
TEST_F(FileStampsTest, AnOwnWriteKeepsTheRecordTrueAndLeavesAnothersChangeAlone) {
    stamps.record(path);
    EXPECT_TRUE(stamps.own_write(path, [this](const FileStamp*) { write(path, "results added"); }));
    EXPECT_FALSE(stamps.changed_on_disk(path));

    write(path, "the other instance's save");
    bool ran = false;
    EXPECT_FALSE(stamps.own_write(path, [&](const FileStamp*) { ran = true; }));
    EXPECT_FALSE(ran);
    EXPECT_TRUE(stamps.changed_on_disk(path));

    const QString unknown = dir.filePath(QStringLiteral("Other.kmd"));
    EXPECT_TRUE(stamps.own_write(unknown, [&](const FileStamp*) { write(unknown, "results"); }));
    EXPECT_FALSE(stamps.knows(unknown));
}

// A save starts from the version this instance knows: the file itself while it is as recorded,
// a copy of the recorded bytes once another changed or removed it, and each record takes the
// version then on disk.
TEST_F(FileStampsTest, TheKnownVersionIsTheOneRecorded) {
    const auto bytes = [](const QString& p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    stamps.record(path);
    EXPECT_EQ(stamps.known_version(path), path);
    for (const auto& change : {std::function<void()>([this] { write(path, "the other's"); }),
                               std::function<void()>([this] { QFile::remove(path); })}) {
        change();
        const QString known = stamps.known_version(path);
        EXPECT_NE(known, path);
        EXPECT_EQ(bytes(known), "0123456789");
    }
    write(path, "this instance's next save");
    stamps.record(path);
    EXPECT_EQ(stamps.known_version(path), path);
    write(path, "the other's again");
    EXPECT_EQ(bytes(stamps.known_version(path)), "this instance's next save");
    stamps.forget(path);
    EXPECT_EQ(stamps.known_version(path), path);
}

}  // namespace
}  // namespace kestran
