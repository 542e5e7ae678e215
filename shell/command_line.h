#pragma once

#include <QString>
#include <QStringList>

namespace kestran {

// What the program was started with.
struct CommandLine {
    bool admin = false;  // "--admin", wherever it stands
    QString path;        // the first other argument, whole
};

CommandLine parse_command_line(const QStringList& arguments);

// The kind of file a command-line path names, by its last three characters, case-sensitively.
enum class CommandLineFile { None, FarmAssessment, Bookmark, PolicyProject };
CommandLineFile command_line_file(const QString& path);

}  // namespace kestran
