/*
 * Tests how read_settings fills a ProgramState from a SettingsStore kept in per-user INI files.
 * Each test starts with the main and downloader applications' files emptied. It then writes raw
 * text under the main application's settings section, calls read_settings, and checks the fields
 * or reads back what read_settings itself wrote. The cases cover defaults, the all-or-nothing
 * seeding of two normalisation factors, fall-back on text that is no usable number, and decimal
 * reading that does not depend on the machine's mark. They also pin the exact notice that
 * gwps_not_as_stored_text builds. Every test shares the fixture's store and state, so each one
 * relies on SetUp having emptied the files first.
 */
#include "program_state.h"

#include <gtest/gtest.h>

#include <QSettings>

#include "gwp_settings.h"
#include "qt_print.h"
#include "settings_keys.h"
#include "settings_store.h"
#include "unwritable_settings.h"

namespace kestran {
namespace {

class ProgramStateSettings : public testing::Test {
  protected:
    // Both applications' files are cleared so that no value left by an earlier test or run reaches
    // this one; the fresh-store test depends on this clearing reaching the same files the store
    // reads.
    void SetUp() override {
        for (const QString& app : {settings::kMainApp, settings::kDownloaderApp})
            QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("KESTRAN"), app)
                .clear();
        // Number reading starts from a known mark; tests that need the other mark set it
        // themselves.
        state.decimal_separator = QStringLiteral(".");
    }
    // read_settings looks for every key these tests write in the main application's kSettings
    // section.
    void store_setting(const QString& key, const QString& value) {
        store.SaveSetting(settings::kMainApp, settings::kSettings, key, value);
    }
    // A missing key comes back as "<absent>", so a test can tell a key that was never written from
    // one written empty.
    QString stored(const QString& section, const QString& key) {
        return store.GetSetting(settings::kMainApp, section, key, QStringLiteral("<absent>"));
    }

