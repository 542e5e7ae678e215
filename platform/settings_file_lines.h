#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace kestran {

// One key of the settings file, by its section.
struct SettingPlace {
    QString section;
    QString key;
};

// The value of the last line that gives `place` in the settings file's text, as QSettings reads
// that line: trimmed, a ";" outside quotes beginning a comment. Nothing when no line gives it.
std::optional<QString> settings_value_as_written(const QByteArray& text, const SettingPlace& place);

// The settings file's text `before` with the lines of the `written` keys alone changed, for a
// write that QSettings made as `rewritten` (the whole file anew in its own form: comments gone,
// keys sorted, a value with an unquoted "," as "27, 5"). Each written key's line becomes the
// line QSettings wrote for it (a key given twice keeps its last line, the one read); a key new
// to its section follows the section's heading; a new section goes at the end. Every other line
// stays byte for byte. Nothing when the lines cannot be matched so: a value running on over
// several lines, or a written key or section QSettings spells otherwise than plainly.
std::optional<QByteArray> settings_lines_kept(const QByteArray& before, const QByteArray& rewritten,
                                              const std::vector<SettingPlace>& written);

}  // namespace kestran
