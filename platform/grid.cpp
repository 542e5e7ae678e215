#include "grid.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include "number_text.h"
#include "resident_pages.h"
#include "text_compare.h"

namespace kestran {
namespace {

using Cell = std::uint64_t;

// A cell is a double whenever its bits, with the exponent and quiet bit flipped, are no quiet
// NaN; the quiet-NaN patterns, 52 free bits, carry the texts. The flip makes the all-zero cell,
// what fresh storage holds, the empty text.
//   short text: bits 48-50 its length (up to 6), bytes 0-5 its Latin-1 characters
//   long text:  bit 63 set, bits 31-50 the text area chunk, bit 30 set when other cells hold the
//               same text, bits 0-29 the offset in the chunk (below 32,768: a chunk that holds
//               a longer text holds that text alone)
constexpr Cell number_flip = 0x7FF8'0000'0000'0000ULL;
constexpr Cell long_text_bit = 0x8000'0000'0000'0000ULL;
constexpr int inline_chars = 6;
constexpr int chunk_shift = 31;
constexpr Cell shared_bit = Cell{1} << 30;
constexpr Cell offset_mask = shared_bit - 1;
constexpr std::size_t max_text_chunks = std::size_t{1} << 20;
constexpr std::size_t text_chunk_units = 32768;
constexpr int chunk_row_bits = 10;
constexpr int chunk_rows = 1 << chunk_row_bits;

bool is_number(Cell cell) { return (cell & number_flip) != 0; }
bool is_long_text(Cell cell) { return !is_number(cell) && (cell & long_text_bit) != 0; }

double number_of(Cell cell) {
    const Cell bits = cell ^ number_flip;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

Cell number_cell(double value) {
    Cell bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits ^ number_flip;
}

int inline_size(Cell cell) { return static_cast<int>((cell >> 48) & 7); }

std::optional<Cell> inline_cell(QStringView text) {
    if (text.size() > inline_chars) return std::nullopt;
    Cell cell = static_cast<Cell>(text.size()) << 48;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (unit > 0xFF) return std::nullopt;
        cell |= static_cast<Cell>(unit) << (8 * i);
    }
    return cell;
}

void write_inline(Cell cell, QChar* target) {
    for (int i = 0; i < inline_size(cell); ++i)
        target[i] = QChar(static_cast<char16_t>((cell >> (8 * i)) & 0xFF));
}

QStringView text_in(const std::vector<std::vector<char16_t>>& area, Cell cell) {
    const char16_t* p =
        area[static_cast<std::size_t>((cell & ~long_text_bit) >> chunk_shift)].data() +
        (cell & offset_mask);
    const qsizetype size = static_cast<qsizetype>(p[0] | (static_cast<std::uint32_t>(p[1]) << 16));
    return QStringView(p + 2, size);
}

// Cells hold numbers written with either decimal mark (the locale's, or "." from scripts and
// files).
double text_number(QStringView text) { return parse_stored_number(text).value_or(0.0); }

}  // namespace

Grid::Grid(int rows, int cols) : rows_(0), cols_(cols) {
    if (rows < 0 || cols < 0) throw std::out_of_range("Grid: negative size");
    setRows(rows);
}

void Grid::setRows(int rows) {
    if (rows < 0) throw std::out_of_range("Grid: negative row count");
    for (int r = rows; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c) release(cell(r, c));
    const std::size_t old_chunks = chunks_.size();
    const std::size_t new_chunks = (static_cast<std::size_t>(rows) + chunk_rows - 1) / chunk_rows;
    chunks_.resize(new_chunks);
    // Only the last chunk kept and the new ones change size.
    const std::size_t kept = std::min(old_chunks, new_chunks);
    for (std::size_t i = kept > 0 ? kept - 1 : 0; i < new_chunks; ++i) {
        const std::size_t rows_in =
            std::min<std::size_t>(chunk_rows, static_cast<std::size_t>(rows) - i * chunk_rows);
        // A grid past its first chunk is a long one: its later chunks are made whole at once,
        // their pages brought in by one call rather than faulted in one by one.
        if (i > 0 && chunks_[i].capacity() == 0) {
            chunks_[i].reserve(static_cast<std::size_t>(chunk_rows) * cols_);
            make_resident(chunks_[i].data(), chunks_[i].capacity() * sizeof(Cell));
        }
        chunks_[i].resize(rows_in * static_cast<std::size_t>(cols_));
    }
    const bool shrinking = rows < rows_;
    rows_ = rows;
    row_ = std::min(row_, std::max(rows_ - 1, 0));
    // Growing leaves every font inside; a grid grown one row at a time must not walk them all
    // at each row.
    if (shrinking) drop_fonts_outside();
}

void Grid::setCols(int cols) {
    if (cols < 0) throw std::out_of_range("Grid: negative column count");
    const int keep = std::min(cols, cols_);
    for (int r = 0; r < rows_; ++r)
        for (int c = keep; c < cols_; ++c) release(cell(r, c));
    for (std::size_t i = 0; i < chunks_.size(); ++i) {
        const std::size_t rows_in =
            std::min<std::size_t>(chunk_rows, static_cast<std::size_t>(rows_) - i * chunk_rows);
        std::vector<Cell> resized(rows_in * static_cast<std::size_t>(cols));
        for (std::size_t r = 0; r < rows_in; ++r)
            std::copy_n(chunks_[i].begin() + static_cast<std::ptrdiff_t>(r * cols_), keep,
                        resized.begin() + static_cast<std::ptrdiff_t>(r * cols));
        chunks_[i] = std::move(resized);
    }
    const bool shrinking = cols < cols_;
    cols_ = cols;
    col_ = std::min(col_, std::max(cols_ - 1, 0));
    if (shrinking) drop_fonts_outside();
}

void Grid::setRow(int row) {
    if (row < 0 || row >= rows_) throw std::out_of_range("Grid: row out of range");
    row_ = row;
}

void Grid::setCol(int col) {
    if (col < 0 || col >= cols_) throw std::out_of_range("Grid: column out of range");
    col_ = col;
}

Grid::CellFont Grid::current_font() const {
    const auto found = fonts_.find({row_, col_});
    return found == fonts_.end() ? CellFont{} : found->second;
}

void Grid::store_current_font(const CellFont& font) {
    if (font.name.isEmpty() && font.size == 0)
        fonts_.erase({row_, col_});
    else
        fonts_[{row_, col_}] = font;
}

QString Grid::CellFontName() const { return current_font().name; }

void Grid::setCellFontName(const QString& name) {
    CellFont font = current_font();
    font.name = name;
    store_current_font(font);
}

double Grid::CellFontSize() const { return current_font().size; }

void Grid::setCellFontSize(double size) {
    CellFont font = current_font();
    font.size = size;
    store_current_font(font);
}

void Grid::drop_fonts_outside() {
    std::erase_if(fonts_, [&](const auto& entry) {
        return entry.first.first >= rows_ || entry.first.second >= cols_;
    });
}

void Grid::check_cell(int row, int col) const {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_)
        throw std::out_of_range("Grid: cell (" + std::to_string(row) + ", " + std::to_string(col) +
                                ") outside the grid");
}

