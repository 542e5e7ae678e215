#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace kestran {

// Makes the program's three file types known to the desktop the freedesktop way, in the user's
// own data folder: a shared-mime-info package naming the types, a desktop entry that opens them
// with the program, and an icon per type.

struct FileType {
    QString extension;    // without its dot: "kmd"
    QString mime_type;    // "application/x-kestran-farm-assessment"
    QString description;  // "KESTRAN Farm Assessment"
    QString icon_file;    // the picture in the program's graphics folder: "kmd_exticon.png"
};

// The assessment, bookmark and policy project files.
const std::vector<FileType>& kestran_file_types();

// The shared-mime-info package of the three types. Each is a kind of SQLite database, so the
// desktop's content sniffing agrees with the extension.
QString mime_package_xml();

// The desktop entry that starts `program_path` with the opened file.
QString desktop_entry(const QString& program_path, const QString& icon_path);

// One argument of a desktop entry's Exec line, quoted and escaped so that any path (blanks,
// quotes, dollars, backslashes, percent signs) reaches the program unchanged.
QString desktop_exec_argument(const QString& argument);

// Runs a desktop tool with its arguments; its failure is of no interest.
using ToolRunner = std::function<void(const QString& program, const QStringList& arguments)>;
// Runs the tool when the system has it, waiting a few seconds at most.
void run_tool_if_present(const QString& program, const QStringList& arguments);

// Writes the package, the entry and the icons under `data_home` (the user's XDG_DATA_HOME),
// each file only when it is missing or differs, then, when anything was written, refreshes the
// desktop's caches with update-mime-database and update-desktop-database through `run_tool`.
// Failures are ignored: the start goes on whatever happens. True when anything was written.
bool register_file_types(const QString& program_path, const QString& graphics_folder,
                         const QString& data_home,
                         const ToolRunner& run_tool = run_tool_if_present);

}  // namespace kestran