    SettingsStore store;
    ProgramState state;
};

// With no NumberNormFactors key the count counts as zero, so read_settings both gives each default
// and writes a count of 2 with both factors into the store.
TEST_F(ProgramStateSettings, FreshStoreGivesEveryDefaultAndSeedsTwoNormFactors) {
    read_settings(state, store);
    EXPECT_EQ(state.ch4_gwp, 25);
    EXPECT_EQ(state.n2o_gwp, 298);
    EXPECT_EQ(state.show_splash, 1);
    EXPECT_EQ(state.show_open_files, 0);
    EXPECT_EQ(state.outlook_pane, 0);
    EXPECT_EQ(state.show_dqs, 0);
    EXPECT_EQ(state.auto_remove_zero_comp, 0);
    EXPECT_EQ(state.no_mitigation, 0);
    EXPECT_EQ(state.show_other_impact_scores, 1);
    EXPECT_EQ(state.good_color_value, "11075496");
    EXPECT_EQ(state.bad_color_value, "8421631");
    EXPECT_EQ(state.zero_color_value, "16777215");
    EXPECT_EQ(state.last_path, "");
    EXPECT_EQ(state.seconds_per_calc, 0);

    // The seeded factors live only in the store, so they are checked by reading the store back,
    // not through state.
    EXPECT_EQ(stored(settings::kSettings, QStringLiteral("NumberNormFactors")), "2");
    EXPECT_EQ(stored(settings::kNormFactors, QStringLiteral("TextNormFactor1")),
              "Total greenhouse gas emissions from agriculture in EU27 (2007)");
    EXPECT_EQ(stored(settings::kNormFactors, QStringLiteral("ValueNormFactor1")), "462200000");
    EXPECT_EQ(stored(settings::kNormFactors, QStringLiteral("TextNormFactor2")),
              "Total greenhouse gas emissions EU27 (2007)");
    EXPECT_EQ(stored(settings::kNormFactors, QStringLiteral("ValueNormFactor2")), "5045400000");
}

// The two standard factors are seeded together or not at all: a settings file that takes no
// writes is told once, and holds no count without its factors.
TEST_F(ProgramStateSettings, AFileThatTakesNoSeedIsToldOnceAndHoldsNoCount) {
    // The blocked main file refuses writes but still holds ShowSplash=0, and the scripted dialogs
    // answer message boxes in the order they were queued.
    ScriptedDialogService dialogs;
    test::BlockedMainSettings blocked(store, dialogs, {{settings::kSettings, "ShowSplash", "0"}});
    ASSERT_TRUE(blocked.ready());
    // Exactly one OK is queued, because both refused writes together must raise a single notice.
    dialogs.answer_msgbox(msgbox::OK);
    read_settings(state, store);
    EXPECT_EQ(blocked.prompts(), std::vector<QString>{test::BlockedMainSettings::told()});
    // Neither the count nor a factor text is left behind, so a later start still sees a count of
    // zero and seeds again.
    EXPECT_EQ(stored(settings::kSettings, "NumberNormFactors"), "<absent>");
    EXPECT_EQ(stored(settings::kNormFactors, "TextNormFactor1"), "<absent>");
    // Reading still works from a file that takes no writes.
    EXPECT_EQ(state.show_splash, 0);
}

// Each raw text goes in under its key, while seconds_per_calc goes through save_seconds_per_calc.
// The state is then reset so that every value checked afterwards must come from the store.
TEST_F(ProgramStateSettings, StoredValuesRoundTrip) {
    store_setting(QStringLiteral("gwp_ch4"), QStringLiteral("28"));
    store_setting(QStringLiteral("ShowSplash"), QStringLiteral("0"));
    store_setting(QStringLiteral("Outlook_Frame"), QStringLiteral("3"));
    store_setting(QStringLiteral("good_color"), QStringLiteral("255"));
    store_setting(QStringLiteral("LastPath"), QStringLiteral("/home/adviser/exports"));
    store_setting(QStringLiteral("current_bookmark_file"),
                  QStringLiteral("/home/adviser/marks.kbf"));
    state.seconds_per_calc = 0.25;
    save_seconds_per_calc(state, store);
    // Assigning ProgramState{} also drops the decimal separator, which is why the next line sets
    // it again.
    state = ProgramState{};
    state.decimal_separator = QStringLiteral(".");
    read_settings(state, store);
    EXPECT_EQ(state.ch4_gwp, 28);
    EXPECT_EQ(state.show_splash, 0);
    EXPECT_EQ(state.outlook_pane, 3);
    EXPECT_EQ(state.good_color_value, "255");
    EXPECT_EQ(state.last_path, "/home/adviser/exports");
    EXPECT_EQ(state.current_bookmark_path, "/home/adviser/marks.kbf");
    EXPECT_EQ(state.seconds_per_calc, 0.25);
}

// A bookmark path already present in state when read_settings runs is kept, and the stored one is
// ignored.
TEST_F(ProgramStateSettings, BookmarkFromCommandLineIsNotReplacedBySetting) {
    store_setting(QStringLiteral("current_bookmark_file"), QStringLiteral("/stored.kbf"));
    state.current_bookmark_path = QStringLiteral("/given.kbf");
    read_settings(state, store);
    EXPECT_EQ(state.current_bookmark_path, "/given.kbf");
}

// The flag comes out 0 after every read, whatever the store or the state held before.
TEST_F(ProgramStateSettings, DoNotShowMiticalcOptionsIsResetAtEveryStart) {
    store_setting(QStringLiteral("Do_Not_Show_Miticalc_Options_Flag"), QStringLiteral("1"));
    state.do_not_show_miticalc_options = 1;
    read_settings(state, store);
    EXPECT_EQ(state.do_not_show_miticalc_options, 0);
}

// The value is written with a point even under a comma mark, and it reads back as 0.25 under that
// same comma mark.
TEST_F(ProgramStateSettings, SecondsPerCalcWrittenWithPointReadsUnderCommaLocale) {
    state.decimal_separator = QStringLiteral(",");
    state.seconds_per_calc = 0.25;
    save_seconds_per_calc(state, store);
    EXPECT_EQ(stored(settings::kSettings, QStringLiteral("processing_seconds_per_calc")), "0.25");
    state.seconds_per_calc = 0;
    read_settings(state, store);
    EXPECT_EQ(state.seconds_per_calc, 0.25);
}

// Each of these texts falls back to its default. 99999 is beyond 32767, so N2O gets 298; an empty
// flag gives 1; "fast" gives 0 seconds.
TEST_F(ProgramStateSettings, TextThatIsNoNumberGivesTheDefault) {
    store_setting(QStringLiteral("gwp_ch4"), QStringLiteral("twenty-five"));
    store_setting(QStringLiteral("gwp_n2o"), QStringLiteral("99999"));  // beyond a 16-bit integer
    store_setting(QStringLiteral("Show_OtherImpact_Scores_Flag"), QString());
    store_setting(QStringLiteral("processing_seconds_per_calc"), QStringLiteral("fast"));
    read_settings(state, store);
    EXPECT_EQ(state.ch4_gwp, 25);
    EXPECT_EQ(state.n2o_gwp, 298);
    EXPECT_EQ(state.show_other_impact_scores, 1);
    EXPECT_EQ(state.seconds_per_calc, 0);
}

// A warming potential the settings dialog never stores (a gas weighed at 0 or less, beyond the
// dialog's bound, no number, or a text with two readings) is not used: the default stands in its
// place, and the words the start-up shows name it. gwp_ch4=-1 would otherwise lower a farm's
// total by each tonne of methane it emits. One with a fraction (an earlier version's, a hand's)
// is rounded as the dialog rounds one typed there, 27.5 to 28 and 26.5 to 26, and named too. The
// stored text is read by the rule of every stored number, alike on a machine of either mark.
TEST_F(ProgramStateSettings, AWarmingPotentialNotUsedAsStoredIsNamed) {
    // Each row gives the raw CH4 and N2O texts, the values that must be used, and the lines
    // expected in the paragraph for defaulted values and in the paragraph for rounded ones. Halves
    // round to the even neighbour: 27.5 gives 28 and 26.5 gives 26. "27.500" is defaulted, because
    // it has two readings.
    const struct {
        const char* ch4;
        const char* n2o;
        int ch4_used;
        int n2o_used;
        QStringList defaulted;
        QStringList rounded;
    } cases[] = {
        {"-1", "298", 25, 298, {"gwp_ch4=-1: 25 is used for methane (CH4)."}, {}},
        {"25", "-298", 25, 298, {"gwp_n2o=-298: 298 is used for nitrous oxide (N2O)."}, {}},
        {"0", "0", 25, 298,
         {"gwp_ch4=0: 25 is used for methane (CH4).",
          "gwp_n2o=0: 298 is used for nitrous oxide (N2O)."},
         {}},
        {"0.4", "32768", 25, 298,
         {"gwp_ch4=0.4: 25 is used for methane (CH4).",
          "gwp_n2o=32768: 298 is used for nitrous oxide (N2O)."},
         {}},
        {"many", "298", 25, 298, {"gwp_ch4=many: 25 is used for methane (CH4)."}, {}},
        {"27.500", "265", 25, 265,
         {"gwp_ch4=27.500 (it may be 27.5 or 27500, which the program writes \"27.5\" and "
          "\"27500\"): 25 is used for methane (CH4)."},
         {}},
        {"1", "32767", 1, 32767, {}, {}},
        {"28.0", "+265", 28, 265, {}, {}},
        {" 28", "0265", 28, 265, {}, {}},
        {"27.5", "265", 28, 265, {}, {"gwp_ch4=27.5: 28 is used for methane (CH4)."}},
        {"27,5", "265", 28, 265, {}, {"gwp_ch4=27,5: 28 is used for methane (CH4)."}},
        {"26.5", "264.9", 26, 265, {},
         {"gwp_ch4=26.5: 26 is used for methane (CH4).",
          "gwp_n2o=264.9: 265 is used for nitrous oxide (N2O)."}},
        {"-1", "298,4", 25, 298, {"gwp_ch4=-1: 25 is used for methane (CH4)."},
         {"gwp_n2o=298,4: 298 is used for nitrous oxide (N2O)."}},
    };
    // The notice names this path through its %1.
    const QString file = settings_file(settings::kMainApp);
    // Every row runs under both marks and must give the same result, which shows the reading of
    // stored warming potentials ignores decimal_separator.
    for (const char* mark : {".", ","})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(mark) + " " + c.ch4 + " " + c.n2o);
            state.decimal_separator = QString::fromLatin1(mark);
            store_setting(QStringLiteral("gwp_ch4"), QString::fromLatin1(c.ch4));
            store_setting(QStringLiteral("gwp_n2o"), QString::fromLatin1(c.n2o));
            read_settings(state, store);
            EXPECT_EQ(state.ch4_gwp, c.ch4_used);
            EXPECT_EQ(state.n2o_gwp, c.n2o_used);
            // The expected notice is built the same way the code is held to: the defaulted
            // paragraph, then the rounded one, then a closing hint, joined by blank lines. When
            // both values are used as stored, the result is an empty string.
            QStringList told;
            if (!c.defaulted.isEmpty())
                told << QStringLiteral("The settings file \"%1\" holds a global warming "
                                       "potential that is no whole number from 1 to 32767, which "
                                       "no gas has, so the default is used in its place:\n%2")
                            .arg(file, c.defaulted.join('\n'));
            if (!c.rounded.isEmpty())
                told << QStringLiteral("The settings file \"%1\" holds a global warming "
                                       "potential with a fraction, which no gas has, so it is "
                                       "rounded to a whole number as the settings dialog rounds "
                                       "one typed there:\n%2")
                            .arg(file, c.rounded.join('\n'));
            // The hint about where to store another value follows only when at least one paragraph
            // was built.
            if (!told.isEmpty())
                told << QStringLiteral(
                    "Toolbox > Settings, on the tab \"Default values\", stores another.");
            // The notice is built from the store alone and not from state, so it can name the raw
            // stored text.
            EXPECT_EQ(gwps_not_as_stored_text(store), told.join(QStringLiteral("\n\n")));
        }
}