Grid::Cell& Grid::cell(int row, int col) {
    return chunks_[static_cast<std::size_t>(row >> chunk_row_bits)]
                  [static_cast<std::size_t>((row & (chunk_rows - 1)) * cols_ + col)];
}

Grid::Cell Grid::cell(int row, int col) const {
    return chunks_[static_cast<std::size_t>(row >> chunk_row_bits)]
                  [static_cast<std::size_t>((row & (chunk_rows - 1)) * cols_ + col)];
}

QStringView Grid::long_text(Cell cell) const { return text_in(text_area_, cell); }

Grid::Cell Grid::long_text_cell(QStringView text) {
    const std::size_t units = static_cast<std::size_t>(text.size()) + 2;
    if (text_area_.empty() || text_area_.back().capacity() - text_area_.back().size() < units) {
        if (text_area_.size() == max_text_chunks) throw std::length_error("Grid: text area full");
        text_area_.emplace_back().reserve(std::max(text_chunk_units, units));
    }
    std::vector<char16_t>& chunk = text_area_.back();
    const Cell offset = chunk.size();
    const auto size = static_cast<std::uint32_t>(text.size());
    chunk.push_back(static_cast<char16_t>(size & 0xFFFF));
    chunk.push_back(static_cast<char16_t>(size >> 16));
    chunk.insert(chunk.end(), text.utf16(), text.utf16() + text.size());
    text_area_used_ += units;
    return long_text_bit | (static_cast<Cell>(text_area_.size() - 1) << chunk_shift) | offset;
}

