#pragma once

#include <QString>

namespace kestran {

// A path as the system reads it. The system follows a link before it steps out of it with "..",
// so "lnk/../x.kmd", lnk a link to a folder elsewhere, names "x.kmd" beside that folder and not
// beside the link: ".." is never taken out as text.

// The path as every window, list and page names the file: `path` against the working folder the
// program started in, "." and repeated "/" taken out ("Rel_farm.kmd" given in /home/u is
// "/home/u/Rel_farm.kmd"), each ".." resolved as the system resolves it: after a folder, the
// folder taken out; after a link, the link followed first; after a name that is no folder, kept,
// so that the path fails as it would have. Links are kept otherwise, the file's own name among
// them; the empty text stays empty. Every path that comes in from outside (the command line, the
// settings, a list read from a file, a name typed into the save dialog) is made so where it comes
// in, as the name a window shows is the file name of its location, and every file the program
// opens is opened by it.
QString absolute_file_path(const QString& path);

// One name for every name of a file: a link and its target, a relative and an absolute path
// ("x.kpp" opened from the command line in /home/u is "/home/u/x.kpp"). A file that does not exist
// yet (a Save As to a new name) is named in its folder's one name, as it will be once made; one
// whose folder does not exist either keeps its absolute path.
QString canonical_file_path(const QString& path);

// The folder the system puts the file at `path` in, absolute (the folder of a link itself, not
// of the file it leads to).
QString folder_of_file(const QString& path);

}  // namespace kestran
