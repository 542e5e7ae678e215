// Data values in the worked project, as the cell holds them or as a stored project file does: a
// number of zero or more that the program can hold is calculated, whatever its length or decimal
// mark; a text that is no number, a negative number and one beyond the range are refused in
// words naming the cell and its circumstance, on opening and by the calculation. The totals are
// those of the worked project's factors, worked by hand.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "../policy/policy_test_files.h"
#include "calc_policy_impact.h"
#include "number_text.h"
#include "policy_calc_fixture.h"
#include "project_file_load.h"
#include "project_file_save.h"
#include "user_database_files.h"

namespace kestran::test {
namespace {

// The value of the first circumstance's baseline cows (B1): the baseline's dairy cows emit
// 0.117 tCH4 a head there, and its fertiliser 10000 kg x 0.00000974286 = 0.0974286 tN2O, which
// is 29.0337228 tCO2e at 298. With CH4 at 25, the baseline totals are 0.117 V tCH4 and
// 2.925 V + 29.03 tCO2e (the 29.03 is lost in the fifteen digits of so large a sum); the
// future's stay at 9.59 tCH4, so the change in tCH4 is 9.59 - 0.117 V.
struct ValueCase {
    const char* label;
    QString text;
    // The baseline's tCH4 and tCO2e totals and the change in tCH4; or, for a refused value,
    // the start of the message that refuses it.
    QStringList totals;
    QString refusal;
};

QString digits(const char* first, int zeros) {
    return QString::fromLatin1(first) + QString(zeros, u'0');
}

const QString kValueRefused = QStringLiteral("The value ");
// The start of a refusal, the cell and the circumstance named, and its reason.
const QString kCellNamed = QStringLiteral(
    "for \"Dairy cows (Baseline)\" in row 1 (Methane-inhibiting feed additive: No additive)");
const QString kNotANumberRefused = QStringLiteral("is not a number");
const QString kNegativeRefused = QStringLiteral("is negative");
const QString kTwoReadingsRefused = QStringLiteral("reads as two numbers: it may be ");
const QString kTotalsRefused = QStringLiteral(
    "The totals of these data go beyond the range of numbers the program can calculate with");

// 100 cows as saved: 100 x 0.117 = 11.7 tCH4, 11.7 x 25 + 29.0337228 = 321.53 tCO2e, a change
// of 9.594 - 11.7 = -2.11 tCH4; 12.5 cows saved on a machine with the other mark: 1.4625 tCH4,
// 36.5625 + 29.0337228 = 65.6 tCO2e, a change of 9.594 - 1.4625 = 8.13. 19 cows: 2.223 tCH4,
// 55.575 + 29.0337228 = 84.61 tCO2e, a change of 9.594 - 2.223 = 7.37; 50 cows: 5.85 tCH4,
// 146.25 + 29.0337228 = 175.28 tCO2e, a change of 9.594 - 5.85 = 3.74. A text with one reading
// in another form than the program's ("19.0", "+50") is that number. The same cell holding a
// text that is no number would count as 0 cows (a baseline of 0 tCH4 and a change of +9.59), and
// one with two readings as one of them ("100,000" as 100, "10.000" as 10): the run refuses both
// instead.
std::vector<ValueCase> text_cases() {
    const QStringList hundred{"11.7", "321.53", "-2.11"};
    const QStringList nineteen{"2.22", "84.61", "7.37"};
    const QStringList fifty{"5.85", "175.28", "3.74"};
    std::vector<ValueCase> cases{
        {"100 as saved", QStringLiteral("100"), hundred, {}},
        {"12.5 with the other mark", QStringLiteral("12,5"), {"1.46", "65.6", "8.13"}, {}},
        {"100,0", QStringLiteral("100,0"), hundred, {}},
        {"0100", QStringLiteral("0100"), hundred, {}},
        {"100.000000", QStringLiteral("100.000000"), hundred, {}},
        {"19.0", QStringLiteral("19.0"), nineteen, {}},
        {"19,00", QStringLiteral("19,00"), nineteen, {}},
        {" 19 ", QStringLiteral(" 19 "), nineteen, {}},
        {"+50", QStringLiteral("+50"), fifty, {}},
        {"50.", QStringLiteral("50."), fifty, {}},
        {"5e1", QStringLiteral("5e1"), fifty, {}},
        {"1e64", QStringLiteral("1e64"), {"1.17E+63", "2.925E+64", "-1.17E+63"}, {}},
    };
    for (const char* text : {"1 000", "abc", "NaN", "inf", "100%", "1.5.5", "0x10", "100abc",
                             "1,5.2", "-", ".", "+-5"})
        cases.push_back({text, QString::fromLatin1(text), {}, kNotANumberRefused});
    for (const char* text : {"100,000", "10.000", "21.600", "+100.000"})
        cases.push_back({text, QString::fromLatin1(text), {}, kTwoReadingsRefused});
    return cases;
}

std::vector<ValueCase> value_cases() {
    std::vector<ValueCase> cases = text_cases();
    std::vector<ValueCase> ranges{
        {"1e63 as 64 digits", digits("1", 63), {"1.17E+62", "2.925E+63", "-1.17E+62"}, {}},
        {"1e64 as 65 digits", digits("1", 64), {"1.17E+63", "2.925E+64", "-1.17E+63"}, {}},
        {"1e64 written short", QStringLiteral("1E+64"), {"1.17E+63", "2.925E+64", "-1.17E+63"},
         {}},
        // Data values are numbers of zero or more.
        {"-1e64 as 66 characters", digits("-1", 64), {}, kNegativeRefused},
        {"-5", QStringLiteral("-5"), {}, kNegativeRefused},
        {"1e306 as 307 digits", digits("1", 306), {"1.17E+305", "2.925E+306", "-1.17E+305"}, {}},
        // 1.17E+307 tCH4 is 2.925E+308 tCO2e, beyond the largest double (1.8E+308).
        {"1e308 as 309 digits", digits("1", 308), {}, kTotalsRefused},
        {"320 nines", QString(320, u'9'), {}, kValueRefused},
        {"1e309 as 310 digits", digits("1", 309), {}, kValueRefused},
        {"1e309 written short", QStringLiteral("1e309"), {}, kValueRefused},
    };
    cases.insert(cases.end(), ranges.begin(), ranges.end());
    return cases;
}

class DataValueRangeTest : public PolicyCalcTest {
  protected:
    DataValueRangeTest() {
        use_separator(QStringLiteral("."));
        set_up_worked_project();
        project.FixedModsData.setTextMatrix(0, 1, QStringLiteral("Dairy cows (Baseline)"));
    }
    // The reason a refusal gives for the case's value.
    static QString reason(const ValueCase& c) {
        return c.refusal == kValueRefused ? QStringLiteral("is beyond the range") : c.refusal;
    }
    QStringList totals() const {
        const Grid& g = project.PolicyRep1Grid;
        return {g.TextMatrix(1, 2), g.TextMatrix(1, 4), g.TextMatrix(3, 2)};
    }
    // Calculates with `text` in B1 of the first circumstance and checks the totals or the
    // refusal; a refused run leaves the result grids as they were.
    void expect_calculated_or_refused(const ValueCase& c) {
        project.PolicyRep1Grid = Grid(1, 1);
        const std::size_t asked = dialogs.asked().size();
        if (c.refusal.isEmpty()) {
            ASSERT_TRUE(calc_policy_impact(run));
            EXPECT_EQ(dialogs.asked().size(), asked);
            // The run writes its figures with the mark in use.
            QStringList expected = c.totals;
            for (QString& total : expected) total.replace(u'.', state.decimal_char());
            EXPECT_EQ(totals(), expected);
            return;
        }
        dialogs.answer_msgbox(msgbox::OK);
        EXPECT_FALSE(calc_policy_impact(run));
        ASSERT_EQ(dialogs.asked().size(), asked + 1);
        const QString prompt = dialogs.asked().back().prompt;
        EXPECT_TRUE(prompt.startsWith(c.refusal == kTotalsRefused ? kTotalsRefused
                                                                  : kValueRefused))
            << prompt.toStdString();
        EXPECT_EQ(dialogs.asked().back().title, QStringLiteral("Cannot proceed"));
        if (c.refusal != kTotalsRefused) {
            EXPECT_TRUE(prompt.contains(kCellNamed + u' ' + reason(c))) << prompt.toStdString();
            EXPECT_TRUE(prompt.endsWith(QStringLiteral("The calculation was not run. Please "
                                                       "change the value on the Data page.")));
        }
        EXPECT_EQ(project.PolicyRep1Grid.Rows(), 1);
        EXPECT_EQ(project.FixedModsData.TextMatrix(1, 1), c.text);
    }
};

// The values as the cell holds them after typing or pasting.
TEST_F(DataValueRangeTest, CellValuesOfAnyLengthAreCalculatedOrRefusedInWords) {
    for (const ValueCase& c : value_cases()) {
        SCOPED_TRACE(c.label);
        project.FixedModsData.setTextMatrix(1, 1, c.text);
        expect_calculated_or_refused(c);
    }
}

// The same values read from a stored project: saved, reopened (a value beyond the range is
// shown as stored and named at once), and calculated or refused as typed ones, alike on a
// machine of either decimal mark.
TEST_F(DataValueRangeTest, StoredValuesOfAnyLengthAreCalculatedOrRefusedInWords) {
    QTemporaryDir dir;
    state.policy_project_path = dir.filePath(QStringLiteral("values.kpp"));
    create_policy_project_db(state.policy_project_path);
    for (const char* separator : {".", ","}) {
        for (const ValueCase& c : value_cases()) {
            SCOPED_TRACE(std::string(separator) + " " + c.label);
            use_separator(QString::fromLatin1(separator));
            project.FixedModsData.setTextMatrix(1, 1, c.text);
            ASSERT_TRUE(save_policy_hub(project, state, dialogs));
            project.FixedModsData.setTextMatrix(1, 1, QStringLiteral("5"));

            PolicyProject stored;
            const std::size_t asked = dialogs.asked().size();
            const bool named = !c.refusal.isEmpty() && c.refusal != kTotalsRefused;
            if (named) dialogs.answer_msgbox(msgbox::OK);
            ASSERT_TRUE(load_policy_data_hub(stored, state.policy_project_path, state, dialogs,
                                             two_settings_factors, [](PolicyProject&) {}));
            // A number saved with the other decimal mark is shown with the mark in use.
            QString shown = c.text;
            const QChar mark = state.decimal_char();
            if (parse_one_reading(shown))
                shown.replace(mark == u'.' ? QLatin1Char(',') : QLatin1Char('.'), mark);
            EXPECT_EQ(stored.FixedModsData.TextMatrix(1, 1), shown);
            if (named) {
                ASSERT_EQ(dialogs.asked().size(), asked + 1);
                const ScriptedDialogService::Asked& said = dialogs.asked().back();
                EXPECT_TRUE(said.prompt.startsWith(kValueRefused)) << said.prompt.toStdString();
                EXPECT_TRUE(said.prompt.contains(kCellNamed + u' ' + reason(c)))
                    << said.prompt.toStdString();
                EXPECT_TRUE(said.prompt.endsWith(QStringLiteral(
                    "The values are shown as stored; the calculation will not run until they are "
                    "changed.")));
                EXPECT_EQ(said.title, QStringLiteral("Data values"));
            } else {
                EXPECT_EQ(dialogs.asked().size(), asked);
            }
            project.FixedModsData = stored.FixedModsData;
            project.FixedModsDataID = stored.FixedModsDataID;
            expect_calculated_or_refused(c);
        }
    }
}

// A breakdown sum beyond the range while the grand totals stay within it: with fertiliser N
// stored at -1 t N2O a kilogram, 3.9E+305 kg of it in the first circumstance (-1.1622E+308 t CO2e
// at 298) offsets the first circumstance's 4E+307 cows (4.68E+306 t CH4, 1.17E+308 t CO2e at 25),
// so the baseline's tCO2e stays in range whatever the second circumstance's cows add. Its
// 5.7E+307 cows on 3-NOP (0.0819 t CH4 a cow, 1.1670750E+308 t CO2e) make the dairy cows' share
// in the component breakdown 2.337075E+308, beyond the largest double: refused as the grand
// totals are, with the results left as they were. Half as many, 2.85E+307 (5.835375E+307 t
// CO2e), keep that share at 1.7535375E+308 and are calculated.
TEST_F(DataValueRangeTest, ABreakdownSumBeyondTheRangeIsRefusedAsTheTotalsAre) {
    add_core_rows(QStringLiteral("UPDATE [Emissions] SET [N2O] = -1 WHERE [Component ID] = 24"));
    project.FixedModsData.setTextMatrix(1, 1, QStringLiteral("4E+307"));
    project.FixedModsData.setTextMatrix(1, 3, QStringLiteral("3.9E+305"));
    for (const char* cows : {"5.7E+307", "2.85E+307"}) {
        SCOPED_TRACE(cows);
        project.FixedModsData.setTextMatrix(2, 1, QString::fromLatin1(cows));
        project.PolicyRep3Grid = Grid(1, 1);
        const std::size_t asked = dialogs.asked().size();
        if (QLatin1String(cows) == QLatin1String("2.85E+307")) {
            ASSERT_TRUE(calc_policy_impact(run));
            EXPECT_EQ(dialogs.asked().size(), asked);
            const Grid& components = project.PolicyRep3Grid;
            ASSERT_GE(components.Rows(), 3);
            EXPECT_EQ(components.TextMatrix(1, 0), "Dairy cows: enteric fermentation");
            EXPECT_EQ(components.TextMatrix(1, 5), "1.7535375E+308");
            continue;
        }
        dialogs.answer_msgbox(msgbox::OK);
        EXPECT_FALSE(calc_policy_impact(run));
        ASSERT_EQ(dialogs.asked().size(), asked + 1);
        EXPECT_TRUE(dialogs.asked().back().prompt.startsWith(kTotalsRefused))
            << dialogs.asked().back().prompt.toStdString();
        EXPECT_EQ(project.PolicyRep3Grid.Rows(), 1);
    }
}

}  // namespace
}  // namespace kestran::test
