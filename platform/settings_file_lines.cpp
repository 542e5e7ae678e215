/*
 * Splits a settings file's text into lines and marks each one as a section heading, a key line or
 * neither, along with the section it falls under. settings_value_as_written scans those lines for
 * the last one naming a place and cuts its value at the first unquoted semicolon.
 * settings_lines_kept takes the file as it was and the file as QSettings rewrote it, and takes
 * each written key's line from the rewrite. It puts that line where the old line stood, after the
 * section's heading, or in a new section at the end, and copies every other old line unchanged.
 */
#include "settings_file_lines.h"

#include <algorithm>
#include <map>
#include <utility>

namespace kestran {
namespace {

// A line of the file with its ending, and what QSettings reads in it: a section's heading
// ("[name]"), a key ("key=value") in the section above it, or nothing (a comment, a blank line).
struct Line {
    QByteArray bytes;
    enum class Kind { Other, Heading, Key } kind = Kind::Other;
    QString section;
    QString key;
    // A value QSettings reads on into the next line.
    bool continued = false;
};

// Each line keeps its own ending, so joining every line's bytes gives back `text`; only the last
// line may lack a newline. A heading sets the section for the key lines below it; key lines before
// any heading get an empty section.
std::vector<Line> lines_of(const QByteArray& text) {
    std::vector<Line> lines;
    QString section;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype newline = text.indexOf('\n', start);
        const qsizetype end = newline < 0 ? text.size() : newline + 1;
        Line line{text.mid(start, end - start)};
        start = end;
        const QString trimmed = QString::fromUtf8(line.bytes).trimmed();
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            // "[ Main ]" gives the section "Main", trimmed inside the brackets too.
            section = trimmed.mid(1, trimmed.size() - 2).trimmed();
            line.kind = Line::Kind::Heading;
            line.section = section;
        } else if (!trimmed.startsWith(QLatin1Char(';')) && trimmed.indexOf(QLatin1Char('=')) > 0) {
            line.continued = trimmed.endsWith(QLatin1Char('\\'));
            line.kind = Line::Kind::Key;
            line.section = section;
            // The key stops at the first '=', so "a=b=c" has the key "a".
            line.key = trimmed.left(trimmed.indexOf(QLatin1Char('='))).trimmed();
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

bool at(const Line& line, const SettingPlace& place) {
    return line.kind == Line::Kind::Key && line.section == place.section && line.key == place.key;
}

QByteArray ended(QByteArray bytes) {
    if (!bytes.endsWith('\n')) bytes += '\n';
    return bytes;
}

}  // namespace

std::optional<QString> settings_value_as_written(const QByteArray& text,
                                                 const SettingPlace& place) {
    std::optional<QString> found;
    for (const Line& line : lines_of(text)) {
        if (!at(line, place)) continue;
        const QString trimmed = QString::fromUtf8(line.bytes).trimmed();
        // For "a = x=1 ; note" the value starts as " x=1 ; note".
        QString value = trimmed.mid(trimmed.indexOf(QLatin1Char('=')) + 1);
        bool quoted = false;
        // Quotes toggle, so in "\"a;b\" ; c" the first ';' is skipped and the cut falls at the
        // second, leaving "\"a;b\"".
        for (qsizetype i = 0; i < value.size(); ++i) {
            if (value[i] == QLatin1Char('"')) quoted = !quoted;
            if (value[i] == QLatin1Char(';') && !quoted) {
                value.truncate(i);
                break;
            }
        }
        // Later lines overwrite earlier ones, so a key given twice yields its last value.
        found = value.trimmed();
    }
    return found;
}

std::optional<QByteArray> settings_lines_kept(const QByteArray& before, const QByteArray& rewritten,
                                              const std::vector<SettingPlace>& written) {
    const std::vector<Line> lines = lines_of(before);
    const std::vector<Line> new_lines = lines_of(rewritten);
    // A value read on over several lines cannot be replaced line by line.
    const auto continued = [](const Line& line) { return line.continued; };
    if (std::any_of(lines.begin(), lines.end(), continued) ||
        std::any_of(new_lines.begin(), new_lines.end(), continued))
        return std::nullopt;

    // Each written key's new line, and where it goes: in place of the last line read for it,
    // after its section's heading, or in a section added at the end.
    std::map<qsizetype, QByteArray> in_place;
    std::map<qsizetype, QByteArray> after_heading;
    std::map<QString, QByteArray> new_sections;
    std::vector<QString> new_section_order;
    for (const SettingPlace& place : written) {
        QByteArray new_line;
        for (const Line& line : new_lines)
            if (at(line, place)) new_line = ended(line.bytes);
        // An empty line here means the rewrite has no plainly spelled line for this place, so the
        // splice cannot be matched.
        if (new_line.isEmpty()) return std::nullopt;
        qsizetype last = -1;
        qsizetype heading = -1;
        // If a section heading appears twice, the later one receives the new keys.
        for (qsizetype i = 0; i < qsizetype(lines.size()); ++i) {
            if (at(lines[i], place)) last = i;
            if (lines[i].kind == Line::Kind::Heading && lines[i].section == place.section)
                heading = i;
        }
        if (last >= 0) {
            // Only the last line for the key gets the new line; the output loop drops its earlier
            // lines.
            in_place[last] = new_line;
        } else if (heading >= 0) {
            // Several new keys of one section are joined after the heading in the order of
            // `written`.
            after_heading[heading] += new_line;
        } else {
            // The section order follows the first written key of each new section.
            if (!new_sections.count(place.section)) new_section_order.push_back(place.section);
            new_sections[place.section] += new_line;
        }
    }

    QByteArray out;
    for (qsizetype i = 0; i < qsizetype(lines.size()); ++i) {
        const Line& line = lines[i];
        const bool written_here = std::any_of(written.begin(), written.end(),
                                              [&](const SettingPlace& p) { return at(line, p); });
        // A written key's line is dropped unless it is the kept last one, which is replaced.
        if (!written_here) {
            out += line.bytes;
        } else if (const auto it = in_place.find(i); it != in_place.end()) {
            out += it->second;
        }
        if (const auto it = after_heading.find(i); it != after_heading.end())
            out += (line.bytes.endsWith('\n') ? QByteArray() : QByteArray("\n")) + it->second;
    }
    for (const QString& section : new_section_order) {
        // A blank line separates an added section from the text before it.
        if (!out.isEmpty()) out = ended(out) + '\n';
        out += '[' + section.toUtf8() + "]\n" + new_sections[section];
    }
    return out;
}

}  // namespace kestran
