#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "co2e.h"
#include "list_model.h"
#include "no_data.h"

namespace kestran {

struct AssessmentRun;
class RunCoreData;

// The modifier keys of the class combination one trial tries, one per factor table; each holds
// only the classes that table knows for the component.
struct TrialKeys {
    QString emissions;
    QString sequestration;
    QString other_impacts;
    // Each key's RunCoreData::key_number, noted at the first lookup that finds one, so that the
    // trial's other lookups hash no text; -1 until then.
    mutable std::array<int, 3> numbers{-1, -1, -1};
};

// One factor as get_data3 reads it. A lookup that finds no row rates it 0 and names no
// modifiers; one whose table or field holds no such value notes neither.
struct FactorLookup {
    double value = 0;
    // Words for a field of the row found that is empty or reads as no number
    // (unreadable_factor_words); the value is then 0.
    std::optional<QString> unreadable;
    std::optional<QString> modifiers;  // the row's Modifiers
    std::optional<double> quality;     // the row's Quality as a number, 0 when it is empty
    int value_id = 0;                  // the kind of value the field gives (2 CO2 .. 10 money)
    QString refs;                      // the row's Refs
    bool row_missing = false;          // the table holds no row for the key (and category)
};

// One factor value for a component under a modifier key: a named value field of the first
// matching row of "Emissions", "Sequestration", "Economic", "Other impacts" or "Energy", the
// gas sum "3GCO2e", 0 when the table or field gives nothing, and the no-data marker -99999
// when an Emissions row is missing or a value has no data. A non-zero `mod_class` looks the
// factor up under the key of that class alone.
FactorLookup get_data3(AssessmentRun& run, const QString& table, long long component_id,
                       const QString& field, long long mod_class, long long impact_category,
                       const QString& modifier_key);

// The same lookup over core data alone, for callers that hold no assessment run. An impact
// category of nothing (a calculation whose Impact Cat is empty) finds no "Other impacts" row.
FactorLookup lookup_factor(RunCoreData& core, const Gwp& gwp, const QString& table,
                           long long component_id, const QString& field, long long mod_class,
                           std::optional<long long> impact_category, const QString& modifier_key);

// A factor lookup that found no row: the table and the modifier key it looked under.
struct FactorRowNotFound {
    QString table;
    QString modifier_key;
};

// What the factor lookups of one calculation have noted so far: the kind of value it yields,
// the Modifiers and Quality of the last row read and the quality of every value put in.
struct NotedFactors {
    int current_value_id = 0;
    QString factor_row_modifiers;
    double factor_row_quality = kNoValue;
    ListModel DQList;
    // The Refs of every row read, joined by ", ", when the caller asks for them.
    bool collect_references = false;
    QString references_text;
    // Words for the first factor put in that could not be read (FactorLookup::unreadable).
    std::optional<QString> unreadable;
    // The first lookup of each factor table that found no row, Emissions, Sequestration and
    // Other impacts in that order. Without its Emissions row a calculation has no value, for
    // want of the row rather than of data; without a Sequestration or Other impacts row the
    // factor is 0.
    std::array<std::optional<FactorRowNotFound>, 3> rows_not_found;

    // Takes what one lookup read.
    void note(const FactorLookup& found);
};

// Words for a factor field a calculation takes that is empty (`empty`) or holds something that
// reads as no number, naming the field and its row; they complete "component, calculation N: ".
// The calculation is left out: a figure made with 0 in the factor's place would only look right.
QString unreadable_factor_words(const QString& table, const QString& field,
                                const QString& modifiers, bool empty);

// The factor names a trial puts into an equation, in the order it puts them in.
const QStringList& trial_factor_order();

// Which of those names an equation holds, one bit per name in that order. Quantities put into
// an equation are numbers, which can neither form nor hide a name, so the answer holds for the
// equation at every trial.
unsigned trial_factor_names_in(const QString& equation);

// Replaces every occurrence of a factor name in the caller's equation by its value under the
// trial keys, noting the value's kind, its row and each quality in `noted`. Returns the new
// text, or "-99" as soon as a value has no data. "Amount" is deleted from the text.
QString determine_data(AssessmentRun& run, QString& equation, const QString& name,
                       long long component_id, long long mod_class, long long impact_category,
                       const TrialKeys& keys, NotedFactors& noted);

// Where determine_data reads its factors: the core data, the warming potentials and the decimal
// separator the values are written with.
struct FactorSource {
    RunCoreData& core;
    Gwp gwp;
    QChar decimal_separator;
};

// A factor name resolved to the table and field it reads and the kind of value it gives, once,
// so that the lookups of a search compare no names.
struct FactorName;
// The resolved form of one of the trial factor names; nothing for any other text.
const FactorName* factor_name(const QString& name);

// One occurrence of a factor name as determine_data takes it: the value under the trial keys
// (the no-data marker -99999 when it has none, or when its field is empty or reads as no number,
// which is noted in `noted.unreadable`), its kind, row and quality noted; nothing for "Amount",
// which is deleted from the text and only notes the quality of the last row read.
std::optional<double> take_factor_occurrence(const FactorSource& source, const FactorName& name,
                                             long long component_id, long long mod_class,
                                             std::optional<long long> impact_category,
                                             const TrialKeys& keys, NotedFactors& noted);

// determine_data over a factor source, for callers that hold no assessment run.
QString determine_data(const FactorSource& source, QString& equation, const QString& name,
                       long long component_id, long long mod_class,
                       std::optional<long long> impact_category, const TrialKeys& keys,
                       NotedFactors& noted);

}  // namespace kestran
