#include "equation/calculation_check.h"

#include <gtest/gtest.h>

namespace kestran {
namespace {

// The core database's data items in these cases: 1 to 50 (no data item 0).
bool known_item(long long id) { return id >= 1 && id <= 50; }

struct Case {
    const char* equation;
    int type;       // 1 emissions, 2 sequestration, 3 economics, 4 other impacts, 5 energy
    int calc_type;  // 0: empty
    const char* fault;  // a part of the words; nullptr when both runs count it alike
};

// Which calculations the farm calculation (by its Calc Type, with only its own factor row's
// values put in) and the policy calculation (by its factor names) count alike.
TEST(CalculationFault, TheFarmAndThePolicyCalculationMustCountACalculationAlike) {
    const Case cases[] = {
        // The shipped forms: a gas, a sequestration and its years, a score, energy, CO2e.
        {"~1~*CH4", 1, 3, nullptr},
        {"~1~*(100-~45~)/100*N2O", 1, 4, nullptr},
        {"~11~*CO2", 1, 2, nullptr},
        {"~16~*tCe", 1, 6, nullptr},
        {"~7~*Cseq", 2, 7, nullptr},
        {"Potential Max/(Cseq+1-abs(sgn(Cseq)))", 2, 8, nullptr},
        {"PM bio/(CS bio+1-abs(sgn(CS bio)))", 2, 8, nullptr},
        {"Score", 4, 9, nullptr},
        {"~14~*35.776", 1, 5, nullptr},  // energy: a total neither run's CO2e holds
        // Two gases of one row take the last one's kind in the policy calculation.
        {"~1~*CO2+~1~*CH4", 1, 3, nullptr},
        {"~1~*CH4+~1~*N2O", 1, 3,
         "the farm calculation counts it as CH4 (its Calc Type), the policy calculation as N2O"},
        {"~1~*CH4+~1~*N2O", 1, 4, nullptr},
        // No factor: the policy calculation counts it in no total.
        {"~1~", 1, 3,
         "the farm calculation counts it as CH4 (its Calc Type), the policy calculation in no "
         "total (it takes no factor)"},
        {"~1~", 1, 0, nullptr},  // an empty Calc Type: no total in either
        {"~1~*CH4", 1, 0,
         "the farm calculation counts it in no total the policy calculation shows (its Calc "
         "Type), the policy calculation as CH4"},
        {"~1~*CH4", 1, 5, "in no total the policy calculation shows"},
        {"~1~*CH4", 1, 4, "as N2O (its Calc Type), the policy calculation as CH4"},
        // A factor of another table: the farm calculation puts in 0 or leaves the name.
        {"~7~*Cseq", 1, 7,
         "the farm calculation gives an emissions calculation only CO2, CH4, N2O, tCe from its "
         "factor row, not \"Cseq\""},
        {"~14~*MJ", 1, 5, "not \"MJ\""},
        {"~1~*CH4", 2, 3, "a sequestration calculation only Cseq, Potential Max, CS bio, PM bio"},
        {"Score*CO2", 4, 9, "not \"CO2\""},
        {"~1~*2 Amount*CH4", 1, 3, "not \"Amount\""},
        // Economics and energy calculations the farm calculation does not evaluate: alike only
        // when neither run counts them in a total.
        {"~2~*0.05", 5, 5, nullptr},
        {"~1~*2 Amount", 3, 10, nullptr},
        {"~1~*CH4", 5, 3, "the farm calculation counts it as 0 (it evaluates no energy calculation)"},
        {"~1~*CH4", 3, 10, "as 0 (it evaluates no economics calculation), the policy calculation as CH4"},
        {"~1~*2", 5, 2, "as 0 (it evaluates no energy calculation)"},
        // What the evaluator cannot read, and data items the core lacks.
        {"~0~*CH4", 1, 3, "cannot be evaluated: \"~0~\" names no data item of the core database"},
        {"~1~*~51~*CH4", 1, 3, "\"~51~\" names no data item of the core database"},
        {"~999~*CH4", 1, 3, "cannot be evaluated: \"~999~\" names no data item (data items"},
        {"max(~1~,,2)*CH4", 1, 3, "cannot be evaluated: a function's brackets hold a comma"},
        {"2 3*~1~", 1, 0, "cannot be evaluated: two numbers or names stand apart"},
        {"(~1~ mod 7)*CH4", 1, 3, nullptr},
        {"", 1, 3, nullptr},  // a calculation without tokens yet: each run names it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.equation << " type " << c.type << " calc type "
                                        << c.calc_type);
        const std::optional<QString> fault = calculation_fault(
            {QString::fromLatin1(c.equation), c.type, c.calc_type}, known_item);
        if (!c.fault) {
            EXPECT_EQ(fault, std::nullopt);
            continue;
        }
        ASSERT_TRUE(fault.has_value());
        EXPECT_TRUE(fault->contains(QString::fromLatin1(c.fault))) << fault->toStdString();
        const bool unreadable = fault->startsWith(QStringLiteral("cannot be evaluated: "));
        EXPECT_TRUE(unreadable || fault->startsWith(QStringLiteral(
                                      "is counted differently by the farm and the policy "
                                      "calculation: ")))
            << fault->toStdString();
    }
}

// The kind the policy calculation gives a calculation: its last factor name's, "Cseq" and
// "CS bio" only while no other has given one.
TEST(FactorValueKind, TheLastFactorNamesKindCounts) {
    const std::pair<const char*, int> cases[] = {
        {"~1~", 0},          {"~1~*Amount", 0},        {"CO2+CH4", 3},
        {"CH4+CO2", 3},      {"MJ+Score", 9},          {"Cseq+Potential Max", 8},
        {"Potential Max/Cseq", 8}, {"CS bio", 7},      {"~1~*tCe", 6},
        {"Score*N2O", 4},
    };
    for (const auto& [equation, kind] : cases)
        EXPECT_EQ(factor_value_kind(QString::fromLatin1(equation)), kind) << equation;
}

}  // namespace
}  // namespace kestran
