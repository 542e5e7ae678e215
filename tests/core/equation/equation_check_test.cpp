#include "equation/equation_check.h"

#include <gtest/gtest.h>

namespace kestran {
namespace {

TEST(EquationFault, EquationsTheEvaluatorReadsAsWrittenPass) {
    for (const char* equation : {
             "~1~*CH4",
             "(~3~+~4~)/2",
             "~7~*tCe",
             "~12~*CO2*0.5 + ~13~*N2O*298",
             "~1~*CS bio + ~2~*PM bio - Potential Max/Cseq",
             "max(~1~,~2~)",
             "max(~1~, (~2~+1)*CH4)",  // a comma separates a function's values
             "max(min(~1~,2),3)*CH4",
             "logn(~1~,abs(-2))",
             "(~1~+~2~)*(~3~)",
             "sqr(~1~)*Score",
             "~1~(~2~+1)",     // a number before a bracket multiplies, as 2(3) does
             "~1~/(~2~-~2~)",  // a division by zero comes of the values, not of the form
             "~ 5 ~*MJ",       // spaces round a data item's number are read
             "-~1~*-2",        // signs
             "",               // a calculation without tokens
             "0.5",
             "~1~ mod 3*CH4",      // " mod " is the remainder operator
             "(~1~ MOD ~2~)*CH4",  // in any case, as the evaluator lower-cases the text
             "~1~ * 2",            // spaces beside operators join nothing
             "abs (~1~)",          // nor before a function's bracket
             "2pi*~1~",            // the evaluator's own products: 2 x pi,
             "2(3)*~1~",           // 2 x 3
             "~1~*2*e",            // the constant e behind a written operator
             "~1~*e-5",
             "(~1~)*E",
             "~1~*exp(1)",  // a function whose name begins with "e"
             "2exp(~1~)",
             "log10(~1~)",  // digits ending a function's name make no number
         })
        EXPECT_EQ(equation_fault(QString::fromLatin1(equation)), std::nullopt) << equation;
}

TEST(EquationFault, EachFaultIsNamedInWords) {
    struct Case {
        const char* equation;
        const char* words;  // a part of what is said
    };
    const Case cases[] = {
        // The evaluator has no exponent notation: a value followed by "e" is multiplied by the
        // constant e, 1e-400 reads 1 x e - 400; the words quote the value and its "e".
        {"~1~*CH4*1e-400",
         "\"1e\" is a value followed by \"e\" with no operator between them, which the "
         "evaluator reads as the value times the constant e: it has no exponent notation "
         "(\"1e-5\" reads 1 times e minus 5); write numbers in plain digits, and \"*e\" where "
         "the constant is meant"},
        {"~1~*1.5E+3", "\"1.5E\" is a value followed by \"e\""},
        {"~1~*.5e*3", "\".5e\" is a value followed"},
        {"~1~*CH4E-3", "\"CH4E\" is a value followed"},
        {"~1~E-3*CH4", "\"~1~E\" is a value followed"},
        {"~ 12 ~ e", "\"~ 12 ~ e\" is a value followed"},
        {"~1~*CH4*1e+-400", "\"1e\" is a value followed"},
        {"1e--5*~1~", "\"1e\" is a value followed"},
        {"~1~*1e+(-5)", "\"1e\" is a value followed"},
        {"~1~*1E-(5)", "\"1E\" is a value followed"},
        {"~1~*2e", "\"2e\" is a value followed"},
        {"max(~1~,2e-5)", "\"2e\" is a value followed"},
        {"~1~ mod 3e", "\"3e\" is a value followed"},
        {"~1~ MOD 3 E*CH4", "\"3 E\" is a value followed"},
        {"2 Amount e*~1~", "\"2 Amount e\" is a value followed"},
        // Blanks and tabs the evaluator passes over hide nothing.
        {"~1~*CH4*1 e-400", "\"1 e\" is a value followed"},
        {"~1~*1 . 5\tE -3", "\"1 . 5\tE\" is a value followed"},
        // Digits after the "e" make a name the evaluator does not know.
        {"~1~*1e5", "\"e5\" is neither a data item, a database source nor a number"},
        {"1e309*~1~", "\"e309\" is neither"},
        // "100" and "0.117" put in side by side read as 1000.117.
        {"~1~CH4", "run together into one number"},
        {"~1~~2~", "run together"},
        {"2~1~", "run together"},
        {"~1~2", "run together"},
        {"~1~.5", "run together"},
        {"CO2CH4", "run together"},
        {"pi~1~", "run together"},
        // The "*" between a bracket and what follows it deleted: the evaluator would take the
        // bracket's value alone.
        {"(~1~+~2~)CH4", "two values stand side by side with no operator between them"},
        {"(~1~+~2~)(~3~)", "two values stand side by side"},
        {"(~1~)~2~", "two values stand side by side"},
        {"~1~ 2", "run together"},  // the evaluator passes over spaces: 100 2 reads 1002
        {"max(~1~,~2~) ~3~", "two values stand side by side"},
        // The values between a function's first and last take no part.
        {"max(~1~,2,3)*CH4", "a function holds more than two values"},
        {"max(1,~1~,3)*CH4", "more than two values"},
        {"max(~1~,1pi,1)*CH4", "more than two values"},  // 1pi is 1 * pi
        {"min((~1~)(~2~)(~3~))", "more than two values"},
        {"max(min(~1~,2,3),4)", "more than two values"},
        // A comma separates a function's values, and nothing elsewhere.
        {"~1~*CH4 ,2.5", "a comma stands outside a function's brackets"},
        {"(~1~,~2~)*CH4", "a comma stands outside"},
        {"max(~1~,(2,3))", "a comma stands outside"},
        {",~1~", "a comma stands outside"},
        {"(", "brackets do not pair up (1 \"(\" and 0 \")\")"},
        {"(~1~*CH4", "brackets do not pair up"},
        {"~1~*CH4)", "brackets do not pair up (0 \"(\" and 1 \")\")"},
        {"~1~*", "an operator lacks a value on one side"},
        {"*CH4", "an operator lacks a value on one side"},
        // "Amount" is put in as nothing, which leaves the operator alone.
        {"~1~*Amount", "an operator lacks a value on one side"},
        {"1.2.3*~1~", "a value is no number"},
        {"~1~*Cost", "\"cost\" is neither a data item, a database source nor a number"},
        {"~1~*x", "\"x\" is neither"},
        {"foo(~1~)", "\"foo(\" is no function the evaluator knows"},
        {"sqr()", "a function's brackets hold no value"},
        {"~1*CH4", "the data item reference \"~1*CH4\" has no closing \"~\""},
        {"~601~*CH4", "\"~601~\" names no data item"},
        {"~-1~*CH4", "\"~-1~\" names no data item"},
        {"~one~*CH4", "\"~one~\" names no data item"},
        // Passed-over characters inside a number or name: "2 3" reads 23, "ma x(" max(.
        {"2 3*~1~", "two numbers or names stand apart with only a space between them"},
        {"~1~*1. 5", "stand apart with only a space"},
        {"ma x(~1~,2)", "stand apart with only a space"},
        {"~1~ mod3", "\"mod3\" is neither"},  // no " mod " without its spaces
        // A comma with no value beside it: the function takes other values than written.
        {"max(~1~,,2)*CH4", "a function's brackets hold a comma with no value before or after it"},
        {"max(,~1~)*CH4", "a comma with no value"},
        {"max(~1~,)*CH4", "a comma with no value"},
        {"max(~1~, ,2)*CH4", "a comma with no value"},
    };
    for (const Case& c : cases) {
        const std::optional<QString> fault = equation_fault(QString::fromLatin1(c.equation));
        ASSERT_TRUE(fault.has_value()) << c.equation;
        EXPECT_TRUE(fault->contains(QString::fromLatin1(c.words)))
            << c.equation << ": " << fault->toStdString();
    }
}

// A character the evaluator passes over is read as if it were not there: 1е-05 with a Cyrillic
// "е" as 1-05, CH4² as CH4, 2½ as 2, 10⁰ as 10, (２) as (), 2− with the minus sign as 2, pİ as
// pi. Each is named with its code and its place, counted in characters from 1, whatever follows.
TEST(EquationFault, ACharacterTheEvaluatorPassesOverIsNamedWithItsPlace) {
    struct Case {
        const char* equation;
        const char* named;  // the character as the words name it
        int place;
    };
    const Case cases[] = {
        {"~1~*CH4*1е-05", "\"е\" (U+0435)", 10},
        {"~1~*CH4²", "\"²\" (U+00B2)", 8},
        {"~1~*2½", "\"½\" (U+00BD)", 6},
        {"~1~*10⁰*CH4", "\"⁰\" (U+2070)", 7},
        {"~1~*CH4*ｅ", "\"ｅ\" (U+FF45)", 9},
        {"~1~*(２)", "\"２\" (U+FF12)", 6},
        {"~1~*CH4+(2−)", "\"−\" (U+2212)", 11},
        {"~1~～2*CH4", "\"～\" (U+FF5E)", 4},
        {"pİ*~1~", "\"İ\" (U+0130)", 2},
        {"~1~*CH4\n", "U+000A", 8},
        {"~1~*CH4\u00A0*2", "U+00A0", 8},
        {"~ 12 ~*CS bio*\u200B2", "U+200B", 15},
        {"~1~*𝐞", "\"𝐞\" (U+1D41E)", 5},
        // The first one is named, before the faults that follow from it.
        {"(~1~*CH4²", "\"²\" (U+00B2)", 9},
    };
    for (const Case& c : cases) {
        const std::optional<QString> fault = equation_fault(QString::fromUtf8(c.equation));
        ASSERT_TRUE(fault.has_value()) << c.equation;
        EXPECT_EQ(*fault, QStringLiteral("character %1, %2, is no plain letter, digit or sign: the "
                                         "evaluator passes over it and would read the equation as "
                                         "if it were not there")
                              .arg(c.place)
                              .arg(QString::fromUtf8(c.named)))
            << c.equation;
    }
    // Blanks and tabs hide nothing, and "K", the Kelvin sign, is read as "k".
    EXPECT_EQ(equation_fault(QString::fromUtf8("~1~ *\t CH4")), std::nullopt);
    EXPECT_EQ(equation_fault(QString::fromUtf8("~1~*\u212A")),
              QStringLiteral("\"k\" is neither a data item, a database source nor a number"));
}

}  // namespace
}  // namespace kestran
