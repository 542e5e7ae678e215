#include "settings_form.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "dialog_service.h"
#include "program_state.h"
#include "recording_settings_store.h"
#include "settings_keys.h"

namespace kestran {
namespace {

using test::RecordingSettingsStore;
using Swatch = SettingsForm::Swatch;

// A fresh settings folder per test, read by the start-up's own routine.
class SettingsFormTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        state.decimal_separator = QStringLiteral(".");
        read_settings(state, store);
        store.writes.clear();
    }
    QString stored(const QString& section, const QString& key) {
        return store.GetSetting(settings::kMainApp, section, key, QStringLiteral("<absent>"));
    }
    // Apply with the CH4 box holding `ch4` (and the N2O box `n2o`, when given): refused, nothing
    // written, the potentials as they were. The message it gave.
    QString refused_apply(const QString& ch4, const QString& n2o = QString()) {
        store.writes.clear();
        SettingsForm form(state, store, dialogs);
        form.load();
        form.Check11 = true;
        form.Text2 = ch4;
        if (!n2o.isNull()) form.Text3 = n2o;
        dialogs.answer_msgbox(msgbox::OK);
        EXPECT_FALSE(form.apply());
        EXPECT_TRUE(store.writes.empty());
        EXPECT_EQ(state.ch4_gwp, 25);
        EXPECT_EQ(state.no_mitigation, 0);
        return dialogs.asked().empty() ? QString() : dialogs.asked().back().prompt;
    }
    QTemporaryDir folder;
    ProgramState state;
    RecordingSettingsStore store;
    ScriptedDialogService dialogs;
};

TEST_F(SettingsFormTest, AFreshStoreShowsTheDefaults) {
    SettingsForm form(state, store, dialogs);
    form.load();
    EXPECT_TRUE(form.Check2 && form.Check3 && form.Check10);
    EXPECT_FALSE(form.Check6 || form.Check7 || form.Check8 || form.Check11);
    EXPECT_EQ(form.Text2, "25");
    EXPECT_EQ(form.Text3, "298");
    EXPECT_EQ(form.colour(Swatch::Picture1), 16777215);
    EXPECT_EQ(form.colour(Swatch::Picture2), 8421631);
    EXPECT_EQ(form.colour(Swatch::Picture3), 11075496);
    ASSERT_EQ(form.factors.factor_count(), 2);
    EXPECT_EQ(form.factors.grid().TextMatrix(2, NormFactorGrid::Title),
              "Total greenhouse gas emissions EU27 (2007)");
    EXPECT_EQ(form.factors.grid().TextMatrix(2, NormFactorGrid::Value), "5045400000");
}

TEST_F(SettingsFormTest, LoadShowsTheProgramsValues) {
    state.show_splash = 0;
    state.show_open_files = 1;
    state.do_not_show_miticalc_options = 1;
    state.show_dqs = 1;
    state.ch4_gwp = 21;
    state.bad_color_value = QStringLiteral("255");
    SettingsForm form(state, store, dialogs);
    form.load();
    EXPECT_FALSE(form.Check2);
    EXPECT_TRUE(form.Check6);
    EXPECT_FALSE(form.Check3);
    EXPECT_TRUE(form.Check8);
    EXPECT_EQ(form.Text2, "21");
    EXPECT_EQ(form.colour(Swatch::Picture2), 255);
}

TEST_F(SettingsFormTest, ApplyWritesEveryKeyInItsOrder) {
    SettingsForm form(state, store, dialogs);
    form.load();
    form.Check3 = false;
    form.Check11 = true;
    ASSERT_TRUE(form.apply());
    const std::vector<QString> expected{
        "Settings/good_color=11075496",
        "Settings/bad_color=8421631",
        "Settings/zero_color=16777215",
        "Settings/NumberNormFactors=2",
        "NormFactors/TextNormFactor1=Total greenhouse gas emissions from agriculture in EU27 "
        "(2007)",
        "NormFactors/ValueNormFactor1=462200000",
        "NormFactors/TextNormFactor2=Total greenhouse gas emissions EU27 (2007)",
        "NormFactors/ValueNormFactor2=5045400000",
        "Settings/ShowSplash=1",
        "Settings/Do_Not_Show_Miticalc_Options_Flag=1",
        "Settings/ShowOpenFiles=0",
        "Settings/Auto_Remove_Zero_Comp_Flag=0",
        "Settings/Show_DQS_Flag=0",
        "Settings/No_Mitigation_Flag=1",
        "Settings/Show_OtherImpact_Scores_Flag=1",
        "Settings/gwp_ch4=25",
        "Settings/gwp_n2o=298",
    };
    EXPECT_EQ(store.writes, expected);
    EXPECT_EQ(state.do_not_show_miticalc_options, 1);
    EXPECT_EQ(state.no_mitigation, 1);
    // What was written is what the next start reads.
    EXPECT_EQ(stored(settings::kSettings, QStringLiteral("No_Mitigation_Flag")), "1");
}

