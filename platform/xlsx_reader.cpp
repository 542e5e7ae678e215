#include "xlsx_reader.h"

#include <zip.h>

#include <QFile>
#include <QXmlStreamReader>
#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include "number_text.h"

namespace kestran {
namespace {

constexpr qint64 kMaxEntryBytes = 256LL * 1024 * 1024;
constexpr qint64 kChunkBytes = 64 * 1024;
constexpr std::size_t kMaxCells = 10'000'000;
constexpr int kMaxRow = 1'048'576;
constexpr int kMaxCol = 16'384;
// The most characters a cell of a workbook can hold.
constexpr qsizetype kMaxCellText = 32'767;
// The most bytes the XML reader may take in before it gives a token: a cell's longest text with
// every character escaped, and room to spare. The reader holds a text whole until it ends, so a
// longer one is refused before it is taken in.
constexpr qint64 kMaxTokenBytes = 1024 * 1024;

struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using Archive = std::unique_ptr<zip_t, ZipCloser>;

struct EntryCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

[[noreturn]] void fail(const QString& path, const QString& reason) {
    throw XlsxError(QStringLiteral("The workbook \"%1\" cannot be read: %2").arg(path, reason),
                    reason);
}

[[noreturn]] void damaged_part(const QString& path, const QString& name, const QString& why) {
    fail(path, QStringLiteral("the part %1 is damaged (%2)").arg(name, why));
}

// Unpacks what is left of an entry, of which `read` bytes were taken already, and closes it. The
// archive checks an entry's bytes against its stored checksum only when it is read to its end, and
// tells of a mismatch on that read or on closing. The bytes taken in all, at most
// `kMaxEntryBytes`, are the result.
qint64 read_to_end(std::unique_ptr<zip_file_t, EntryCloser>& file, qint64 read, const QString& path,
                   const QString& name) {
    QByteArray rest(kChunkBytes, Qt::Uninitialized);
    zip_int64_t chunk = 0;
    while ((chunk = zip_fread(file.get(), rest.data(), kChunkBytes)) > 0) {
        read += chunk;
        if (read > kMaxEntryBytes) fail(path, QStringLiteral("the part %1 is too large").arg(name));
    }
    if (chunk < 0 || zip_fclose(file.release()) != 0)
        damaged_part(path, name, QStringLiteral("it cannot be unpacked"));
    return read;
}

// One part of the workbook read as XML in chunks straight from the archive, so that a part is
// never held whole and a text is seen, and can be refused, before it is complete. A part that is
// not well-formed to its end, or that declares a document type or refers to an entity (which the
// reader would leave unresolved, dropping the text), refuses the workbook naming the part.
class Part {
  public:
    Part(zip_t* archive, const QString& path, const QString& name) : path_(path), name_(name) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat(archive, name.toUtf8().constData(), 0, &st) != 0) return;
        file_.reset(zip_fopen_index(archive, st.index, 0));
        if (!file_) fail(path_, QStringLiteral("the part %1 cannot be opened").arg(name_));
    }

    bool exists() const { return file_ != nullptr; }
    QXmlStreamReader& xml() { return xml_; }

    // The rest of a part whose XML is no longer needed: unpacked and checked, not read as XML.
    void skip_rest() {
        if (file_ && !ended_) end();
    }

    // The next token; false at the end of the part, once the part has been read to its end
    // and found intact.
    bool next() {
        if (!file_ || ended_) return false;
        for (;;) {
            const QXmlStreamReader::TokenType token = xml_.readNext();
            if (xml_.error() == QXmlStreamReader::PrematureEndOfDocumentError) {
                if (feed()) continue;
                if (root_closed_) return end();
                damaged(QStringLiteral("it ends early"));
            }
            if (xml_.hasError()) damaged(xml_.errorString());
            pending_ = 0;
            switch (token) {
                case QXmlStreamReader::DTD:
                case QXmlStreamReader::EntityReference:
                    damaged(QStringLiteral("it refers to a document type or an entity"));
                case QXmlStreamReader::StartElement:
                    ++depth_;
                    break;
                case QXmlStreamReader::EndElement:
                    if (--depth_ == 0) root_closed_ = true;
                    break;
                case QXmlStreamReader::EndDocument:
                    return end();
                default:
                    break;
            }
            return true;
        }
    }

    // The character data up to the end of the current element, at most `kMaxCellText`
    // characters of it; nested elements' text is left out.
    QString element_text() {
        QString text;
        const int depth = depth_;
        while (next() && depth_ >= depth) {
            if (depth_ == depth && xml_.isCharacters()) append_text(text, xml_.text());
        }
        return text;
    }

    void append_text(QString& text, QStringView more) {
        if (text.size() + more.size() > kMaxCellText)
            fail(path_,
                 QStringLiteral("a text in the part %1 is longer than a cell can hold").arg(name_));
        text += more;
    }

