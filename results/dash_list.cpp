#include "dash_list.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "number_text.h"

namespace kestran {

namespace {

// The distinct numbers of `text` (compared as single-precision values), each as the text of its
// first occurrence, in ascending order of the numbers those texts read as; equal numbers keep
// their order. This is the order a numeric sort of a grid holding them gives. The pieces are
// views into `text`: every option of a run has its class list worked out here.
std::vector<QStringView> distinct_numbers(const QString& text) {
    struct Piece {
        double number;
        float single;
        QStringView text;
    };
    // Class IDs are mostly a few plain digits, read straight as the full reading gives them.
    const auto number_of = [](QStringView piece) -> std::optional<double> {
        if (piece.isEmpty() || piece.size() > 9) return parse_number(piece);
        long long whole = 0;
        for (const QChar c : piece) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return parse_number(piece);
            whole = whole * 10 + (c.unicode() - '0');
        }
        return static_cast<double>(whole);
    };
    std::vector<Piece> pieces;
    pieces.reserve(16);
    for (qsizetype start = 0; start <= text.size();) {
        qsizetype end = text.indexOf(QLatin1Char('-'), start);
        if (end < 0) end = text.size();
        const QStringView piece = QStringView(text).mid(start, end - start);
        start = end + 1;
        const std::optional<double> number = number_of(piece);
        if (!number) continue;
        const float value = static_cast<float>(*number);
        if (std::any_of(pieces.begin(), pieces.end(),
                        [value](const Piece& known) { return known.single == value; }))
            continue;
        pieces.push_back({*number, value, piece});
    }
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const Piece& a, const Piece& b) { return a.number < b.number; });
    std::vector<QStringView> texts;
    texts.reserve(pieces.size());
    for (const Piece& piece : pieces) texts.push_back(piece.text);
    return texts;
}

// The classes of every non-empty key joined by "-" without outer dashes; nothing when no key
// is non-empty.
std::optional<QString> joined_key_classes(const QStringList& modifier_keys) {
    QString raw;
    for (const QString& key : modifier_keys) {
        if (key.isEmpty()) continue;
        if (raw.isEmpty()) raw = QStringLiteral("-");
        raw += QStringView(key).mid(1, key.size() - 2);
        raw += QLatin1Char('-');
    }
    if (raw.isEmpty()) return std::nullopt;
    return raw.mid(1, raw.size() - 2);
}

}  // namespace

void dash_list_to_grid(const QString& text, Grid& grid) {
    grid.Clear();
    grid.setRows(1);
    if (text.isEmpty()) return;
    const std::vector<QStringView> numbers = distinct_numbers(text);
    grid.setRows(1 + static_cast<int>(numbers.size()));
    for (int r = 1; r < grid.Rows(); ++r)
        grid.setTextMatrix(r, 0, numbers[static_cast<std::size_t>(r - 1)].toString());
    grid.setCol(0);
}

void dash_list_to_list(const QString& text, ListModel& list) {
    list.Clear();
    for (const QString& piece : text.split(QLatin1Char('-'))) list.AddItem(piece);
}

QString class_list_of_keys(const QStringList& modifier_keys) {
    const std::optional<QString> classes = joined_key_classes(modifier_keys);
    if (!classes) return {};
    QString list;
    list.reserve(classes->size());
    for (const QStringView number : distinct_numbers(*classes)) {
        if (!list.isEmpty()) list += QLatin1Char('-');
        list += number;
    }
    return list;
}

QString class_list_of_keys(const QStringList& modifier_keys, Grid& SortGrid) {
    const std::optional<QString> classes = joined_key_classes(modifier_keys);
    if (!classes) return {};
    dash_list_to_grid(*classes, SortGrid);
    QStringList numbers;
    for (int r = 1; r < SortGrid.Rows(); ++r) numbers << SortGrid.TextMatrix(r, 0);
    return numbers.join(QLatin1Char('-'));
}

}  // namespace kestran