TEST_F(SettingsFormTest, ApplyKeepsFactorKeysAboveTheNewCount) {
    for (int i = 1; i <= 5; ++i) {
        store.SaveSetting(settings::kMainApp, settings::kNormFactors,
                          settings::text_norm_factor_key(i), QStringLiteral("F%1").arg(i));
        store.SaveSetting(settings::kMainApp, settings::kNormFactors,
                          settings::value_norm_factor_key(i), QString::number(i));
    }
    store.SaveSetting(settings::kMainApp, settings::kSettings, QStringLiteral("NumberNormFactors"),
                      QStringLiteral("5"));
    SettingsForm form(state, store, dialogs);
    form.load();
    ASSERT_EQ(form.factors.factor_count(), 5);
    form.factors.reset_default();
    ASSERT_TRUE(form.apply());
    EXPECT_EQ(stored(settings::kSettings, QStringLiteral("NumberNormFactors")), "2");
    EXPECT_EQ(stored(settings::kNormFactors, QStringLiteral("TextNormFactor5")), "F5");
    EXPECT_EQ(stored(settings::kNormFactors, QStringLiteral("ValueNormFactor3")), "3");
}

// A factor value typed is stored as shown, with the locale's comma; one the user left as the file
// holds it keeps the file's own text.
TEST_F(SettingsFormTest, FactorValuesAreStoredExactlyAsShownWithTheLocaleComma) {
    state.decimal_separator = QStringLiteral(",");
    store.SaveSetting(settings::kMainApp, settings::kNormFactors,
                      QStringLiteral("ValueNormFactor1"), QStringLiteral("12.5"));
    store.SaveSetting(settings::kMainApp, settings::kNormFactors,
                      QStringLiteral("ValueNormFactor2"), QStringLiteral("7.5"));
    SettingsForm form(state, store, dialogs);
    form.load();
    EXPECT_EQ(form.factors.grid().TextMatrix(1, NormFactorGrid::Value), "12,5");
    EXPECT_EQ(form.factors.grid().TextMatrix(2, NormFactorGrid::Value), "7,5");
    form.factors.set_current(1, NormFactorGrid::Value);
    form.factors.open_edit();
    form.factors.set_edit_text(QStringLiteral("13,5"));
    form.factors.edit_enter();
    form.factors.add_row();
    ASSERT_TRUE(form.apply());
    EXPECT_EQ(stored(settings::kNormFactors, QStringLiteral("ValueNormFactor1")), "13,5");
    EXPECT_EQ(stored(settings::kNormFactors, QStringLiteral("ValueNormFactor2")), "7.5");
    // An added row that was never typed in is stored empty.
    EXPECT_EQ(stored(settings::kSettings, QStringLiteral("NumberNormFactors")), "3");
    EXPECT_EQ(stored(settings::kNormFactors, QStringLiteral("TextNormFactor3")), "");
    EXPECT_EQ(stored(settings::kNormFactors, QStringLiteral("ValueNormFactor3")), "");
}

// Rounded to the nearest whole number, a half to the even one, and the box then shows the whole
// number the runs use.
TEST_F(SettingsFormTest, GwpIsRoundedHalfToEvenAndShownAsKept) {
    struct Case {
        const char* separator;
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {".", "24.5", 24},  {".", "25.5", 26},    {".", "27.9", 28},    {",", "24,5", 24},
        {",", "24,51", 25}, {",", "27,9", 28},    {".", "7", 7},        {".", "7.", 7},
        {".", ".51", 1},    {".", "1,000", 1000}, {",", "1.000", 1000}, {".", "1.5", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.separator) + " " + c.text);
        state.decimal_separator = QString::fromLatin1(c.separator);
        state.ch4_gwp = 31;
        SettingsForm form(state, store, dialogs);
        form.load();
        form.Text2 = QString::fromLatin1(c.text);
        ASSERT_TRUE(form.apply());
        EXPECT_EQ(state.ch4_gwp, c.expected);
        EXPECT_EQ(form.Text2, QString::number(c.expected));
        EXPECT_EQ(stored(settings::kSettings, QStringLiteral("gwp_ch4")),
                  QString::number(c.expected));
    }
}

