#include "settings_form.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <vector>

#include "dialog_service.h"
#include "entered_number.h"
#include "gwp_settings.h"
#include "norm_factors.h"
#include "number_text.h"
#include "program_state.h"
#include "settings_keys.h"
#include "settings_store.h"

namespace kestran {
namespace {

const QString kColourUsedText =
    QStringLiteral("That colour is already used. Please select another colour.");
const QString kColourUsedTitle = QStringLiteral("Colour already used");

int colour_number(const QString& text) { return text.toInt(); }

// What a GWP box takes: Apply rounds a fraction ("27,9") to the whole number the setting keeps.
QString gwp_must_be(const QString& field) {
    return QStringLiteral(
               "The global warming potential of %1 must be a number from 1 to %2, "
               "which is rounded to the nearest whole number")
        .arg(field, QString::number(kMaxGwp));
}

QString flag(bool checked) { return checked ? QStringLiteral("1") : QStringLiteral("0"); }

}  // namespace

SettingsForm::SettingsForm(ProgramState& state, SettingsStore& store, DialogService& dialogs)
    : state_(state), store_(store), dialogs_(dialogs) {}

void SettingsForm::load() {
    factors.load(store_, state_.decimal_separator);
    Picture3_ = colour_number(state_.good_color_value);
    Picture2_ = colour_number(state_.bad_color_value);
    Picture1_ = colour_number(state_.zero_color_value);
    Check2 = state_.show_splash == 1;
    Check6 = state_.show_open_files == 1;
    Check3 = state_.do_not_show_miticalc_options != 1;
    Check10 = state_.show_other_impact_scores == 1;
    Check7 = state_.auto_remove_zero_comp == 1;
    Check8 = state_.show_dqs == 1;
    Check11 = state_.no_mitigation == 1;
    Text2 = QString::number(state_.ch4_gwp);
    Text3 = QString::number(state_.n2o_gwp);
    loaded_ = writes(state_.ch4_gwp, state_.n2o_gwp);
}

bool SettingsForm::apply() {
    using namespace settings;
    const QChar separator = state_.decimal_char();
    // A box's text as the whole number the setting keeps; nothing for a text that is none.
    const auto gwp_of = [&](const QString& text) -> std::optional<double> {
        const std::optional<QString> taken = number_text_taken(text);
        if (!taken) return std::nullopt;
        const std::optional<double> value = parse_number(*taken, separator);
        if (!value) return std::nullopt;
        return round_half_even(*value, 0);
    };
    const std::optional<double> ch4 = gwp_of(Text2);
    const std::optional<double> n2o = gwp_of(Text3);
    for (const auto& [text, value, field] :
         {std::tuple{Text2, ch4, QStringLiteral("Methane (CH4)")},
          std::tuple{Text3, n2o, QStringLiteral("Nitrous Oxide (N2O)")}}) {
        if (!value || !usable_gwp(*value)) {
            dialogs_.MsgBox(
                QStringLiteral("%1, not \"%2\". Nothing was saved.").arg(gwp_must_be(field), text),
                msgbox::OKOnly + msgbox::Exclamation, QStringLiteral("Settings"));
            return false;
        }
    }

    // The values go to the store in one write, and the settings take them only once the file
    // holds them all: a file that cannot be written changes nothing, here or at the next start.
    // A value the file holds in a form of its own, which the user left as the dialog showed it,
    // is not written, so a setting written by hand in the file ("27,5", shown as 28) stays as
    // written. A count of factors the program does not read as stored (120, of which the first
    // 100 are read and shown) is no form of the count shown: kept, it would be named at every
    // start, though the start names this dialog's storing as its remedy.
    const int ch4_kept = static_cast<int>(*ch4);
    const int n2o_kept = static_cast<int>(*n2o);
    const bool count_as_stored = stored_norm_factor_count(store_).read_as_stored;
    std::vector<SettingWrite> changes;
    for (const SettingWrite& write : writes(ch4_kept, n2o_kept)) {
        const bool as_loaded =
            std::any_of(loaded_.begin(), loaded_.end(), [&](const SettingWrite& shown) {
                return shown.section == write.section && shown.key == write.key &&
                       shown.value == write.value;
            });
        // The file's own form of the value the dialog showed ("27,5" for 28, "12.5" for 12,5).
        const bool own_form =
            store_.HasSetting(kMainApp, write.section, write.key) &&
            store_.GetSetting(kMainApp, write.section, write.key) != write.value &&
            (write.key != kNumberNormFactors.name || count_as_stored);
        if (!as_loaded || !own_form) changes.push_back(write);
    }
    if (store_.SaveAndTell(settings::kMainApp, changes)) return false;

    state_.good_color_value = QString::number(Picture3_);
    state_.bad_color_value = QString::number(Picture2_);
    state_.zero_color_value = QString::number(Picture1_);
    for (const FlagSetting& f : flags()) f.global = f.set ? 1 : 0;
    state_.ch4_gwp = ch4_kept;
    state_.n2o_gwp = n2o_kept;
    Text2 = QString::number(ch4_kept);
    Text3 = QString::number(n2o_kept);
    loaded_ = writes(ch4_kept, n2o_kept);
    return true;
}

std::vector<SettingsForm::FlagSetting> SettingsForm::flags() const {
    using namespace settings;
    // The prompt's box shows the opposite of its setting.
    return {{kShowSplash, state_.show_splash, Check2},
            {kDoNotShowMiticalcOptions, state_.do_not_show_miticalc_options, !Check3},
            {kShowOpenFiles, state_.show_open_files, Check6},
            {kAutoRemoveZeroComp, state_.auto_remove_zero_comp, Check7},
            {kShowDqs, state_.show_dqs, Check8},
            {kNoMitigation, state_.no_mitigation, Check11},
            {kShowOtherImpactScores, state_.show_other_impact_scores, Check10}};
}

std::vector<SettingWrite> SettingsForm::writes(int ch4, int n2o) const {
    using namespace settings;
    std::vector<SettingWrite> out;
    const auto write = [&](const Key& key, const QString& value) {
        out.push_back({kSettings, key.name, value});
    };
    write(kGoodColor, QString::number(Picture3_));
    write(kBadColor, QString::number(Picture2_));
    write(kZeroColor, QString::number(Picture1_));
    const std::vector<SettingWrite> factor_writes = factors.writes();
    out.insert(out.end(), factor_writes.begin(), factor_writes.end());
    for (const FlagSetting& f : flags()) write(f.key, flag(f.set));
    write(kGwpCh4, QString::number(ch4));
    write(kGwpN2o, QString::number(n2o));
    return out;
}

int SettingsForm::colour(Swatch swatch) const {
    switch (swatch) {
        case Swatch::Picture1:
            return Picture1_;
        case Swatch::Picture2:
            return Picture2_;
        case Swatch::Picture3:
            break;
    }
    return Picture3_;
}

void SettingsForm::set_colour(Swatch swatch, int colour) {
    switch (swatch) {
        case Swatch::Picture1:
            Picture1_ = colour;
            return;
        case Swatch::Picture2:
            Picture2_ = colour;
            return;
        case Swatch::Picture3:
            Picture3_ = colour;
            return;
    }
}

void SettingsForm::pick_colour(Swatch swatch) {
    for (;;) {
        const std::optional<int> chosen = dialogs_.choose_color(colour(swatch));
        if (!chosen) return;
        bool used = false;
        for (Swatch other : {Swatch::Picture1, Swatch::Picture2, Swatch::Picture3})
            used = used || (other != swatch && colour(other) == *chosen);
        if (!used) {
            set_colour(swatch, *chosen);
            return;
        }
        dialogs_.MsgBox(kColourUsedText, msgbox::OKOnly + msgbox::Exclamation, kColourUsedTitle);
    }
}

void SettingsForm::default_colours() {
    Picture1_ = settings::kZeroColor.default_value.toInt();
    Picture2_ = settings::kBadColor.default_value.toInt();
    Picture3_ = settings::kGoodColor.default_value.toInt();
}

bool SettingsForm::add_factor() {
    if (factors.add_row()) return true;
    dialogs_.MsgBox(QStringLiteral("The list holds %1 normalisation factors, the most the program "
                                   "reads, so no factor was added. Delete one to add another.")
                        .arg(kMaxNormFactors),
                    msgbox::OKOnly + msgbox::Exclamation, QStringLiteral("Settings"));
    return false;
}

bool SettingsForm::gwp_accepts(QChar key, const QString& box_text) const {
    return typed_key_accepted(key, box_text, state_.decimal_char());
}

void SettingsForm::refuse_text(const QString& must_be, const QString& text, const QString& keeper) {
    const QString why = typed_text_refusal(text, state_.decimal_char());
    if (why.isEmpty()) return;
    dialogs_.MsgBox(QStringLiteral("%1, not \"%2\": %3. The %4 keeps the value it had before.")
                        .arg(must_be, text, why, keeper),
                    msgbox::OKOnly + msgbox::Exclamation, QStringLiteral("Settings"));
}

void SettingsForm::gwp_text_refused(const QString& field, const QString& text) {
    refuse_text(gwp_must_be(field), text, QStringLiteral("box"));
}

void SettingsForm::factor_value_refused(int row, const QString& text) {
    const QString title = factors.grid().TextMatrix(row, NormFactorGrid::Title);
    const QString factor =
        title.isEmpty() ? QString::number(row) : QStringLiteral("\"%1\"").arg(title);
    refuse_text(
        QStringLiteral("The value (tCO2e) of normalisation factor %1 must be a number").arg(factor),
        text, QStringLiteral("cell"));
}

std::optional<QString> SettingsForm::number_text_taken(const QString& text) const {
    return typed_number_text(text, state_.decimal_char());
}

}  // namespace kestran