// A count of 1 with its own text is left exactly as it is. Storing a count of 0 then makes the
// next read seed both factors again and raise the count to 2.
TEST_F(ProgramStateSettings, NormFactorsSeededOnlyWhenCountIsZero) {
    store_setting(QStringLiteral("NumberNormFactors"), QStringLiteral("1"));
    store.SaveSetting(settings::kMainApp, settings::kNormFactors, QStringLiteral("TextNormFactor1"),
                      QStringLiteral("Mine"));
    read_settings(state, store);
    EXPECT_EQ(stored(settings::kSettings, QStringLiteral("NumberNormFactors")), "1");
    EXPECT_EQ(stored(settings::kNormFactors, QStringLiteral("TextNormFactor1")), "Mine");

    store_setting(QStringLiteral("NumberNormFactors"), QStringLiteral("0"));
    read_settings(state, store);
    EXPECT_EQ(stored(settings::kSettings, QStringLiteral("NumberNormFactors")), "2");
    EXPECT_EQ(stored(settings::kNormFactors, QStringLiteral("ValueNormFactor2")), "5045400000");
}

// A key saved for the downloader is invisible to the main application, which gets the "0" passed
// as its default. The downloader reads its own "1" back without any default given.
TEST_F(ProgramStateSettings, ApplicationsKeepSeparateSettings) {
    store.SaveSetting(settings::kDownloaderApp, settings::kInstalled, settings::kInstalledDatabase,
                      QStringLiteral("1"));
    EXPECT_EQ(store.GetSetting(settings::kMainApp, settings::kInstalled,
                               settings::kInstalledDatabase, QStringLiteral("0")),
              "0");
    EXPECT_EQ(store.GetSetting(settings::kDownloaderApp, settings::kInstalled,
                               settings::kInstalledDatabase),
              "1");
}

}  // namespace
}  // namespace kestran
