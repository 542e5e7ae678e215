#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace kestran {

class DialogService;

// What the desktop is asked to open for a target: a page or document by its address (a local
// file as `file://`, a web page only as `http`/`https`), or a program started with an argument
// list. Anything else is refused and opens nothing.
struct ShellTarget {
    enum class Kind { None, Address, Program };
    Kind kind = Kind::None;
    QUrl address;     // Kind::Address
    QString program;  // Kind::Program: the absolute path of the executable
};

// Decides how `file` is opened. A relative path is taken inside `directory` (the working folder
// when empty). A local file counts as a program when it is executable and has no extension, as
// the programs of the program folder do; documents of every kind open by their address.
ShellTarget shell_target(const QString& file, const QString& directory = QString());

// Opens `file` the way the desktop would: web pages in the user's browser, local documents and
// folders with the application the desktop associates with them, programs started detached
// with `parameters` split into an argument list (never through a command shell). The verb and
// the show command are accepted for the callers' sake: every caller opens, in the default way.
// Nothing is reported when the desktop cannot open the target.
void shell_execute(const QString& verb, const QString& file, const QString& parameters,
                   const QString& directory, int show);

// Hands an address to the desktop; true when a program to show it was started.
using DesktopOpener = std::function<bool(const QUrl& address)>;
bool desktop_open(const QUrl& address);

inline const QString kCannotOpenPageTitle = QStringLiteral("Cannot open page");

// Shows a page, document or folder outside the program (the help, the print pages, a web page),
// as `shell_execute` decides. A local file that is missing, or that no program could be started
// to show, is named in one message together with the folder it is (or should be) in, so the
// user can open it from there. True when the desktop took the target.
bool open_outside(const QString& target, DialogService& dialogs,
                  const DesktopOpener& open = desktop_open);

}  // namespace kestran
