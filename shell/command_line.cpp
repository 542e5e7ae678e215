/*
 * Turns the program's arguments into a CommandLine and sorts a path, by its last three characters,
 * into the kind of file it names.
 */
#include "command_line.h"

namespace kestran {

CommandLine parse_command_line(const QStringList& arguments) {
    CommandLine line;
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--admin"))
            line.admin = true;
        else if (line.path.isEmpty())
            line.path = argument;
    }
    return line;
}

CommandLineFile command_line_file(const QString& path) {
    // A path of three characters or fewer is compared whole, so "kmd" alone counts as a farm
    // assessment.
    const QString ending = path.right(3);
    if (ending == QLatin1String("kmd")) return CommandLineFile::FarmAssessment;
    if (ending == QLatin1String("kbf")) return CommandLineFile::Bookmark;
    if (ending == QLatin1String("kpp")) return CommandLineFile::PolicyProject;
    return CommandLineFile::None;
}

}  // namespace kestran
