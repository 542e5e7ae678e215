#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace kestran {

// How every run tells of the calculations it left out of its totals or counted as 0: its
// "Missing data" message, the policy window's results pages and their print, and the headless
// tool's output all say it in these words, made here.
struct LeftOutNotice {
    // How many calculations, or that no calculation gave a figure; empty when none was left out.
    QString summary;
    // The words before the list.
    QString heading;
    // One line a problem, "component, calculation N: reason", as the run named it.
    QStringList calculations;

    bool empty() const { return calculations.isEmpty(); }
    // The whole notice as a message: the summary, the heading, one line a problem.
    QString text() const;
};

// What a farm's results leave out, said above the figures of its report: the calculations its
// last run left out or counted as 0, and what its file names that the core database lacks (one
// sentence each, as `item_codes_not_in_core` and `data_items_not_in_core` name them).
struct FarmLeftOut {
    LeftOutNotice calculations;
    QStringList items_not_in_core;
    // Of saved totals read from the file, which the report may set beside these results as the
    // figures prior to mitigation: what they lack of them, judged from the component rows saved
    // with them, one line a component ("name" or "name (CH4)"); empty when they lack nothing.
    // Nothing when they cannot stand beside them: the saved rows hold a figure these lack, or no
    // rows were saved to tell.
    std::optional<QStringList> saved_totals_lack;
    // Of those saved totals: the farm the file holds, calculated at its opening, gave other
    // figures than the rows saved with them (earlier core data, or changes saved without
    // calculating), which is said beside them.
    bool saved_totals_on_other_basis = false;
    // Of those saved totals: the component rows saved with them add up to them only with other
    // warming potentials than the run's, so they cannot stand beside its totals, which is said
    // where they would stand.
    bool saved_totals_on_other_potentials = false;

    bool empty() const { return calculations.empty() && items_not_in_core.isEmpty(); }
};

// The notice of a run that named `problems` ("component, calculation N: reason", each once; a
// calculation may be named for two reasons and is counted once). `no_figures`: no calculation
// gave a figure, so every total is 0 for want of results.
LeftOutNotice left_out_notice(const QStringList& problems, bool no_figures = false);

}  // namespace kestran
