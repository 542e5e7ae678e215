#pragma once

#include <QChar>
#include <QString>
#include <optional>
#include <vector>

#include "norm_factor_grid.h"
#include "settings_keys.h"
#include "settings_store.h"

namespace kestran {

class DialogService;
class SettingsStore;
struct ProgramState;

// The settings dialog without its window: what its check boxes, colour swatches, GWP boxes and
// factor grid hold, loaded from the program's settings and applied back to them and the store.
class SettingsForm {
  public:
    // The swatches, by their controls.
    enum class Swatch { Picture1, Picture2, Picture3 };

    SettingsForm(ProgramState& state, SettingsStore& store, DialogService& dialogs);

    // Fills every control from the program's settings (the factors from the store).
    void load();
    // Writes each value into its setting and the store. A GWP box's text is read as its keys
    // would have typed it (`number_text_taken`) and rounded to the nearest whole number, a half to
    // the even one (27.9 as 28, 24.5 as 24); the box then shows the whole number kept. A box whose
    // text its keys could not have typed, that is empty or holds the separator alone, or whose
    // value is beyond the range the store keeps (up to 32767), is named in a message first and
    // nothing at all is written; false then, and the dialog stays open. So too when the store's
    // file cannot take the values: the message names the file and the reason, and the settings
    // keep the values they had. A value the file holds in another form than the dialog's own
    // ("27,5" shown as 28) is written only when the user changed it since `load`.
    bool apply();

    // A click on a swatch: the colour picker opens until the user cancels or picks a colour no
    // other swatch shows.
    void pick_colour(Swatch swatch);
    // "Default" under the swatches.
    void default_colours();
    int colour(Swatch swatch) const;
    void set_colour(Swatch swatch, int colour);

    // "Add" under the factors (`NormFactorGrid::add_row`); a list already as long as the program
    // reads is said in words and keeps its rows. Whether a row was added.
    bool add_factor();

    // Whether a key typed in a GWP box passes (Backspace is QChar(8)).
    bool gwp_accepts(QChar key, const QString& box_text) const;
    // The text a GWP box or a factor's value cell holds for a text about to replace its own,
    // however it came (a paste, a drop), read as typing reads it (`typed_number_text`): "1,000"
    // as "1000" with "."; nothing for a text its keys could not have typed.
    std::optional<QString> number_text_taken(const QString& text) const;
    // A text a GWP box (`field`, its caption) or the value cell of factor `row` did not take,
    // refused in words saying why (`typed_text_refusal`), as the data grids refuse it.
    void gwp_text_refused(const QString& field, const QString& text);
    void factor_value_refused(int row, const QString& text);

    bool Check2 = false;   // Show About dialog when software starts
    bool Check3 = false;   // Prompt to display calculation options
    bool Check6 = false;   // Show open assessment dialog when software starts
    bool Check7 = false;   // Automatically remove components with zero mitigation potential
    bool Check8 = false;   // Display data quality values
    bool Check10 = false;  // Show other impact scores
    bool Check11 = false;  // Do not calculate any mitigation options
    QString Text2;         // Methane (CH4)
    QString Text3;         // Nitrous Oxide (N2O)
    NormFactorGrid factors;

  private:
    // A check box and the setting and global it stands for.
    struct FlagSetting {
        const settings::Key& key;
        int& global;
        bool set;
    };
    std::vector<FlagSetting> flags() const;
    // What the controls hold, as the settings keep it, with the warming potentials kept.
    std::vector<SettingWrite> writes(int ch4, int n2o) const;

    // The refusal in words of a text a box does not take (`typed_text_refusal`): "`must_be`,
    // not "text": why. The `keeper` keeps the value it had before."
    void refuse_text(const QString& must_be, const QString& text, const QString& keeper);

    ProgramState& state_;
    SettingsStore& store_;
    DialogService& dialogs_;
    int Picture1_ = 0;                  // No change
    int Picture2_ = 0;                  // Emission increases
    int Picture3_ = 0;                  // Emission decreases
    std::vector<SettingWrite> loaded_;  // what the controls held as loaded or last applied
};

}  // namespace kestran
