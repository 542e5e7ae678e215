#include "xlsx_reader.h"

#include <zip.h>

#include <QXmlStreamReader>
#include <memory>
#include <vector>

#include "number_text.h"

namespace kestran {
namespace {

constexpr zip_uint64_t kMaxEntryBytes = 256u * 1024u * 1024u;
constexpr std::size_t kMaxCells = 10'000'000;
constexpr int kMaxRow = 1'048'576;
constexpr int kMaxCol = 16'384;

struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using Archive = std::unique_ptr<zip_t, ZipCloser>;

[[noreturn]] void fail(const QString& path, const QString& reason) {
    throw XlsxError(
        QStringLiteral("The workbook \"%1\" cannot be read: %2").arg(path, reason).toStdString());
}

// An entry's bytes; an empty array when the archive has no such entry.
QByteArray entry(zip_t* archive, const QString& path, const QString& name) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(archive, name.toUtf8().constData(), 0, &st) != 0) return {};
    if (!(st.valid & ZIP_STAT_SIZE) || st.size > kMaxEntryBytes)
        fail(path, QStringLiteral("the part %1 is too large").arg(name));
    zip_file_t* file = zip_fopen(archive, name.toUtf8().constData(), 0);
    if (!file) fail(path, QStringLiteral("the part %1 cannot be opened").arg(name));
    QByteArray bytes(static_cast<qsizetype>(st.size), Qt::Uninitialized);
    const zip_int64_t read = zip_fread(file, bytes.data(), st.size);
    zip_fclose(file);
    if (read < 0 || static_cast<zip_uint64_t>(read) != st.size)
        fail(path, QStringLiteral("the part %1 is damaged").arg(name));
    return bytes;
}

// "_x000D_" and the like stand for the character of that code.
QString decode_escapes(const QString& text) {
    if (!text.contains(QLatin1String("_x"))) return text;
    QString out;
    for (qsizetype i = 0; i < text.size();) {
        if (i + 7 <= text.size() && text[i] == QLatin1Char('_') &&
            text[i + 1] == QLatin1Char('x') && text[i + 6] == QLatin1Char('_')) {
            bool ok = false;
            const uint code = text.mid(i + 2, 4).toUInt(&ok, 16);
            if (ok) {
                out += QChar(static_cast<char16_t>(code));
                i += 7;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

// The text of a string item (<si> or <is>): its <t> runs, phonetic runs (<rPh>) left out.
QString string_item(QXmlStreamReader& xml) {
    const QString end = xml.name().toString();
    QString text;
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (xml.name() == QLatin1String("t") && phonetic == 0)
                text += xml.readElementText();
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("rPh"))
                --phonetic;
            else if (xml.name() == end)
                break;
        }
    }
    return decode_escapes(text);
}

std::vector<QString> shared_strings(const QByteArray& bytes) {
    std::vector<QString> strings;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si")) {
            if (strings.size() >= kMaxCells) break;
            strings.push_back(string_item(xml));
        }
    }
    return strings;
}

// "B12" as (12, 2); nothing for a reference that is no cell within the sheet's bounds.
std::optional<std::pair<int, int>> cell_position(QStringView ref) {
    qsizetype i = 0;
    long long col = 0;
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
        col = col * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (col > kMaxCol) return std::nullopt;
        ++i;
    }
    bool ok = false;
    const long long row = ref.mid(i).toLongLong(&ok);
    if (!ok || row < 1 || row > kMaxRow || col < 1) return std::nullopt;
    return std::pair<int, int>(static_cast<int>(row), static_cast<int>(col));
}

// The targets of a part's relationships, by ID, made paths within the archive.
std::map<QString, QString> relationships(const QByteArray& bytes, const QString& base) {
    std::map<QString, QString> targets;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("Relationship")) continue;
        QString target = xml.attributes().value(QLatin1String("Target")).toString();
        target = target.startsWith(QLatin1Char('/')) ? target.mid(1) : base + target;
        targets[xml.attributes().value(QLatin1String("Id")).toString()] = target;
        const auto type = xml.attributes().value(QLatin1String("Type"));
        if (type.endsWith(QLatin1String("/sharedStrings")))
            targets[QStringLiteral("#shared")] = target;
    }
    return targets;
}

