#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "co2e.h"
#include "file_stamps.h"
#include "lookup_tables.h"
#include "window_memory.h"

namespace kestran {

class SettingsStore;
namespace settings {
struct Key;
}

// The program-wide state that windows and procedures share: open files, modes, the mirrors of
// the user's settings, the farm's quantities and the results of the last calculation. The
// running program owns one; each test makes its own.
struct ProgramState {
    static constexpr int kDataValueCount = 601;     // data item IDs 0..600
    static constexpr int kModifierCostCount = 201;  // modifier IDs 0..200
    static constexpr int kRecentFileCount = 5;      // 1..4 used

    // Paths and folders.
    QString core_db_path;
    QString files_db_path;
    QString workspace_db_path;
    QString current_assessment_path;
    QString current_bookmark_path;
    QString policy_project_path;
    QString desktop_folder;
    QString documents_folder;
    QString last_path;
    // The user's files as this instance last read or wrote them: a save asks before it replaces
    // one that another instance changed meanwhile.
    FileStamps file_stamps;

    // Modes and selectors.
    int xsave_scenario = 0;  // 0 plain tables, 1 " Baseline", 2 " Future"
    int policy_mode = 0;
    int wizard_mode = 0;
    int admin_mode = 0;

    // Locale.
    QString decimal_separator;
    int decimal_separator_code = 0;

    // Settings mirrors.
    int ch4_gwp = 0;
    int n2o_gwp = 0;
    Gwp gwp() const { return {ch4_gwp, n2o_gwp}; }
    int show_dqs = 0;
    int auto_remove_zero_comp = 0;
    int no_mitigation = 0;
    int do_not_show_miticalc_options = 0;
    int show_other_impact_scores = 0;
    QString good_color_value;
    QString bad_color_value;
    QString zero_color_value;
    int show_splash = 0;
    int show_open_files = 0;
    int outlook_pane = 0;
    double seconds_per_calc = 0;

    // Calculation and dialog state.
    std::array<double, kDataValueCount> data_values{};
    std::array<float, kModifierCostCount> selected_class_costs{};
    int multi_class_pending = 0;  // true is -1
    float multi_class_modifier_id = 0;
    QString multi_class_label;  // "modifier: class" of the last multi-choice class met
    int calc_count = 0;
    QString processing_time_text;
    int saved_results_loaded = 0;
    // 1 while the results of the wizard's last run were left unsaved because another instance
    // changed the file since the wizard read it; the report's status bar says so.
    int run_results_save_skipped = 0;
    double saved_total_emissions = 0;
    double saved_total_sequestration = 0;
    double current_total_emissions = 0;
    double current_total_sequestration = 0;
    // The warming potentials each pair of totals was worked with: totals on other potentials
    // are no basis to compare with. Nothing when the saved totals' potentials are not known.
    std::optional<Gwp> saved_totals_gwp;
    Gwp current_totals_gwp;
    // The calculations the run that worked the saved totals left out of them, as it named them:
    // totals that leave out other calculations are no basis to compare with either. Nothing when
    // the saved totals were read from the file, whose run is not known.
    std::optional<QStringList> saved_totals_left_out;
    // 1 while the wizard holds the open file's selection in an updated form the file does not
    // hold yet: its results are written only with that form, when the user saves.
    int file_form_updated = 0;
    int rerun_requested = 0;
    QString current_farm_name;
    int mymsg_result = 0;
    int update_available = 0;
    int silent_update_check = 0;
    // 1 once the program has handed over to the downloader and is ending: no window's closing
    // step (the launcher section's `Outlook_Frame` among them) may run then.
    int downloader_handoff = 0;
    // The assessment list's last reselected row position, kept between its openings.
    int assessment_list_reselect_position = 0;
    QString id_list_buffer;
    std::array<QString, kRecentFileCount> recent_files;
    RecentPolicyFiles recent_policy_files;
    ReportZoom report_zoom;
    Data3Memory data3;

    // Names and class facts of the core database at `core_db_path` as it stands now
    // (`core_lookup_tables_of`): asked once at the start of a run, page, list or tree, which
    // holds them to its end and hands them to its rows.
    std::shared_ptr<const CoreLookupTables> core_lookup_tables() const {
        return core_lookup_tables_of(core_db_path);
    }

    // The decimal separator as one character, "." until the locale has been read.
    QChar decimal_char() const {
        return decimal_separator.isEmpty() ? QLatin1Char('.') : decimal_separator.at(0);
    }
};

// Reads every setting the start-up reads into its mirror, applying each key's default, and
// seeds the two standard normalisation factors when none are stored. A stored text is read as
// every number a file stores as text is (`parse_one_reading`), alike on every machine; one that
// has not one reading as a number gives the key's default.
void read_settings(ProgramState& state, SettingsStore& store);

// One setting of the "Settings" section converted to a 16-bit integer as the classic conversion
// does (rounding half to even); text that is no such number gives the key's default.
int read_int16(SettingsStore& store, const settings::Key& key);

// Writes `seconds_per_calc` with "." as decimal point whatever the locale: its reader turns
// every "." into the locale's separator, so a locale's "," must never reach the store.
void save_seconds_per_calc(const ProgramState& state, SettingsStore& store);

}  // namespace kestran