    [[noreturn]] void damaged(const QString& why) { damaged_part(path_, name_, why); }

  private:
    // The XML may end before the bytes do, so the rest is read and the close checked before the
    // part is trusted.
    bool end() {
        ended_ = true;
        read_ = read_to_end(file_, read_, path_, name_);
        return false;
    }

    bool feed() {
        QByteArray chunk(kChunkBytes, Qt::Uninitialized);
        const zip_int64_t read = zip_fread(file_.get(), chunk.data(), kChunkBytes);
        if (read < 0) damaged(QStringLiteral("it cannot be unpacked"));
        if (read == 0) return false;
        read_ += read;
        pending_ += read;
        if (read_ > kMaxEntryBytes)
            fail(path_, QStringLiteral("the part %1 is too large").arg(name_));
        if (pending_ > kMaxTokenBytes)
            fail(path_,
                 QStringLiteral("a text in the part %1 is longer than a cell can hold").arg(name_));
        chunk.truncate(static_cast<qsizetype>(read));
        xml_.addData(chunk);
        return true;
    }

    QString path_;
    QString name_;
    std::unique_ptr<zip_file_t, EntryCloser> file_;
    QXmlStreamReader xml_;
    qint64 read_ = 0;
    qint64 pending_ = 0;  // bytes taken in since the last token
    int depth_ = 0;
    bool root_closed_ = false;
    bool ended_ = false;  // read to its end and closed
};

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
QString string_item(Part& part) {
    QXmlStreamReader& xml = part.xml();
    const QString end = xml.name().toString();
    QString text;
    int phonetic = 0;
    while (part.next()) {
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (xml.name() == QLatin1String("t") && phonetic == 0)
                part.append_text(text, part.element_text());
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("rPh"))
                --phonetic;
            else if (xml.name() == end)
                break;
        }
    }
    return decode_escapes(text);
}

// A whole number of digits only, from 1 to `max`.
std::optional<int> strict_index(QStringView digits, int max) {
    if (digits.isEmpty() || digits.size() > 9 || digits[0] == u'0') return std::nullopt;
    int value = 0;
    for (const QChar d : digits) {
        if (d < u'0' || d > u'9') return std::nullopt;
        value = value * 10 + (d.unicode() - '0');
    }
    return value <= max ? std::optional<int>(value) : std::nullopt;
}

// (12, 2) as "B12".
QString cell_name(int row, int col) {
    QString letters;
    for (int c = col; c > 0; c = (c - 1) / 26) letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row);
}

// "B12" as (12, 2): letters, then digits, nothing else; nothing for any other text or a cell
// outside the sheet's bounds.
std::optional<std::pair<int, int>> cell_position(QStringView ref) {
    qsizetype i = 0;
    int col = 0;
    while (i < ref.size() && ref[i] >= u'A' && ref[i] <= u'Z') {
        col = col * 26 + (ref[i].unicode() - 'A' + 1);
        if (col > kMaxCol) return std::nullopt;
        ++i;
    }
    const std::optional<int> row = strict_index(ref.mid(i), kMaxRow);
    if (!row || col < 1) return std::nullopt;
    return std::pair<int, int>(*row, col);
}

