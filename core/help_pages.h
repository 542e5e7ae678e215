#pragma once

#include <QDir>
#include <QString>

namespace kestran {

// The program's own help pages, in the program folder's help/.
inline const QString kHelpContentsPage = QStringLiteral("help/SM_contents1.htm");
// Where the program would name a web site it has none for (the product's page, the makers' and
// the funding body's): what the help says about the program and who made it.
inline const QString kAboutPage = QStringLiteral("help/about.htm");

inline QString help_page_path(const QString& program_folder, const QString& page) {
    return QDir(program_folder).filePath(page);
}

}  // namespace kestran
