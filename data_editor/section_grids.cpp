#include "section_grids.h"

#include <stdexcept>

namespace kestran {

void SectionGrids::grid_set(int section, long long component_id) {
    const SectionLayout& l = section_layout(section);
    ++reshapes_;
    section_ = section;
    component_id_ = component_id;
    for (Grid* g : {&display, &ids}) {
        g->Clear();
        g->setRows(1);
        g->setCols(l.fixed_count());
    }
    for (int c = 0; c < l.fixed_count(); ++c)
        display.setTextMatrix(0, c, l.columns[static_cast<std::size_t>(c)].header);
    carried_.assign(1, {});
    stored_.assign(1, std::nullopt);
    known_rows_.clear();
    rows_left_unloaded_ = false;
}

void SectionGrids::set_data_rows(int rows) {
    ++reshapes_;
    display.setRows(rows + 1);
    ids.setRows(rows + 1);
    carried_.resize(static_cast<std::size_t>(rows + 1));
    stored_.resize(static_cast<std::size_t>(rows + 1));
}

void SectionGrids::remove_row(int row) {
    if (row < 1 || row > data_rows()) throw std::out_of_range("no such data row");
    ++reshapes_;
    for (Grid* g : {&display, &ids}) {
        for (int r = row; r + 1 < g->Rows(); ++r)
            for (int c = 0; c < g->Cols(); ++c) g->setTextMatrix(r, c, g->TextMatrix(r + 1, c));
        g->setRows(g->Rows() - 1);
    }
    carried_.erase(carried_.begin() + row);
    stored_.erase(stored_.begin() + row);
}

void SectionGrids::remove_column(int col) {
    if (col < 0 || col >= display.Cols()) throw std::out_of_range("no such column");
    ++reshapes_;
    for (Grid* g : {&display, &ids}) {
        for (int c = col; c + 1 < g->Cols(); ++c)
            for (int r = 0; r < g->Rows(); ++r) g->setTextMatrix(r, c, g->TextMatrix(r, c + 1));
        g->setCols(g->Cols() - 1);
    }
}

int SectionGrids::column_of(const QString& header) const {
    for (int c = 0; c < display.Cols(); ++c)
        if (display.TextMatrix(0, c) == header) return c;
    return -1;
}

bool SectionGrids::add_modifier_column(const QString& modifier_name, long long modifier_id) {
    if (modifier_name.isEmpty() || column_of(modifier_name) >= 0) return false;
    ++reshapes_;
    const int col = display.Cols();
    display.setCols(col + 1);
    ids.setCols(col + 1);
    display.setTextMatrix(0, col, modifier_name);
    ids.setTextMatrix(0, col, QString::number(modifier_id));
    return true;
}

int SectionGrids::modifier_column_of(long long modifier_id) const {
    for (int c = first_modifier_column(); c < ids.Cols(); ++c) {
        bool ok = false;
        const long long id = ids.TextMatrix(0, c).toLongLong(&ok);
        if (ok && id == modifier_id) return c;
    }
    return -1;
}

const std::vector<long long>& SectionGrids::carried_classes(int row) const {
    return carried_.at(static_cast<std::size_t>(row));
}

void SectionGrids::set_carried_classes(int row, std::vector<long long> classes) {
    carried_.at(static_cast<std::size_t>(row)) = std::move(classes);
}

const std::optional<StoredRow>& SectionGrids::stored_row(int row) const {
    return stored_.at(static_cast<std::size_t>(row));
}

void SectionGrids::set_stored_row(int row, std::optional<StoredRow> stored) {
    stored_.at(static_cast<std::size_t>(row)) = std::move(stored);
}

SectionGrids::Contents SectionGrids::contents() const {
    Contents c{display.Rows(), display.Cols(), {}, carried_};
    for (const Grid* g : {&display, &ids})
        for (int r = 0; r < g->Rows(); ++r)
            for (int col = 0; col < g->Cols(); ++col) c.cells << g->TextMatrix(r, col);
    return c;
}

void SectionGrids::mark_unedited() { unedited_ = contents(); }

bool SectionGrids::edited() const { return laid_out() && contents() != unedited_; }

}  // namespace kestran
