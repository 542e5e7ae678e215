#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace kestran {

// Whether a modifier class occurs in one factor table for a component: 1 or 0 per (component ID
// 0..1000, class ID 0..1000), dense so that the mitigation search pays an array access per test,
// and one bit a pair, so that every program state's three tables take 0.4 MB, not 6 MB.
class ClassFlagTable {
  public:
    static constexpr int kSize = 1001;

    ClassFlagTable() : flags_((static_cast<std::size_t>(kSize) * kSize + 63) / 64, 0) {}

    // 0 for an ID outside the table: such a class can never have been flagged.
    std::int16_t operator()(long long component_id, long long class_id) const;
    void set(int component_id, int class_id) {
        const std::size_t at = index(component_id, class_id);
        flags_[at / 64] |= std::uint64_t{1} << (at % 64);
    }

  private:
    static std::size_t index(long long component_id, long long class_id) {
        return static_cast<std::size_t>(component_id * kSize + class_id);
    }
    std::vector<std::uint64_t> flags_;
};

// Names and class facts of the core database, read once for each state of the file so that
// trees, lists, pages and the mitigation search ask memory instead of the file. An ID without a
// row holds 0 or the empty text.
struct CoreLookupTables {
    static constexpr int kMaxComponentId = 1000;
    static constexpr int kMaxClassId = 1000;
    static constexpr int kMaxClassNameId = 600;
    static constexpr int kMaxModifierId = 200;

    // Column 0 of class_mod_info holds the class's Mod Type, column 1 its modifier's ID.
    static constexpr int kModTypeColumn = 0;
    static constexpr int kModIdColumn = 1;

    ClassFlagTable comp_class_emissions;
    ClassFlagTable comp_class_sequestration;
    ClassFlagTable comp_class_other_impacts;
    std::array<std::array<std::int16_t, 2>, kMaxClassId + 1> class_mod_info{};
    std::array<std::int16_t, kMaxModifierId + 1> modifier_mod_types{};
    std::array<QString, kMaxComponentId + 1> component_names;
    std::array<QString, kMaxClassNameId + 1> class_names;
    std::array<QString, kMaxModifierId + 1> modifier_names;

    // Source rows that could not be held (an empty or out-of-range ID, an empty type or name):
    // they are left out, and the start-up warns once when this is above 0.
    int skipped_rows = 0;
};

// The entry of `table` for `id`, or the entry's empty value when the ID has no place in it.
template <typename T, std::size_t N>
T table_entry(const std::array<T, N>& table, long long id) {
    return id >= 0 && id < static_cast<long long>(N) ? table[static_cast<std::size_t>(id)] : T{};
}

// The tables of the core database at `core_db_path` as it stands on disk now: read once for the
// file as it is and again once anything changed it (an administrator's Save, another program's
// write, a core copied or installed over it), as every reader of the core worked from its
// content is (`worked_once_for_file`). Each ask reads the file's marks from the disk: a run, page,
// list or tree asks once at its start and hands the tables to its steps and per-row helpers
// (`const CoreLookupTables&`), so it reads one state of the core throughout and a core changed
// meanwhile is read whole by the next. Failures to open or read the file throw DatabaseError;
// imperfect rows only count in `skipped_rows`.
std::shared_ptr<const CoreLookupTables> core_lookup_tables_of(const QString& core_db_path);

// How many times this process has asked for the tables (`memo_asks`).
long long core_lookup_tables_asks();

}  // namespace kestran