// A GWP the store cannot keep used to end Apply silently while OK closed as if saved.
TEST_F(SettingsFormTest, AGwpOutOfRangeIsNamedAndNothingIsWritten) {
    // No gas weighs nothing: 0, and a fraction that rounds to it, would drop the gas from every
    // total.
    for (const auto& [ch4, n2o, field] :
         {std::tuple{"40000", "298", "Methane (CH4)"},
          std::tuple{"25", "32768", "Nitrous Oxide (N2O)"}, std::tuple{"0", "298", "Methane (CH4)"},
          std::tuple{"25", "0.4", "Nitrous Oxide (N2O)"}}) {
        SCOPED_TRACE(field);
        EXPECT_TRUE(refused_apply(QString::fromLatin1(ch4), QString::fromLatin1(n2o))
                        .contains(QString::fromLatin1(field)));
    }
}

// A GWP box's text that its keys could not have typed (a paste before the boxes took only what
// their keys take, or a value stored so), an empty box and the separator alone are named at
// Apply and nothing is written: a CH4 of -5 would otherwise give negative emissions without a
// word, and an empty box would keep a figure it no longer shows.
TEST_F(SettingsFormTest, AGwpTextTheKeysCouldNotTypeIsNamedAndNothingIsWritten) {
    for (const char* text : {"-5", "12abc", "1e3", " 25", "2.5.1", "+7", "2,5", "", ".", "1,00"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(refused_apply(QString::fromLatin1(text)),
                  QStringLiteral("The global warming potential of Methane (CH4) must be a "
                                 "number from 1 to 32767, which is rounded to the nearest whole "
                                 "number, not \"%1\". Nothing was saved.")
                      .arg(QString::fromLatin1(text)));
    }
}

// A pasted or dropped text is taken only as its keys could have typed it: a group separator
// between threes is left out, as its key is; anywhere else the text is not taken.
TEST_F(SettingsFormTest, GwpBoxesTakeAsAWholeTextWhatTheirKeysTake) {
    SettingsForm form(state, store, dialogs);
    const std::optional<QString> refused;
    for (const auto& [text, held] :
         {std::pair{"", std::optional<QString>(QString())},
          std::pair{"28", std::optional<QString>("28")},
          std::pair{"2.5", std::optional<QString>("2.5")},
          std::pair{".", std::optional<QString>(".")},
          std::pair{"1,000", std::optional<QString>("1000")}, std::pair{"-5", refused},
          std::pair{"2.5.1", refused}, std::pair{"1e3", refused}, std::pair{"12abc", refused},
          std::pair{" 28", refused}, std::pair{"2,5", refused}, std::pair{"1,00", refused}})
        EXPECT_EQ(form.number_text_taken(QString::fromLatin1(text)), held) << text;
}

TEST_F(SettingsFormTest, GwpBoxesTakeDigitsAndOneSeparator) {
    SettingsForm form(state, store, dialogs);
    EXPECT_TRUE(form.gwp_accepts(QLatin1Char('7'), QStringLiteral("2")));
    EXPECT_TRUE(form.gwp_accepts(QChar(8), QStringLiteral("2")));
    EXPECT_TRUE(form.gwp_accepts(QLatin1Char('.'), QStringLiteral("2")));
    EXPECT_FALSE(form.gwp_accepts(QLatin1Char('.'), QStringLiteral("2.5")));
    EXPECT_FALSE(form.gwp_accepts(QLatin1Char('-'), QStringLiteral("2")));
    EXPECT_FALSE(form.gwp_accepts(QLatin1Char('a'), QString()));
}

TEST_F(SettingsFormTest, AColourAnotherSwatchShowsIsRefusedUntilCancelled) {
    SettingsForm form(state, store, dialogs);
    form.load();
    dialogs.answer_color(8421631);  // what "Emission increases" shows
    dialogs.answer_msgbox(msgbox::OK);
    dialogs.answer_color(std::nullopt);
    form.pick_colour(Swatch::Picture1);
    EXPECT_EQ(form.colour(Swatch::Picture1), 16777215);
    ASSERT_EQ(dialogs.asked().size(), 3u);
    EXPECT_EQ(dialogs.asked()[1].prompt,
              "That colour is already used. Please select another colour.");
    EXPECT_EQ(dialogs.asked()[1].title, "Colour already used");

    dialogs.answer_color(8421631);
    dialogs.answer_msgbox(msgbox::OK);
    dialogs.answer_color(0x123456);
    form.pick_colour(Swatch::Picture1);
    EXPECT_EQ(form.colour(Swatch::Picture1), 0x123456);
    // Its own colour again is no clash.
    dialogs.answer_color(0x123456);
    form.pick_colour(Swatch::Picture1);
    EXPECT_EQ(form.colour(Swatch::Picture1), 0x123456);
    EXPECT_TRUE(store.writes.empty());

    form.default_colours();
    EXPECT_EQ(form.colour(Swatch::Picture1), 16777215);
}

}  // namespace
}  // namespace kestran
