#include "program_state.h"

#include <limits>

#include "file_management.h"
#include "gwp_settings.h"
#include "norm_factors.h"
#include "number_text.h"
#include "settings_keys.h"
#include "settings_store.h"

namespace kestran {
namespace {

QString read_text(SettingsStore& store, const settings::Key& key) {
    return store.GetSetting(settings::kMainApp, settings::kSettings, key.name, key.default_value);
}

}  // namespace

int read_int16(SettingsStore& store, const settings::Key& key) {
    const auto convert = [&](const QString& text) -> std::optional<int> {
        const auto value = parse_one_reading(text);
        if (!value) return std::nullopt;
        const double rounded = round_half_even(*value, 0);
        if (rounded < std::numeric_limits<short>::min() ||
            rounded > std::numeric_limits<short>::max())
            return std::nullopt;
        return static_cast<int>(rounded);
    };
    return convert(read_text(store, key)).value_or(convert(key.default_value).value_or(0));
}

void read_settings(ProgramState& state, SettingsStore& store) {
    using namespace settings;
    // One the settings dialog never stores gives the default; the start-up names it.
    state.ch4_gwp = stored_gwp(store, kGwpCh4).value_or(kGwpCh4.default_value.toInt());
    state.n2o_gwp = stored_gwp(store, kGwpN2o).value_or(kGwpN2o.default_value.toInt());
    state.show_splash = read_int16(store, kShowSplash);
    state.show_open_files = read_int16(store, kShowOpenFiles);
    state.outlook_pane = read_int16(store, kOutlookFrame);
    state.show_dqs = read_int16(store, kShowDqs);
    state.auto_remove_zero_comp = read_int16(store, kAutoRemoveZeroComp);
    state.no_mitigation = read_int16(store, kNoMitigation);
    // The "do not show" choice lasts for one run of the program only: the stored key is ignored.
    state.do_not_show_miticalc_options = 0;
    state.show_other_impact_scores = read_int16(store, kShowOtherImpactScores);

    if (stored_norm_factor_count(store).seeds()) {
        // All at once, so that a count is never stored without the factors it counts.
        std::vector<SettingWrite> seed{{kSettings, kNumberNormFactors.name, QStringLiteral("2")}};
        for (int i = 1; i <= 2; ++i) {
            seed.push_back({kNormFactors, text_norm_factor_key(i), kStandardNormFactors[i - 1].title});
            seed.push_back({kNormFactors, value_norm_factor_key(i), kStandardNormFactors[i - 1].value});
        }
        store.SaveAndTell(kMainApp, seed);
    }

    state.good_color_value = read_text(store, kGoodColor);
    state.bad_color_value = read_text(store, kBadColor);
    state.zero_color_value = read_text(store, kZeroColor);
    // A path a settings file holds relative (written by hand) names what it names from the
    // folder the program started in, as every window then shows it.
    state.last_path = absolute_file_path(read_text(store, kLastPath));
    if (state.current_bookmark_path.isEmpty())
        state.current_bookmark_path = absolute_file_path(read_text(store, kCurrentBookmarkFile));

    state.seconds_per_calc =
        parse_one_reading(read_text(store, kProcessingSecondsPerCalc)).value_or(0.0);
}

void save_seconds_per_calc(const ProgramState& state, SettingsStore& store) {
    store.SaveAndTell(settings::kMainApp, settings::kSettings,
                      settings::kProcessingSecondsPerCalc.name,
                      format_number(state.seconds_per_calc));
}

}  // namespace kestran