void Grid::release(Cell cell) {
    if (is_long_text(cell))
        text_area_unused_ += static_cast<std::size_t>(long_text(cell).size()) + 2;
}

// Texts overwritten again and again would otherwise grow the area without end. A text several
// cells share is kept once.
void Grid::compact_text_area() {
    const std::vector<std::vector<char16_t>> old = std::move(text_area_);
    text_area_.clear();
    text_area_used_ = 0;
    text_area_unused_ = 0;
    std::unordered_map<Cell, Cell> moved_shared;
    for (std::vector<Cell>& chunk : chunks_)
        for (Cell& c : chunk) {
            if (!is_long_text(c)) continue;
            if (!(c & shared_bit)) {
                c = long_text_cell(text_in(old, c));
                continue;
            }
            const auto [at, added] = moved_shared.try_emplace(c);
            if (added) at->second = long_text_cell(text_in(old, c)) | shared_bit;
            c = at->second;
        }
}

void Grid::set_cell(int row, int col, Cell value) {
    Cell& target = cell(row, col);
    release(target);
    target = value;
    // A shared text counts as unused at every cell that lets go of it, so the count can run
    // ahead of the truth; the floor of a quarter unit per cell keeps a long grid from being
    // compacted again and again for it.
    const std::size_t cells = static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_);
    if (text_area_unused_ > std::max(text_chunk_units, cells / 4) &&
        text_area_unused_ * 2 > text_area_used_)
        compact_text_area();
}

QString Grid::TextMatrix(int row, int col) const {
    check_cell(row, col);
    const Cell c = cell(row, col);
    if (is_number(c)) return format_number(number_of(c), number_separator_);
    if (is_long_text(c)) return long_text(c).toString();
    QString text(inline_size(c), Qt::Uninitialized);
    write_inline(c, text.data());
    return text;
}

std::optional<Grid::Figure> Grid::FigureAt(int row, int col) const {
    check_cell(row, col);
    const Cell c = cell(row, col);
    if (!is_number(c)) return std::nullopt;
    return Figure{number_of(c), number_separator_};
}

QStringView Grid::TextView(int row, int col, QString& buffer) const {
    check_cell(row, col);
    const Cell c = cell(row, col);
    if (is_long_text(c)) return long_text(c);
    if (is_number(c)) {
        write_number(buffer, number_of(c), number_separator_);
    } else {
        buffer.resize(inline_size(c));
        write_inline(c, buffer.data());
    }
    return buffer;
}

void Grid::setTextMatrix(int row, int col, QStringView text) {
    check_cell(row, col);
    if (const std::optional<Cell> short_text = inline_cell(text)) {
        set_cell(row, col, *short_text);
        return;
    }
    // Long grids repeat a text down a column (a parent's name, an option's key on each of its
    // rows): the text of the cell above is shared rather than stored again.
    if (row > 0) {
        Cell& above = cell(row - 1, col);
        if (is_long_text(above) && long_text(above) == text) {
            above |= shared_bit;
            set_cell(row, col, above);
            return;
        }
    }
    set_cell(row, col, long_text_cell(text));
}

void Grid::setNumber(int row, int col, double value, QChar decimal_separator) {
    check_cell(row, col);
    // Figures of another mark than the grid's, and the texts of infinities and NaN, stay text.
    if (!std::isfinite(value) ||
        (!number_separator_.isNull() && number_separator_ != decimal_separator)) {
        setTextMatrix(row, col, format_number(value, decimal_separator));
        return;
    }
    number_separator_ = decimal_separator;
    set_cell(row, col, number_cell(value));
}

double Grid::Number(int row, int col) const {
    check_cell(row, col);
    const Cell c = cell(row, col);
    if (is_number(c)) return value_as_written(number_of(c)).value_or(0.0);
    if (is_long_text(c)) return text_number(long_text(c));
    QChar text[inline_chars];
    write_inline(c, text);
    return text_number(QStringView(text, inline_size(c)));
}

void Grid::Clear() {
    for (std::vector<Cell>& chunk : chunks_) std::fill(chunk.begin(), chunk.end(), Cell{0});
    text_area_.clear();
    text_area_used_ = 0;
    text_area_unused_ = 0;
    number_separator_ = QChar();
    fonts_.clear();
}

