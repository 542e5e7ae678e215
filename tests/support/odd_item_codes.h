#pragma once

// One table of ticked codes spelt otherwise than the core database's, or left unticked, for
// every reader of a farm file: the wizard and the main window's summary, and the headless run
// tool. A code is used only when it is exactly one the core holds; any other is named and not
// used, so each reader gives one answer; a file the wizard would stop at, the tool refuses in
// the wizard's words.

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <string>
#include <vector>

#include "database.h"

namespace kestran::test {

// Dairy cows (enteric 100 x 0.117 x 25 = 292.5, housed slurry 73.4526896, pasture 63.428333:
// 429.3810226) and mineral fertiliser N with a nitrification inhibitor (10000 kg N x (direct
// 0.00000974286 + indirect 0.00000567286) t N2O x 298 = 45.9388456): 475.3198682 t CO2e.
inline const std::initializer_list<const char*> kDairyAndFertiliser{
    "E1", "C1", "S12", "S13", "S7", "M1", "N1", "M4", "N7", "M12", "N27",
    "E6", "C9", "S24", "S25", "M5", "N10", "M13", "N33", "M15", "N37"};
// Also 50 beef cattle, whose enteric methane no row ticks but one.
inline const char* const kDairyAndFertiliserQuantities = "(1, 100), (45, 50), (9, 10000), (2, 50)";

// How a code that is not written as the program writes its codes is named.
inline QString not_written(const QString& code) {
    return QStringLiteral(
               "the ticked item code \"%1\" is not written as the program writes its codes (a "
               "capital E, C, S, M or N and the ID in digits, without blank, sign or leading "
               "zero); it is not used")
        .arg(code);
}

// How a component code written with the other level's letter is named.
inline QString other_level(const QString& code, const char* level, const char* other_level,
                           const QString& own_code) {
    return QStringLiteral(
               "the ticked code \"%1\" is a %2 code, but component %3 of the core database is a "
               "%4 (\"%5\"); it is not used")
        .arg(code, QLatin1String(level), own_code.mid(1), QLatin1String(other_level), own_code);
}

// How sub-components ticked under no component of the ticked enterprises are named.
inline QString off_the_trees(const QStringList& codes) {
    QStringList quoted;
    for (const QString& code : codes) quoted << QStringLiteral("\"%1\"").arg(code);
    return codes.size() == 1
               ? QStringLiteral("the ticked sub-component code %1 lies under no component of the "
                                "ticked enterprises, so the wizard does not offer it; it is not "
                                "used")
                     .arg(quoted.first())
               : QStringLiteral("the ticked sub-component codes %1 lie under no component of the "
                                "ticked enterprises, so the wizard does not offer them; they are "
                                "not used")
                     .arg(quoted.join(QStringLiteral(", ")));
}

struct OddCode {
    const char* code;      // the code of kDairyAndFertiliser stored otherwise; nullptr: none
    const char* stored;    // what is stored in its place; nullptr: the file as saved
    double total;          // t CO2e
    const char* tool_total;  // as the tool prints it
    QStringList said;      // one sentence each; empty: nothing is named
    int components_listed;  // sub-components the main window's summary lists
    // What the wizard says as it stops before the run, which the tool says as it refuses the
    // file; empty: the farm is run.
    QString stops = {};
    // Codes of kDairyAndFertiliser the file does not tick.
    std::vector<const char*> unticked = {};
    // Codes the file ticks beside those of kDairyAndFertiliser.
    std::vector<const char*> ticked_too = {};
};

// Makes the row's file of a farm saved ticking kDairyAndFertiliser.
inline void store_odd_codes(const QString& path, const OddCode& c) {
    Database farm = Database::open(path);
    if (c.stored)
        farm.execute(QStringLiteral("UPDATE [XSave Items] SET [Numbers] = ? WHERE [Numbers] = ?"),
                     {QString::fromLatin1(c.stored), QString::fromLatin1(c.code)});
    for (const char* code : c.unticked)
        farm.execute(QStringLiteral("DELETE FROM [XSave Items] WHERE [Numbers] = ?"),
                     {QString::fromLatin1(code)});
    for (const char* code : c.ticked_too)
        farm.execute(QStringLiteral("INSERT INTO [XSave Items] VALUES (?)"),
                     {QString::fromLatin1(code)});
}

// What a row's file is called in a failing case's trace.
inline std::string odd_codes_label(const OddCode& c) {
    std::string label = c.stored ? c.stored : "as saved";
    if (!c.unticked.empty()) label += " without";
    for (const char* code : c.unticked) label += std::string(" ") + code;
    for (const char* code : c.ticked_too) label += std::string(" with ") + code;
    return label;
}

// S12 left out: 475.3198682 - 292.5 = 182.8198682; S25 left out: 475.3198682 - 10000 x
// 0.00000567286 x 298 (16.9051228) = 458.4147454; the dairy enterprise left out, so its
// components are not offered: the fertiliser's 45.9388456 alone. A component code (C) left out
// changes nothing: its ticked sub-components are calculated, as the wizard calculates them. A
// class code (N) left out leaves its modifier without a class, where the wizard stops. Without
// an enterprise the wizard stops at its first step, and without a ticked sub-component of the
// ticked enterprises' components at its second, whatever else is ticked; one enterprise without
// a ticked sub-component beside one with is left out: the dairy cows' 429.3810226 alone. A
// sub-component ticked under no component of the ticked enterprises has no place in the wizard's
// trees: it is named, in one sentence with any other, and neither listed nor calculated.
inline std::vector<OddCode> odd_item_codes() {
    const QString enterprise = QStringLiteral(
        "the ticked enterprise code \"E99\" names no enterprise of the core database; it is not "
        "used");
    const QString no_enterprise = QStringLiteral("Please select one or more enterprises.");
    const QString no_sub_component =
        QStringLiteral("Please select one or more components and/or sub-components.");
    const std::vector<const char*> every_sub_component{"S12", "S13", "S7", "S24", "S25"};
    const QString dairy_off_the_trees = off_the_trees({"S12", "S13", "S7"});
    const char* const first = "first-level component";
    const char* const sub = "sub-component";
    return {
        {"S12", nullptr, 475.3198682, "475.3198682", {}, 5},
        {"S12", " S12", 182.8198682, "182.8198682", {not_written(QStringLiteral(" S12"))}, 4},
        {"S12", "S12 ", 182.8198682, "182.8198682", {not_written(QStringLiteral("S12 "))}, 4},
        {"S12", "S012", 182.8198682, "182.8198682", {not_written(QStringLiteral("S012"))}, 4},
        {"S12", "s12", 182.8198682, "182.8198682", {not_written(QStringLiteral("s12"))}, 4},
        {"S12", "S+12", 182.8198682, "182.8198682", {not_written(QStringLiteral("S+12"))}, 4},
        {"S12", "X12", 182.8198682, "182.8198682", {not_written(QStringLiteral("X12"))}, 4},
        // A sub-component written with a first-level component's letter, and the reverse.
        {"S12", "C12", 182.8198682, "182.8198682",
         {other_level(QStringLiteral("C12"), first, sub, QStringLiteral("S12"))}, 4},
        {"S25", "C25", 458.4147454, "458.4147454",
         {other_level(QStringLiteral("C25"), first, sub, QStringLiteral("S25"))}, 4},
        {"C1", "S1", 475.3198682, "475.3198682",
         {other_level(QStringLiteral("S1"), sub, first, QStringLiteral("C1"))}, 5},
        {"E1", "E99", 45.9388456, "45.9388456", {enterprise, dairy_off_the_trees}, 2},
        {"E1", "e1", 45.9388456, "45.9388456",
         {not_written(QStringLiteral("e1")), dairy_off_the_trees}, 2},
        {"C1", "c1", 475.3198682, "475.3198682", {not_written(QStringLiteral("c1"))}, 5},
        // The feed additive, a modifier of the enteric methane, is left without a class.
        {"N1", "n1", 0, "", {not_written(QStringLiteral("n1"))}, 5,
         QStringLiteral("Please select an item under Methane-inhibiting feed additive.")},
        {nullptr, nullptr, 0, "", {off_the_trees({"S12", "S13", "S7", "S24", "S25"})}, 0,
         no_enterprise, {"E1", "E6"}},
        {nullptr, nullptr, 0, "", {}, 0, no_sub_component, every_sub_component},
        // The dairy cows' sub-components are ticked, but not their enterprise.
        {nullptr, nullptr, 0, "", {dairy_off_the_trees}, 0, no_sub_component, {"E1", "S24", "S25"}},
        {nullptr, nullptr, 429.3810226, "429.3810226", {}, 3, QString(), {"S24", "S25"}},
        // The beef cattle's enteric methane ticked, with their 50 head, but neither their
        // component (C2) nor their enterprise (E2): the wizard's trees hold no place for it.
        {nullptr, nullptr, 475.3198682, "475.3198682", {off_the_trees({"S14"})}, 5, QString(), {},
         {"S14"}},
    };
}

}  // namespace kestran::test
