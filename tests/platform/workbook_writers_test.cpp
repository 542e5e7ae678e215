// Every workbook the program writes (Data Input's Excel Export, the policy window's proforma, the
// modifier editor's class table) over an earlier one, where the writing meets a full disk, a
// full temporary folder, a limit on a file's size or a folder it may not write: the earlier
// workbook stays byte for byte and the reason is given.
//
// Each writing runs in a child process, which alone takes the limit or sees the mount, so that
// nothing of it reaches the rest of the tests.

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "file_bytes.h"
#include "grid.h"
#include "grid_workbook.h"
#include "proforma_workbook.h"
#include "section_grids.h"
#include "section_workbook.h"
#include "small_disk.h"
#include "xlsx_reader.h"

namespace kestran {
namespace {

// Enough rows that the sheet's part, built by the library in a temporary file of its own,
// passes 100,000 bytes while the packed workbook stays well below.
constexpr int kRows = 3000;
constexpr rlim_t kSizeLimit = 100'000;

// What the user is told of a workbook whose parts, built in `folder`, came out cut short.
QString not_whole(const QString& folder) {
    return QStringLiteral(
               "not all of the workbook could be written, as when the temporary folder \"%1\" is "
               "full or a file may not grow so large: the part ")
        .arg(folder);
}

QString row_text(int r) { return QStringLiteral("circumstance %1").arg(r); }

struct Writer {
    const char* name;
    // Writes a workbook of `rows` data rows at the path; the empty text when written, else why
    // not as the user is told.
    std::function<QString(const QString& path, int rows)> write;
    // Where a data row's text lands in the sheet, as (row, column) for data row r.
    int text_col;
};

QString write_section(const QString& path, int rows) {
    SectionGrids grids;
    grids.grid_set(1, 10);
    grids.set_data_rows(rows);
    for (int r = 1; r <= rows; ++r) {
        grids.display.setTextMatrix(r, 1, QString::number(r * 7));
        grids.display.setTextMatrix(r, 9, row_text(r));
    }
    return write_section_workbook(grids, path, QLatin1Char('.'));
}

QString write_proforma_grid(const QString& path, int rows) {
    Grid data(rows + 1, 2);
    Grid ids(rows + 1, 2);
    data.setTextMatrix(0, 0, QStringLiteral("Feed"));
    data.setTextMatrix(0, 1, QStringLiteral("Milk (Baseline)"));
    ids.setTextMatrix(0, 1, QStringLiteral("B3"));
    for (int r = 1; r <= rows; ++r) {
        data.setTextMatrix(r, 0, row_text(r));
        data.setTextMatrix(r, 1, QString::number(r * 7));
    }
    try {
        write_proforma(path, data, ids, QLatin1Char('.'));
    } catch (const ProformaError& e) {
        return e.reason();
    }
    return {};
}

QString write_class_table(const QString& path, int rows) {
    Grid grid(rows + 1, 2);
    grid.setTextMatrix(0, 0, QStringLiteral("Class"));
    grid.setTextMatrix(0, 1, QStringLiteral("Annual costs"));
    for (int r = 1; r <= rows; ++r) {
        grid.setTextMatrix(r, 0, row_text(r));
        grid.setTextMatrix(r, 1, QString::number(r * 7));
    }
    return save_grid_workbook(grid, path);
}

const Writer kWriters[] = {
    {"Data Input's Excel Export", write_section, 20},
    {"the policy window's proforma", write_proforma_grid, 1},
    {"the modifier editor's class table", write_class_table, 1},
};

// What a writing in a child process said, after `prepare` set the child's conditions up.
QString written_in_child(const std::function<void()>& prepare, const Writer& writer,
                         const QString& path) {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) return QStringLiteral("no pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe_ends[0]);
        prepare();
        const QByteArray said = writer.write(path, kRows).toUtf8();
        // Nothing else to say: a child whose writing said nothing writes nothing.
        qsizetype done = 0;
        while (done < said.size()) {
            const ssize_t n = ::write(pipe_ends[1], said.constData() + done, said.size() - done);
            if (n <= 0) break;
            done += n;
        }
        ::_exit(done == said.size() ? 0 : 1);
    }
    ::close(pipe_ends[1]);
    QByteArray said;
    char chunk[4096];
    for (ssize_t n; (n = ::read(pipe_ends[0], chunk, sizeof chunk)) > 0;) said.append(chunk, n);
    ::close(pipe_ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child ended with " << status;
    return QString::fromUtf8(said);
}

// The workbook at `path` holds the whole table the writer was given.
void expect_whole(const Writer& writer, const QString& path) {
    EXPECT_EQ(workbook_damage(path), QString());
    const SheetCells sheet = read_first_sheet(path, QLatin1Char('.'));
    EXPECT_EQ(sheet.text(kRows + 1, writer.text_col), row_text(kRows));
    EXPECT_EQ(sheet.text(2, writer.text_col), row_text(1));
}

QStringList names_in(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// A file-size limit whose signal is ignored cuts the library's own temporaries: the sheet's part
// would be packed cut short (the packed workbook stays below the limit), and the workbook called
// written. A folder that may not be written
// takes no temporary. Either way the earlier workbook stays and the user is told why.
TEST(WorkbookWriters, ASizeLimitOrAFolderNotWritableLeavesTheEarlierWorkbookAndSaysWhy) {
    const bool administrator = ::geteuid() == 0;
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        {
            SCOPED_TRACE("a size limit whose signal is ignored");
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("book.xlsx"));
            ASSERT_EQ(writer.write(path, 3), QString());
            const QByteArray earlier = test::read_all(path);
            const QString said = written_in_child(
                [] {
                    std::signal(SIGXFSZ, SIG_IGN);
                    const rlimit limit{kSizeLimit, kSizeLimit};
                    ::setrlimit(RLIMIT_FSIZE, &limit);
                },
                writer, path);
            EXPECT_TRUE(said.contains(not_whole(QDir::tempPath()))) << said.toStdString();
            EXPECT_TRUE(test::read_all(path) == earlier) << "the earlier workbook was replaced";
            EXPECT_EQ(names_in(dir.path()), QStringList{QStringLiteral("book.xlsx")});
            // Without the limit the same workbook is written whole.
            EXPECT_EQ(written_in_child([] {}, writer, path), QString());
            expect_whole(writer, path);
        }
        {
            SCOPED_TRACE("a folder that may not be written");
            // The administrator may write into any folder, but not onto a disk mounted read-only.
            test::SmallDisk disk(1 << 20);
            QTemporaryDir dir;
            const QString folder = administrator ? disk.path() : dir.path();
            if (administrator) {
                ASSERT_TRUE(disk.mounted()) << disk.why_not().toStdString();
            }
            const QString path = folder + QStringLiteral("/book.xlsx");
            ASSERT_EQ(writer.write(path, 3), QString());
            const QByteArray earlier = test::read_all(path);
            if (administrator) {
                ASSERT_EQ(::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs",
                                  MS_REMOUNT | MS_RDONLY, nullptr),
                          0);
            } else {
                QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            }
            const QString said = written_in_child([] {}, writer, path);
            QFile::setPermissions(
                folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            EXPECT_TRUE(said.endsWith(
                QString::fromLocal8Bit(std::strerror(administrator ? EROFS : EACCES))))
                << said.toStdString();
            EXPECT_TRUE(test::read_all(path) == earlier) << "the earlier workbook was replaced";
        }
    }
}

// The library builds the parts in the temporary folder: full (the one TMPDIR names, or the
// system's own), the parts would be packed empty or cut short and the workbook called written.
// The disk of the workbook itself full fails the packing. Either way the earlier workbook stays
// and the user is told why. Small full disks are mounted, which takes the administrator's
// rights.
TEST(WorkbookWriters, AFullTemporaryFolderOrDiskLeavesTheEarlierWorkbookAndSaysWhy) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "Mounting a small full disk takes the administrator's rights; the tests "
                        "of a full temporary folder and a full disk are left out.";
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        // Outside the system's temporary folder, which one case covers with a full disk.
        QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/workbook-writers-XXXXXX"));
        const QString path = dir.filePath(QStringLiteral("book.xlsx"));
        ASSERT_EQ(writer.write(path, 3), QString());
        const QByteArray earlier = test::read_all(path);
        {
            SCOPED_TRACE("TMPDIR on a full small disk");
            test::SmallDisk full(64 * 1024);
            ASSERT_TRUE(full.mounted()) << full.why_not().toStdString();
            full.fill();
            const QByteArray folder = QFile::encodeName(full.path());
            const QString said =
                written_in_child([&] { ::setenv("TMPDIR", folder.constData(), 1); }, writer, path);
            EXPECT_TRUE(said.contains(not_whole(full.path()))) << said.toStdString();
            EXPECT_TRUE(test::read_all(path) == earlier) << "the earlier workbook was replaced";
            EXPECT_EQ(names_in(dir.path()), QStringList{QStringLiteral("book.xlsx")});
        }
        {
            SCOPED_TRACE("the system's temporary folder full");
            const QString said = written_in_child(
                [] {
                    // A mount namespace of the child's own, so that no other process sees the
                    // full disk over the system's temporary folder.
                    ::unsetenv("TMPDIR");
                    if (::unshare(CLONE_NEWNS) != 0 ||
                        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                        ::mount("tmpfs", "/tmp", "tmpfs", 0, "size=65536") != 0)
                        ::_exit(2);
                    const int fd = ::open("/tmp/filler", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
                    const QByteArray block(4096, 'x');
                    while (::write(fd, block.constData(), block.size()) > 0) {
                    }
                    while (::write(fd, block.constData(), 1) > 0) {
                    }
                    ::close(fd);
                },
                writer, path);
            EXPECT_TRUE(said.contains(not_whole(QStringLiteral("/tmp")))) << said.toStdString();
            EXPECT_TRUE(test::read_all(path) == earlier) << "the earlier workbook was replaced";
            EXPECT_EQ(names_in(dir.path()), QStringList{QStringLiteral("book.xlsx")});
        }
        {
            SCOPED_TRACE("the workbook's own disk full");
            test::SmallDisk disk(64 * 1024);
            ASSERT_TRUE(disk.mounted()) << disk.why_not().toStdString();
            const QString small_path = disk.filePath(QStringLiteral("book.xlsx"));
            ASSERT_EQ(writer.write(small_path, 3), QString());
            const QByteArray small_earlier = test::read_all(small_path);
            disk.fill();
            const QString said = written_in_child([] {}, writer, small_path);
            EXPECT_TRUE(said.endsWith(QString::fromLocal8Bit(std::strerror(ENOSPC))))
                << said.toStdString();
            EXPECT_TRUE(test::read_all(small_path) == small_earlier)
                << "the earlier workbook was replaced";
            EXPECT_EQ(names_in(disk.path()),
                      (QStringList{QStringLiteral(".filler"), QStringLiteral("book.xlsx")}));
        }
    }
}

}  // namespace
}  // namespace kestran
