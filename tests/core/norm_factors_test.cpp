#include "norm_factors.h"

#include <gtest/gtest.h>

#include <map>

#include "class_annual_cost.h"
#include "core_test_db.h"
#include "grid.h"
#include "settings_keys.h"
#include "settings_store.h"
#include "user_c_locale.h"

namespace kestran {
namespace {

// Settings held in memory, keyed "section/key".
class MemorySettings : public SettingsStore {
  public:
    QString GetSetting(const QString&, const QString& section, const QString& key,
                       const QString& default_value) const override {
        const auto found = values.find(section + QLatin1Char('/') + key);
        return found == values.end() ? default_value : found->second;
    }
    std::optional<QString> SaveSettings(const QString&,
                                        const std::vector<SettingWrite>& writes) override {
        for (const SettingWrite& write : writes)
            values[write.section + QLatin1Char('/') + write.key] = write.value;
        return std::nullopt;
    }
    std::map<QString, QString> values;
};

QStringList row(const Grid& grid, int r) {
    QStringList cells;
    for (int c = 0; c < grid.Cols(); ++c) cells << grid.TextMatrix(r, c);
    return cells;
}

class NormFactorsTest : public ::testing::Test {
  protected:
    void store_factor(int i, const QString& title, const QString& value) {
        settings.SaveSetting(settings::kMainApp, settings::kNormFactors,
                             settings::text_norm_factor_key(i), title);
        settings.SaveSetting(settings::kMainApp, settings::kNormFactors,
                             settings::value_norm_factor_key(i), value);
    }
    void store_count(const QString& count) {
        settings.SaveSetting(settings::kMainApp, settings::kSettings,
                             settings::kNumberNormFactors.name, count);
    }
    MemorySettings settings;
    Grid grid{4, 5};
};

TEST_F(NormFactorsTest, WithoutACountOnlyTheHeadersRemain) {
    grid.setTextMatrix(2, 0, QStringLiteral("x"));
    load_norm_factors_from_settings(grid, settings, QStringLiteral("."));
    ASSERT_EQ(grid.Rows(), 1);
    EXPECT_EQ(row(grid, 0), (QStringList{"Select", "Title", "Value (tCO2e)"}));
    EXPECT_EQ(grid.Row(), 0);
    EXPECT_EQ(grid.Col(), 2);

    store_count(QStringLiteral("two"));
    load_norm_factors_from_settings(grid, settings, QStringLiteral("."));
    EXPECT_EQ(grid.Rows(), 1);
}

TEST_F(NormFactorsTest, MissingFactorsGiveEmptyRowsAndValuesShownInTheLocale) {
    for (const QString& separator : {QStringLiteral("."), QStringLiteral(",")}) {
        SCOPED_TRACE(separator.toStdString());
        store_count(QStringLiteral("4"));
        store_factor(1, QStringLiteral("Total greenhouse gas emissions EU27 (2007)"),
                     QStringLiteral("5045400000"));
        store_factor(2, QStringLiteral("Region"), QStringLiteral("1.5"));
        store_factor(3, QStringLiteral("Typed"), QStringLiteral("abc"));
        grid.setTextMatrix(1, 0, QStringLiteral("\u00fc"));
        load_norm_factors_from_settings(grid, settings, separator);
        ASSERT_EQ(grid.Rows(), 5);
        EXPECT_EQ(row(grid, 1),
                  (QStringList{"", "Total greenhouse gas emissions EU27 (2007)", "5045400000"}));
        EXPECT_EQ(row(grid, 2), (QStringList{"", "Region", QStringLiteral("1") + separator + "5"}));
        // Shown as stored, for the results and the save to name: never 0.
        EXPECT_EQ(row(grid, 3), (QStringList{"", "Typed", "abc"}));
        EXPECT_EQ(row(grid, 4), (QStringList{"", "", "0"}));
        EXPECT_EQ(grid.Row(), 4);
        EXPECT_EQ(grid.Col(), 2);
    }
}

// A value is stored as typed, with the decimal mark of the machine it was typed on and never a
// group separator (the cell's keys take digits and one decimal mark; a paste is ungrouped first):
// it reads the same figure whichever mark the machine reading it uses, under every user locale.
// "1,000" is what a comma-locale user types for one; a value that is no number stays as stored.
TEST_F(NormFactorsTest, AFactorReadsTheSameFigureInEveryLocale) {
    const struct {
        const char* stored;
        const char* with_point;
        const char* with_comma;
    } cases[] = {
        {"2,5", "2.5", "2,5"},
        {"2.5", "2.5", "2,5"},
        {"1,000", "1", "1"},
        {" 462200000 ", "462200000", "462200000"},
        {"5,0454E+09", "5045400000", "5045400000"},
        {"2,5,0", "2,5,0", "2,5,0"},
        {"1.5,5", "1.5,5", "1.5,5"},
    };
    for (const char* locale : {"C", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
        const test::UserCLocale user(locale);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(locale) + " " + c.stored);
            store_count(QStringLiteral("1"));
            store_factor(1, QStringLiteral("Region"), QString::fromLatin1(c.stored));
            load_norm_factors_from_settings(grid, settings, QStringLiteral("."));
            EXPECT_EQ(grid.TextMatrix(1, 2), QString::fromLatin1(c.with_point));
            load_norm_factors_from_settings(grid, settings, QStringLiteral(","));
            EXPECT_EQ(grid.TextMatrix(1, 2), QString::fromLatin1(c.with_comma));
        }
    }
}

// The count of factors is read once, by one rule, for the start's seeding and message, the policy
// window's grid and the settings dialog's: as every number a file stores as text (either decimal
// mark; a text with two readings, "1,000", is no number), rounded to a whole number (a half to
// the even one), and read only up to the bound of 100 factors (a count below 0 reads none).
// Only a count that reads 0 or no number is seeded; a count read otherwise than stored is named
// with the factors read. The grid holds the header and one row per factor read.
TEST_F(NormFactorsTest, TheCountIsReadUpToItsBoundByOneRule) {
    constexpr double kNone = -0.5;  // no reading
    const struct {
        const char* stored;  // nullptr: no count stored
        double reading;
        int used;
        const char* told;  // what the start names after the count; empty: read as stored
    } cases[] = {
        {nullptr, 0, 0, ""},  // the default, "0"
        {"0", 0, 0, ""},
        {"-3", -3, 0, "none is read"},
        {"1", 1, 1, ""},
        {"100", 100, 100, ""},
        {"100.0", 100, 100, ""},
        {"100,0", 100, 100, ""},
        {" 100 ", 100, 100, ""},
        {"101", 101, 100, "the first 100 are read"},
        {"101.0", 101, 100, "the first 100 are read"},
        {"101,0", 101, 100, "the first 100 are read"},
        {"1000000", 1000000, 100, "the first 100 are read"},
        {"2147483647", 2147483647, 100, "the first 100 are read"},
        {"1E9", 1e9, 100, "the first 100 are read"},
        // 2.5 rounds to the even 2, 1.5 to 2 as well, 0.5 to 0.
        {"2.5", 2, 2, "the first 2 are read"},
        {"2,5", 2, 2, "the first 2 are read"},
        {"1.5", 2, 2, "the first 2 are read"},
        {"1.4", 1, 1, "the first is read"},
        {"0,5", 0, 0, ""},
        {"two", kNone, 0, ""},
        {"", kNone, 0, ""},
        {"1,000", kNone, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        settings.values.clear();
        if (c.stored) store_count(QString::fromLatin1(c.stored));
        const NormFactorCount count = stored_norm_factor_count(settings);
        EXPECT_EQ(count.reading.value_or(kNone), c.reading);
        EXPECT_EQ(count.used, c.used);
        EXPECT_EQ(count.seeds(), c.reading == kNone || c.reading == 0);
        const QString told = norm_factor_count_not_as_stored_text(settings);
        if (*c.told == '\0') {
            EXPECT_EQ(told, QString());
        } else {
            EXPECT_TRUE(told.startsWith(
                QStringLiteral("The settings file \"%1\" holds NumberNormFactors=%2 as the number "
                               "of default normalisation factors, which is no whole number from 0 "
                               "to 100, the most the program reads, so %3.")
                    .arg(settings_file(settings::kMainApp), QString::fromLatin1(c.stored).trimmed(),
                         QString::fromLatin1(c.told))))
                << told.toStdString();
        }
        load_norm_factors_from_settings(grid, settings, QStringLiteral("."));
        EXPECT_EQ(grid.Rows(), c.used + 1);
    }
}

TEST(ClassAnnualCostTest, ScoresOfTheCoreDatabase) {
    const test::TempCoreDatabase core(QStringLiteral("policy_calc_fixture.sql"));
    core.exec(
        QStringLiteral("INSERT INTO [Modifier Classes] VALUES (40, 'Half', 1, 2, '0', '1.5'), "
                       "(41, 'Words', 1, 2, '0', 'high')"));
    const ProgramState state = test::state_on(core);
    EXPECT_EQ(get_class_annual_cost(state, 2), 3);
    EXPECT_EQ(get_class_annual_cost(state, 10), 0);  // empty
    EXPECT_EQ(get_class_annual_cost(state, 40), 1.5);
    EXPECT_EQ(get_class_annual_cost(state, 41), 0);
    EXPECT_EQ(get_class_annual_cost(state, 999), 0);  // no row
}

}  // namespace
}  // namespace kestran
