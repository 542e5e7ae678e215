#include "workbook_save.h"

#include <locale.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <clocale>
#include <cstring>

#include "database_error.h"
#include "save_temporaries.h"
#include "xlsx_reader.h"

namespace kestran {
namespace {

QString library_problem(lxw_error error) { return QString::fromUtf8(lxw_strerror(error)); }

// The "C" numeric locale for this thread while it lives, every other category as it was. A
// thread's own locale, unlike setlocale's, leaves the rest of the program (and what it shows
// the user through the C library, such as a file dialog's sizes) in the user's locale.
class ClassicNumbers {
  public:
    ClassicNumbers() {
        if (const locale_t current = duplocale(uselocale(static_cast<locale_t>(nullptr)))) {
            numbers_ = newlocale(LC_NUMERIC_MASK, "C", current);
            if (!numbers_) freelocale(current);
        }
        if (numbers_) previous_ = uselocale(numbers_);
    }
    ~ClassicNumbers() {
        if (!numbers_) return;
        uselocale(previous_);
        freelocale(numbers_);
    }
    ClassicNumbers(const ClassicNumbers&) = delete;
    ClassicNumbers& operator=(const ClassicNumbers&) = delete;

    bool in_force() const { return numbers_ != nullptr; }

  private:
    locale_t numbers_ = nullptr;
    locale_t previous_ = nullptr;
};

// What is said of a workbook that came out not whole, `damage` naming the part: the library
// never tells why a part of it fell short, and these are the ways one does.
QString incomplete_workbook_text(const QString& damage, const QString& parts_folder) {
    return QStringLiteral(
               "not all of the workbook could be written, as when the temporary folder \"%1\" "
               "is full or a file may not grow so large: %2")
        .arg(QDir::toNativeSeparators(parts_folder), damage);
}

// Writes the workbook at `file`, which exists and is empty; the empty text when written whole.
//
// The library builds each part in a temporary file of its own before packing it, and a write
// to one that falls short (its disk full, a limit on a file's size) reaches neither the
// library's close nor us: the part is packed cut short, the workbook closes without an error.
// So the workbook is read back whole before anything counts it written. The library is given
// the temporary folder by name, the one every other temporary of the program goes to, so that
// the user can be told which folder ran out of room.
QString write_workbook(const QString& file, const SheetWriter& write) {
    const QString parts_folder = QDir::tempPath();
    QByteArray parts_folder_name = QFile::encodeName(parts_folder);
    lxw_workbook_options options{};
    options.tmpdir = parts_folder_name.data();
    lxw_workbook* book = workbook_new_opt(QFile::encodeName(file).constData(), &options);
    if (!book) return QStringLiteral("the workbook cannot be made");
    QString problem;
    if (lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr))
        problem = write(sheet);
    else
        problem = QStringLiteral("the workbook cannot be made");
    // Closing writes the file; a workbook given up is written too, into the temporary only.
    errno = 0;
    const lxw_error closed = workbook_close(book);
    // A write to the file itself that failed leaves the system's reason, as the library's own
    // report of it takes it.
    const int error = errno;
    if (problem.isEmpty() && closed == LXW_ERROR_ZIP_FILE_OPERATION && error != 0)
        problem = QString::fromLocal8Bit(std::strerror(error));
    if (problem.isEmpty() && closed != LXW_NO_ERROR) problem = library_problem(closed);
    if (!problem.isEmpty()) return problem;
    const QString damage = workbook_damage(file);
    return damage.isEmpty() ? QString() : incomplete_workbook_text(damage, parts_folder);
}

// Forces what was written at `file` to the disk, so that the rename never puts in place a file
// whose content a power cut could still lose.
QString force_to_disk(const QString& file) {
    QFile written(file);
    if (!written.open(QIODevice::ReadOnly)) return written.errorString();
    if (::fsync(written.handle()) != 0) return QString::fromLocal8Bit(std::strerror(errno));
    return {};
}

}  // namespace

QString save_workbook(const QString& path, const SheetWriter& write) {
    const ClassicNumbers numbers;
    if (!numbers.in_force()) return QStringLiteral("the workbook cannot be made");
    try {
        const QByteArray destination = QFile::encodeName(save_destination(path));
        if (::access(destination.constData(), F_OK) == 0 &&
            ::access(destination.constData(), W_OK) != 0)
            return QString::fromLocal8Bit(std::strerror(errno));
        remove_save_leftovers(path);
        SaveTemporary temporary(path);
        QString problem = write_workbook(temporary.path(), write);
        if (problem.isEmpty()) problem = force_to_disk(temporary.path());
        if (!problem.isEmpty()) return problem;
        temporary.put_in_place();
    } catch (const DatabaseError& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

}  // namespace kestran
