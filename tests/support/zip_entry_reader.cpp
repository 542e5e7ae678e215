#include "zip_entry_reader.h"

#include <zip.h>

#include <QFile>
#include <QRegularExpression>

namespace kestran::test {

QByteArray zip_entry(const QString& path, const QString& name) {
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (archive == nullptr) return {};
    QByteArray bytes;
    zip_stat_t stat;
    const QByteArray entry = name.toUtf8();
    if (zip_stat(archive, entry.constData(), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)) {
        if (zip_file_t* file = zip_fopen(archive, entry.constData(), 0)) {
            bytes.resize(static_cast<qsizetype>(stat.size));
            if (zip_fread(file, bytes.data(), stat.size) != static_cast<zip_int64_t>(stat.size))
                bytes.clear();
            zip_fclose(file);
        }
    }
    zip_discard(archive);
    return bytes;
}

bool sheet_cell_holds_number(const QString& path, const char* ref) {
    const QByteArray xml = zip_entry(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    const qsizetype at = xml.indexOf(QByteArray("<c r=\"") + ref + '"');
    if (at < 0) return false;
    const QByteArray cell = xml.mid(at, xml.indexOf('>', at) - at);
    return !cell.contains("t=\"");
}

std::map<QString, QString> sheet_numbers(const QString& path) {
    const QString xml =
        QString::fromUtf8(zip_entry(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    static const QRegularExpression cell(
        QStringLiteral(R"re(<c r="([A-Z]+\d+)"([^>]*)><v>([^<]*)</v>)re"));
    std::map<QString, QString> numbers;
    for (const QRegularExpressionMatch& m : cell.globalMatch(xml))
        if (!m.captured(2).contains(QStringLiteral("t=\""))) numbers[m.captured(1)] = m.captured(3);
    return numbers;
}

}  // namespace kestran::test