void Grid::Sort(int how) {
    if (how != SortNumericAscending && how != SortNumericDescending)
        throw std::invalid_argument("Grid: unsupported sort setting");
    if (rows_ <= 2 || cols_ == 0) return;
    struct Keyed {
        double key;
        int row;
    };
    std::vector<Keyed> order;
    order.reserve(static_cast<std::size_t>(rows_ - 1));
    for (int r = 1; r < rows_; ++r) order.push_back({Number(r, col_), r});
    if (how == SortNumericAscending)
        std::stable_sort(order.begin(), order.end(),
                         [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    else
        std::stable_sort(order.begin(), order.end(),
                         [](const Keyed& a, const Keyed& b) { return a.key > b.key; });
    std::vector<int> rows(static_cast<std::size_t>(rows_), 0);
    for (int to = 1; to < rows_; ++to)
        rows[static_cast<std::size_t>(to)] = order[static_cast<std::size_t>(to - 1)].row;
    reorder_rows(rows);
}

void Grid::SortBlock(int first_row, int last_row, int first_col, int last_col) {
    if (first_row < 1 || last_row < first_row || first_col < 0 || last_col < first_col)
        throw std::invalid_argument("Grid: invalid sort block");
    check_cell(last_row, last_col);
    struct KeyCell {
        QString text;
        std::optional<double> number;
    };
    const auto key_of = [&](int row) {
        std::vector<KeyCell> key;
        for (int c = first_col; c <= last_col; ++c) {
            QString text = TextMatrix(row, c);
            std::optional<double> number = parse_number(text, QLatin1Char('.'));
            if (!number) number = parse_number(text, QLatin1Char(','));
            key.push_back({std::move(text), number});
        }
        return key;
    };
    std::vector<std::pair<std::vector<KeyCell>, int>> keyed;
    for (int r = first_row; r <= last_row; ++r) keyed.emplace_back(key_of(r), r);
    const auto less = [](const std::vector<KeyCell>& a, const std::vector<KeyCell>& b) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i].number && b[i].number) {
                if (*a[i].number != *b[i].number) return *a[i].number < *b[i].number;
                continue;
            }
            const int order = compare_alphabetically_ignoring_case(a[i].text, b[i].text);
            if (order != 0) return order < 0;
        }
        return false;
    };
    std::stable_sort(keyed.begin(), keyed.end(),
                     [&](const auto& a, const auto& b) { return less(a.first, b.first); });
    std::vector<int> rows(static_cast<std::size_t>(rows_));
    for (int r = 0; r < rows_; ++r) rows[static_cast<std::size_t>(r)] = r;
    for (std::size_t i = 0; i < keyed.size(); ++i)
        rows[static_cast<std::size_t>(first_row) + i] = keyed[i].second;
    reorder_rows(rows);
}

void Grid::reorder_rows(const std::vector<int>& order) {
    std::vector<int> new_row(static_cast<std::size_t>(rows_), 0);
    for (int to = 0; to < rows_; ++to)
        new_row[static_cast<std::size_t>(order[static_cast<std::size_t>(to)])] = to;
    // The rows move in place, one cycle of the order at a time, so sorting a long grid needs
    // room for one row more rather than a second copy of every cell.
    if (cols_ > 0) {
        std::vector<bool> placed(static_cast<std::size_t>(rows_), false);
        std::vector<Cell> held(static_cast<std::size_t>(cols_));
        for (int start = 0; start < rows_; ++start) {
            if (placed[static_cast<std::size_t>(start)]) continue;
            std::copy_n(&cell(start, 0), cols_, held.begin());
            int to = start;
            for (int from = order[static_cast<std::size_t>(to)]; from != start;
                 from = order[static_cast<std::size_t>(to)]) {
                std::copy_n(&cell(from, 0), cols_, &cell(to, 0));
                placed[static_cast<std::size_t>(to)] = true;
                to = from;
            }
            std::copy_n(held.begin(), cols_, &cell(to, 0));
            placed[static_cast<std::size_t>(to)] = true;
        }
    }
    std::map<std::pair<int, int>, CellFont> fonts;
    for (auto& [at, font] : fonts_)
        fonts[{new_row[static_cast<std::size_t>(at.first)], at.second}] = std::move(font);
    fonts_ = std::move(fonts);
}

}  // namespace kestran