QString first_sheet_id(const QByteArray& workbook) {
    QXmlStreamReader xml(workbook);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("sheet"))
            for (const QXmlStreamAttribute& a : xml.attributes())
                if (a.name() == QLatin1String("id")) return a.value().toString();
    }
    return {};
}

}  // namespace

SheetCells read_first_sheet(const QString& path, QChar decimal_separator) {
    int error = 0;
    Archive archive(zip_open(path.toLocal8Bit().constData(), ZIP_RDONLY, &error));
    if (!archive) fail(path, QStringLiteral("it is no complete workbook file"));
    const QByteArray workbook = entry(archive.get(), path, QStringLiteral("xl/workbook.xml"));
    const auto rels =
        relationships(entry(archive.get(), path, QStringLiteral("xl/_rels/workbook.xml.rels")),
                      QStringLiteral("xl/"));
    const auto sheet_rel = rels.find(first_sheet_id(workbook));
    if (workbook.isEmpty() || sheet_rel == rels.end())
        fail(path, QStringLiteral("it holds no worksheet"));
    const QByteArray sheet = entry(archive.get(), path, sheet_rel->second);
    if (sheet.isEmpty()) fail(path, QStringLiteral("its first sheet is missing"));
    std::vector<QString> strings;
    if (const auto shared = rels.find(QStringLiteral("#shared")); shared != rels.end())
        strings = shared_strings(entry(archive.get(), path, shared->second));

    SheetCells result;
    QXmlStreamReader xml(sheet);
    int row = 0;
    int col = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == QLatin1String("row")) {
            bool ok = false;
            const int r = xml.attributes().value(QLatin1String("r")).toInt(&ok);
            row = ok ? r : row + 1;
            col = 0;
            if (row < 1 || row > kMaxRow)
                fail(path, QStringLiteral("a row lies outside the sheet"));
            continue;
        }
        if (xml.name() != QLatin1String("c")) continue;
        const auto attrs = xml.attributes();
        if (const auto ref = attrs.value(QLatin1String("r")); !ref.isEmpty()) {
            const auto pos = cell_position(ref);
            if (!pos) fail(path, QStringLiteral("the cell reference %1 is invalid").arg(ref));
            row = pos->first;
            col = pos->second;
        } else {
            ++col;
        }
        if (row < 1 || col > kMaxCol) fail(path, QStringLiteral("a cell lies outside the sheet"));
        const QString type = attrs.value(QLatin1String("t")).toString();
        QString value;
        bool inline_text = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("v")) {
                value = xml.readElementText();
            } else if (xml.isStartElement() && xml.name() == QLatin1String("is")) {
                value = string_item(xml);
                inline_text = true;
            } else if (xml.isEndElement() && xml.name() == QLatin1String("c")) {
                break;
            }
        }
        QString text;
        if (type == QLatin1String("s")) {
            bool ok = false;
            const qulonglong index = value.toULongLong(&ok);
            if (!ok || index >= strings.size())
                fail(path, QStringLiteral("a shared string is missing"));
            text = strings[index];
        } else if (type == QLatin1String("inlineStr") || inline_text) {
            text = value;
        } else if (type == QLatin1String("str")) {
            text = decode_escapes(value);
        } else if (type == QLatin1String("b")) {
            text = value.trimmed() == QLatin1String("1") ? QStringLiteral("True")
                                                         : QStringLiteral("False");
        } else if (type == QLatin1String("e")) {
            text = value;
        } else if (!value.isEmpty()) {
            const auto number = parse_number(value);
            if (!number) fail(path, QStringLiteral("the cell value %1 is no number").arg(value));
            text = format_number(*number, decimal_separator);
        }
        if (text.isEmpty()) continue;
        if (result.cells.size() >= kMaxCells) fail(path, QStringLiteral("it holds too many cells"));
        result.cells[{row, col}] = text;
    }
    if (xml.hasError())
        fail(path, QStringLiteral("its first sheet is damaged (%1)").arg(xml.errorString()));
    return result;
}

}  // namespace kestran