// The targets of a part's relationships, by ID, made paths within the archive.
std::map<QString, QString> relationships(Part& part, const QString& base) {
    std::map<QString, QString> targets;
    QXmlStreamReader& xml = part.xml();
    while (part.next()) {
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

// The relationship ID of the workbook's first sheet; read to the end, so a damaged workbook
// part is refused.
QString first_sheet_id(Part& part) {
    QString id;
    QXmlStreamReader& xml = part.xml();
    while (part.next()) {
        if (!id.isEmpty() || !xml.isStartElement() || xml.name() != QLatin1String("sheet"))
            continue;
        for (const QXmlStreamAttribute& a : xml.attributes())
            if (a.name() == QLatin1String("id")) id = a.value().toString();
    }
    return id;
}

// A cell holding a shared string, resolved once the sheet is read.
struct SharedCell {
    std::pair<int, int> position;
    qulonglong index;
};

// The shared strings that `wanted` (sorted) names, by index; the others are passed over unkept.
std::unordered_map<qulonglong, QString> shared_strings(Part& part,
                                                       const std::vector<qulonglong>& wanted) {
    std::unordered_map<qulonglong, QString> strings;
    QXmlStreamReader& xml = part.xml();
    qulonglong index = 0;
    while (part.next()) {
        if (!xml.isStartElement() || xml.name() != QLatin1String("si")) continue;
        QString text = string_item(part);
        if (std::binary_search(wanted.begin(), wanted.end(), index))
            strings.emplace(index, std::move(text));
        ++index;
    }
    return strings;
}

// Every part of the archive but `read` (the parts the reading took, each already checked) is
// unpacked and checked against its stored checksum, so that a damaged workbook is refused whole
// even where the damage lies in a part no cell comes from (its styles, say). Together they may
// be no larger than one part.
void check_other_parts(zip_t* archive, const QString& path, const std::set<QString>& read) {
    const zip_int64_t entries = zip_get_num_entries(archive, 0);
    qint64 total = 0;
    for (zip_int64_t i = 0; i < entries; ++i) {
        const char* raw_name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
        if (!raw_name) fail(path, QStringLiteral("it is no complete workbook file"));
        const QString name = QString::fromUtf8(raw_name);
        if (name.endsWith(QLatin1Char('/')) || read.count(name)) continue;
        std::unique_ptr<zip_file_t, EntryCloser> file(
            zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0));
        if (!file) damaged_part(path, name, QStringLiteral("it cannot be unpacked"));
        total += read_to_end(file, 0, path, name);
        if (total > kMaxEntryBytes) fail(path, QStringLiteral("it is too large"));
    }
}

// A cell of no other type holds a number (type "n", or none given).
bool is_number_type(const QString& type, bool inline_text) {
    return !inline_text && type != QLatin1String("inlineStr") && type != QLatin1String("str") &&
           type != QLatin1String("b") && type != QLatin1String("e") && type != QLatin1String("s");
}

QString cell_text(const QString& path, const QString& type, const QString& value, bool inline_text,
                  QChar decimal_separator, bool keep_beyond_range) {
    if (type == QLatin1String("inlineStr") || inline_text) return value;
    if (type == QLatin1String("str")) return decode_escapes(value);
    if (type == QLatin1String("b"))
        return value.trimmed() == QLatin1String("1") ? QStringLiteral("True")
                                                     : QStringLiteral("False");
    if (type == QLatin1String("e") || value.isEmpty()) return value;
    const NumberRead number = read_number(value);
    if (number.kind == NumberTextKind::OutOfRange && keep_beyond_range)
        return value.trimmed().replace(QLatin1Char('.'), decimal_separator);
    if (number.kind != NumberTextKind::Number)
        fail(path, QStringLiteral("the cell value %1 is no number").arg(value));
    return format_number(number.value, decimal_separator);
}

}  // namespace

