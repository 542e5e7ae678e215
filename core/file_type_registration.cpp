/*
 * Writes the files that register the program's file types with a freedesktop desktop, under the
 * data folder it is given. The MIME package and the desktop entry are built in memory from the one
 * type table. Each icon is copied from the graphics folder. Every file is first compared with what
 * is on disk and written only when it differs. Only after all writes are the cache tools run,
 * through the given runner, and only for the kinds of file that actually changed.
 */
#include "file_type_registration.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamWriter>

#include "whole_file_save.h"

namespace kestran {
namespace {

const QString kPackageName = QStringLiteral("kestran-file-types.xml");
const QString kEntryName = QStringLiteral("kestran-KESTRAN_DB1.desktop");

// Replaces the file's content when it differs; true when it was written.
bool write_when_changed(const QString& path, const QByteArray& bytes) {
    // A file that cannot be opened (usually a missing one) skips the comparison and is written, so
    // a first start creates every file.
    QFile current(path);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == bytes) return false;
    current.close();
    // A folder that cannot be made counts as nothing written, so no cache tool is run for this
    // file.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    // A falsy result from save_whole_file counts as written.
    return !save_whole_file(path, bytes);
}

// An unreadable file gives empty bytes, which register_file_types reads as an icon that is not
// there.
QByteArray file_bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A desktop entry's string value: backslashes and line breaks escaped.
QString entry_value(const QString& text) {
    // Used on every string value of the entry, including the Exec value after
    // desktop_exec_argument has quoted it. The backslashes that quoting adds are therefore doubled
    // here: a `$` becomes `\$` in quoting and `\\$` in the entry. That matches the two steps of
    // unescaping a desktop entry's Exec value.
    QString value;
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            value += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            value += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            value += QStringLiteral("\\r");
        else if (c == QLatin1Char('\t'))
            value += QStringLiteral("\\t");
        else
            value += c;
    }
    return value;
}

}  // namespace

const std::vector<FileType>& kestran_file_types() {
    // A function-local static is built once on first call, so the returned reference stays valid
    // for the whole run.
    static const std::vector<FileType> types{
        {QStringLiteral("kmd"), QStringLiteral("application/x-kestran-farm-assessment"),
         QStringLiteral("KESTRAN Farm Assessment"), QStringLiteral("kmd_exticon.png")},
        {QStringLiteral("kbf"), QStringLiteral("application/x-kestran-bookmark"),
         QStringLiteral("KESTRAN Database Bookmark"), QStringLiteral("kbf_exticon.png")},
        {QStringLiteral("kpp"), QStringLiteral("application/x-kestran-policy-project"),
         QStringLiteral("KESTRAN Policy Project"), QStringLiteral("kpp_exticon.png")},
    };
    return types;
}

QString mime_package_xml() {
    QString xml;
    QXmlStreamWriter writer(&xml);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("mime-info"));
    writer.writeDefaultNamespace(
        QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
    for (const FileType& type : kestran_file_types()) {
        writer.writeStartElement(QStringLiteral("mime-type"));
        writer.writeAttribute(QStringLiteral("type"), type.mime_type);
        writer.writeTextElement(QStringLiteral("comment"), type.description);
        // writeAttribute after writeEmptyElement puts the attribute on that empty element.
        // Declaring the type a subclass of SQLite lets content sniffing agree with the extension.
        writer.writeEmptyElement(QStringLiteral("sub-class-of"));
        writer.writeAttribute(QStringLiteral("type"), QStringLiteral("application/vnd.sqlite3"));
        writer.writeEmptyElement(QStringLiteral("glob"));
        writer.writeAttribute(QStringLiteral("pattern"), QStringLiteral("*.") + type.extension);
        // Closes mime-type. The empty elements closed themselves.
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndDocument();
    return xml;
}

QString desktop_exec_argument(const QString& argument) {
    // Inside double quotes, `"`, backquote, `$` and `\` need a backslash. `%` is doubled because a
    // single one starts a field code such as `%f`. Example: `a%b` becomes `"a%%b"`.
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%')) quoted += QLatin1Char('%');
        quoted += c;
    }
    return quoted + QLatin1Char('"');
}

QString desktop_entry(const QString& program_path, const QString& icon_path) {
    QStringList mime_types;
    for (const FileType& type : kestran_file_types()) mime_types << type.mime_type;
    QStringList lines{
        QStringLiteral("[Desktop Entry]"),
        QStringLiteral("Type=Application"),
        QStringLiteral("Name=KESTRAN"),
        QStringLiteral("GenericName=Greenhouse Gas Abatement Planner"),
        QStringLiteral("Comment=Kestran Greenhouse Gas Abatement Planner"),
        QStringLiteral("Exec=") + entry_value(desktop_exec_argument(program_path)) +
            QStringLiteral(" %f"),
        QStringLiteral("Icon=") + entry_value(icon_path),
        QStringLiteral("Terminal=false"),
        QStringLiteral("Categories=Science;"),
        QStringLiteral("MimeType=") + mime_types.join(QLatin1Char(';')) + QLatin1Char(';'),
    };
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void run_tool_if_present(const QString& program, const QStringList& arguments) {
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) return;
    QProcess process;
    process.start(path, arguments);
    // Waits up to 2 s for the start and 5 s for the end, then kills a tool still running. A tool
    // that fails to start is simply left.
    if (process.waitForStarted(2000) && !process.waitForFinished(5000)) process.kill();
}

bool register_file_types(const QString& program_path, const QString& graphics_folder,
                         const QString& data_home, const ToolRunner& run_tool) {
    const QDir home(data_home);
    const QDir graphics(graphics_folder);
    const QString mime_folder = home.filePath(QStringLiteral("mime"));
    const QString applications = home.filePath(QStringLiteral("applications"));
    const QString icons = home.filePath(QStringLiteral("icons/hicolor/48x48/mimetypes"));

    bool mime_changed =
        write_when_changed(QDir(mime_folder).filePath(QStringLiteral("packages/") + kPackageName),
                           mime_package_xml().toUtf8());
    for (const FileType& type : kestran_file_types()) {
        const QByteArray icon = file_bytes(graphics.filePath(type.icon_file));
        if (icon.isEmpty()) continue;
        QString name = type.mime_type;
        // Icon themes name a MIME type's icon with `-` in place of `/`. For example,
        // application/x-kestran-bookmark becomes application-x-kestran-bookmark.png.
        name.replace(QLatin1Char('/'), QLatin1Char('-'));
        // `|=` does not short-circuit, so every icon is still compared and written after an
        // earlier change. A changed icon also triggers update-mime-database.
        mime_changed |=
            write_when_changed(QDir(icons).filePath(name + QStringLiteral(".png")), icon);
    }
    const bool entry_changed = write_when_changed(
        QDir(applications).filePath(kEntryName),
        desktop_entry(program_path, graphics.filePath(QStringLiteral("kestran.png"))).toUtf8());

    if (mime_changed) run_tool(QStringLiteral("update-mime-database"), {mime_folder});
    if (entry_changed) run_tool(QStringLiteral("update-desktop-database"), {applications});
    return mime_changed || entry_changed;
}

}  // namespace kestran