SheetCells read_first_sheet(const QString& path, QChar decimal_separator, SheetBounds bounds) {
    int error = 0;
    Archive archive(zip_open(path.toLocal8Bit().constData(), ZIP_RDONLY, &error));
    if (!archive) fail(path, QStringLiteral("it is no complete workbook file"));
    Part workbook(archive.get(), path, QStringLiteral("xl/workbook.xml"));
    if (!workbook.exists()) fail(path, QStringLiteral("it holds no worksheet"));
    const QString sheet_id = first_sheet_id(workbook);
    Part workbook_rels(archive.get(), path, QStringLiteral("xl/_rels/workbook.xml.rels"));
    const auto rels = relationships(workbook_rels, QStringLiteral("xl/"));
    const auto sheet_rel = rels.find(sheet_id);
    if (sheet_rel == rels.end()) fail(path, QStringLiteral("it holds no worksheet"));
    Part sheet(archive.get(), path, sheet_rel->second);
    if (!sheet.exists()) fail(path, QStringLiteral("its first sheet is missing"));

    SheetCells result;
    // Columns given so far in the current row: a cell given twice would take the place of the
    // first silently.
    std::set<int> columns_given;
    std::vector<SharedCell> shared;
    const auto cells_held = [&] { return result.cells.size() + shared.size(); };
    // The last row from 2 on whose column 1 holds a value, each row before it holding one too.
    int data_rows_end = 1;
    // Whether the rows the caller takes are behind the reading once it has come to `row`.
    const auto past_rows_taken = [&](int row) {
        return row > bounds.rows ||
               (bounds.data_ends_at_empty_first_column && row > data_rows_end + 1);
    };
    QXmlStreamReader& xml = sheet.xml();
    const auto out_of_order = [&](int later, int earlier) {
        fail(path, QStringLiteral("its rows are not in ascending order (row %1 comes after row %2)")
                       .arg(later)
                       .arg(earlier));
    };
    int row = 0;
    int col = 0;
    bool root = true;
    // Past the rows taken, the reading goes on to the next row only, which must come later: rows
    // out of order there would otherwise pass for absent ones.
    bool past = false;
    while (sheet.next()) {
        if (!xml.isStartElement()) continue;
        if (root && xml.name() != QLatin1String("worksheet"))
            fail(path, QStringLiteral("its first sheet is no worksheet"));
        root = false;
        if (xml.name() == QLatin1String("row")) {
            const auto r = xml.attributes().value(QLatin1String("r"));
            int next_row = row + 1;
            if (!r.isEmpty()) {
                const std::optional<int> stated = strict_index(r, kMaxRow);
                if (!stated) fail(path, QStringLiteral("the row number %1 is invalid").arg(r));
                next_row = *stated;
            }
            if (next_row > kMaxRow) fail(path, QStringLiteral("a row lies outside the sheet"));
            if (next_row <= row) out_of_order(next_row, row);
            if (past) break;
            row = next_row;
            col = 0;
            columns_given.clear();
            past = past_rows_taken(row);
            continue;
        }
        if (past || xml.name() != QLatin1String("c")) continue;
        const auto attrs = xml.attributes();
        if (const auto ref = attrs.value(QLatin1String("r")); !ref.isEmpty()) {
            const auto pos = cell_position(ref);
            if (!pos) fail(path, QStringLiteral("the cell reference %1 is invalid").arg(ref));
            if (pos->first < row) out_of_order(pos->first, row);
            if (pos->first > row) columns_given.clear();
            row = pos->first;
            col = pos->second;
        } else {
            ++col;
        }
        if (row < 1 || col > kMaxCol) fail(path, QStringLiteral("a cell lies outside the sheet"));
        if (!columns_given.insert(col).second)
            fail(path, QStringLiteral("the cell %1 is given twice").arg(cell_name(row, col)));
        if (past_rows_taken(row)) {
            past = true;
            continue;
        }
        const QString type = attrs.value(QLatin1String("t")).toString();
        QString value;
        bool inline_text = false;
        while (sheet.next()) {
            if (xml.isStartElement() && xml.name() == QLatin1String("v")) {
                value = sheet.element_text();
            } else if (xml.isStartElement() && xml.name() == QLatin1String("is")) {
                value = string_item(sheet);
                inline_text = true;
            } else if (xml.isEndElement() && xml.name() == QLatin1String("c")) {
                break;
            }
        }
        if (col == 1 && row == data_rows_end + 1 && !value.isEmpty()) data_rows_end = row;
        // Cells the caller cannot use are checked but not kept.
        if (row > bounds.rows || col > bounds.cols) continue;
        if (cells_held() >= kMaxCells) fail(path, QStringLiteral("it holds too many cells"));
        if (type == QLatin1String("s")) {
            bool ok = false;
            const qulonglong index = value.toULongLong(&ok);
            if (!ok) fail(path, QStringLiteral("a shared string is missing"));
            shared.push_back({{row, col}, index});
            continue;
        }
        QString text = cell_text(path, type, value, inline_text, decimal_separator,
                                 bounds.keep_numbers_beyond_range);
        if (text.isEmpty()) continue;
        if (is_number_type(type, inline_text)) result.number_cells.insert({row, col});
        result.cells[{row, col}] = std::move(text);
    }

    sheet.skip_rest();
    std::set<QString> read{QStringLiteral("xl/workbook.xml"),
                           QStringLiteral("xl/_rels/workbook.xml.rels"), sheet_rel->second};
    if (!shared.empty()) {
        const auto shared_rel = rels.find(QStringLiteral("#shared"));
        if (shared_rel == rels.end()) fail(path, QStringLiteral("a shared string is missing"));
        std::vector<qulonglong> wanted;
        for (const SharedCell& c : shared) wanted.push_back(c.index);
        std::sort(wanted.begin(), wanted.end());
        wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
        Part strings_part(archive.get(), path, shared_rel->second);
        if (!strings_part.exists()) fail(path, QStringLiteral("a shared string is missing"));
        const auto strings = shared_strings(strings_part, wanted);
        read.insert(shared_rel->second);
        for (const SharedCell& c : shared) {
            const auto found = strings.find(c.index);
            if (found == strings.end()) fail(path, QStringLiteral("a shared string is missing"));
            if (!found->second.isEmpty()) result.cells[c.position] = found->second;
        }
    }
    check_other_parts(archive.get(), path, read);
    return result;
}

QString workbook_damage(const QString& path) {
    try {
        int error = 0;
        Archive archive(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error));
        if (!archive) fail(path, QStringLiteral("it is no complete workbook file"));
        std::set<QString> read;
        const zip_int64_t entries = zip_get_num_entries(archive.get(), 0);
        for (zip_int64_t i = 0; i < entries; ++i) {
            const char* raw_name = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), 0);
            if (!raw_name) fail(path, QStringLiteral("it is no complete workbook file"));
            const QString name = QString::fromUtf8(raw_name);
            if (!name.endsWith(QLatin1String(".xml")) && !name.endsWith(QLatin1String(".rels")))
                continue;
            Part part(archive.get(), path, name);
            while (part.next()) {
            }
            read.insert(name);
        }
        check_other_parts(archive.get(), path, read);
    } catch (const XlsxError& e) {
        return e.reason();
    }
    return {};
}

}  // namespace kestran
