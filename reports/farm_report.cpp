#include "farm_report.h"

#include <QDir>
#include <QSet>

#include "chart_pages.h"
#include "grid_titles.h"
#include "left_out_block.h"
#include "mitigation_options_table.h"
#include "number_text.h"
#include "page_escape.h"
#include "page_frame.h"
#include "print_style.h"
#include "result_tables.h"
#include "table_format.h"

namespace kestran {
namespace {

const QString kMitigationTitle = QStringLiteral("Potential mitigation actions");

void paragraph(PageWriter& page, const QString& html) {
    page.line(QStringLiteral("<p><font face=Verdana><small>") + html +
              QStringLiteral("</small></font></p>"));
}

// Which pages tell of results worked without mitigation options.
enum class OptionsNote { None, WhenNotCalculated };

// A page of the report: the frame with the style for paper, the farm name, the title, what the
// figures leave out, that no mitigation options were calculated where the page shows them, the
// body.
bool write_report_page(PageWriter& page, const QString& folder, const char* name,
                       const ProgramState& state, const QString& title,
                       const FarmReportGrids& grids, OptionsNote options_note,
                       const std::function<void()>& body) {
    if (!page.open(QDir(folder).filePath(QLatin1String(name)))) return false;
    write_html_header(page, report_print_style());
    if (!state.current_farm_name.isEmpty())
        paragraph(page, QStringLiteral("<strong>Farm name:</strong>") +
                            html_escape(state.current_farm_name));
    paragraph(page, QStringLiteral("<strong>") + title + QStringLiteral("</strong>"));
    if (!grids.earlier_basis.isEmpty())
        paragraph(page, QStringLiteral("<strong>") + html_escape(grids.earlier_basis) +
                            QStringLiteral("</strong>"));
    write_farm_left_out(page, grids.left_out);
    if (options_note == OptionsNote::WhenNotCalculated && !grids.options_calculated)
        paragraph(page, QStringLiteral("<strong>") + html_escape(kNoOptionsCalculatedText) +
                            QStringLiteral("</strong>"));
    body();
    return write_html_footer(page);
}

QString bold_total_cell(double total, const ProgramState& state) {
    return QStringLiteral("<td valign=top><font face=Verdana><small><small><strong>") +
           format_number(round_half_even(total, 2), state.decimal_char()) +
           QStringLiteral("</strong></small></small></font></td>");
}

// Whether the saved totals were worked from the calculations the last run's were. Saved totals
// a run of this wizard worked leave out what that run named (what the file names that the core
// lacks stays the same while the wizard is open); those read from the file are judged from the
// component rows saved with them, and stand beside the run's when those hold no figure the run's
// lack (what they lack of the run's is said beside them).
bool left_out_alike(const ProgramState& state, const FarmLeftOut& left_out) {
    if (!state.saved_totals_left_out) return left_out.saved_totals_lack.has_value();
    const QStringList& saved = *state.saved_totals_left_out;
    const QStringList& now = left_out.calculations.calculations;
    return QSet<QString>(saved.begin(), saved.end()) == QSet<QString>(now.begin(), now.end());
}

// A calculation has run and its totals differ from the saved ones.
bool totals_changed(const ProgramState& state) {
    return state.current_total_emissions != -99 &&
           (state.current_total_emissions != state.saved_total_emissions ||
            state.current_total_sequestration != state.saved_total_sequestration);
}

}  // namespace

FarmReportGrids farm_report_grids(RunContext& ctx) {
    return {ctx.output.OutputGrid, ctx.comp.ParentGridDisplay, ctx.comp.CompGridDisplay,
            ctx.miti.MitPotMain,   ctx.miti.QuantMitGrid,      ctx.left_out,
            ctx.options_calculated, ctx.earlier_basis};
}

const QString kNoOptionsCalculatedText =
    QStringLiteral("No mitigation options were calculated for this run.");

const QString kPriorTotalsLackText = QStringLiteral(
    "The figures prior to mitigation were read from the saved results, which hold no figure "
    "for:");

const QString kPriorTotalsOtherBasisText = QStringLiteral(
    "The figures prior to mitigation were read from the saved results, which the farm as saved no "
    "longer calculates to: they were worked with earlier core data, or before the farm's last "
    "changes were saved.");

bool shows_prior_to_mitigation(const ProgramState& state, const FarmLeftOut& left_out) {
    return totals_changed(state) && state.saved_totals_gwp == state.current_totals_gwp &&
           left_out_alike(state, left_out);
}

QString prior_to_mitigation_withheld(const ProgramState& state, const FarmLeftOut& left_out) {
    const bool other_potentials = state.saved_totals_gwp
                                      ? *state.saved_totals_gwp != state.current_totals_gwp
                                      : left_out.saved_totals_on_other_potentials;
    if (!totals_changed(state) || !other_potentials) return {};
    return QStringLiteral(
               "The figures prior to mitigation are not shown: the saved results were worked "
               "with other warming potentials than these figures (CH4 %1, N2O %2), so the two "
               "do not compare.")
        .arg(state.current_totals_gwp.ch4)
        .arg(state.current_totals_gwp.n2o);
}

void write_prior_to_mitigation_table(PageWriter& page, const ProgramState& state,
                                     const FarmLeftOut& left_out) {
    page.line(QStringLiteral("<p></p>"));
    write_table_start(page);
    page.line(QStringLiteral("<tr>"));
    page.line(QStringLiteral(
        "<td valign=top><font face=Verdana><small><small><strong>Emissions (prior to mitigation) "
        "(tCO2e)</strong></small></small></font></td>"));
    page.line(QStringLiteral(
        "<td valign=top><font face=Verdana><small><small><strong>Sequestration (prior to "
        "mitigation) (tCO2)</strong></small></small></font></td>"));
    page.line(QStringLiteral("</tr>"));
    page.line(QStringLiteral("<tr>"));
    page.line(bold_total_cell(state.saved_total_emissions, state));
    page.line(bold_total_cell(state.saved_total_sequestration, state));
    page.line(QStringLiteral("</tr>"));
    write_table_end(page);
    if (!state.saved_totals_left_out && left_out.saved_totals_lack)
        write_items_left_out(page, kPriorTotalsLackText, *left_out.saved_totals_lack);
    if (!state.saved_totals_left_out && left_out.saved_totals_on_other_basis)
        paragraph(page, html_escape(kPriorTotalsOtherBasisText));
}

bool write_farm_report_pages(PageWriter& page, const FarmReportGrids& grids,
                             const ProgramState& state, ListModel& pairs, const QString& folder,
                             const ReportProgress& progress) {
    const auto step = [&](int value) {
        if (progress) progress(value);
    };
    if (!write_chart_pages(page, {grids.ParentGridDisplay, state.current_farm_name, grids.left_out},
                           folder))
        return false;

    const QString overview_title =
        state.no_mitigation == 1
            ? QStringLiteral("Overview: Emissions, sequestration, and other impacts")
            : QStringLiteral(
                  "Overview: Emissions, sequestration, other impacts and mitigation potential");
    if (!write_report_page(page, folder, "report1.htm", state, overview_title, grids,
                           OptionsNote::WhenNotCalculated, [&] {
                               if (grids.OutputGrid.Rows() > 1) {
                                   write_grid_table_with_refs(page, grids.OutputGrid, 0);
                                   page.line(QStringLiteral("<p></p>"));
                               }
                               write_overview_table(page, grids.ParentGridDisplay, 0, state, pairs);
                               if (shows_prior_to_mitigation(state, grids.left_out))
                                   write_prior_to_mitigation_table(page, state, grids.left_out);
                               else if (const QString withheld =
                                            prior_to_mitigation_withheld(state, grids.left_out);
                                        !withheld.isEmpty())
                                   paragraph(page, html_escape(withheld));
                           }))
        return false;
    step(1);

    if (!write_report_page(
            page, folder, "report2.htm", state,
            QStringLiteral("Detailed report: Emissions, sequestration and other impacts"), grids,
            OptionsNote::None,
            [&] { write_detailed_results_table(page, grids.CompGridDisplay, 0, state, pairs); }))
        return false;
    step(2);

    struct MitigationPage {
        const char* name;
        int sort_column;
        int sort_kind;
    };
    static constexpr MitigationPage kMitigationPages[] = {
        {"report3a.htm", MitPotMainCol::ReductionOfTotal, 1},
        {"report3b.htm", MitPotMainCol::CostRank, 2},
        {"report3c.htm", MitPotMainCol::CombinedRank, 3}};
    for (const MitigationPage& p : kMitigationPages) {
        grids.MitPotMain.setCol(p.sort_column);
        grids.MitPotMain.Sort(Grid::SortNumericAscending);
        if (!write_report_page(page, folder, p.name, state, kMitigationTitle, grids,
                               OptionsNote::WhenNotCalculated, [&] {
                                   write_mitigation_options_table(page, grids.MitPotMain, 0,
                                                                  p.sort_kind, state, pairs);
                               }))
            return false;
    }
    step(3);

    if (!write_report_page(
            page, folder, "report4.htm", state,
            QStringLiteral("Potential mitigation that can be achieved by reducing the following "
                           "quantities:"),
            grids, OptionsNote::WhenNotCalculated, [&] {
                page.line(QStringLiteral(
                    "<p><font face=Verdana><small><strong>Note: </strong>Changes in the "
                    "quantities, e.g. numbers of livestock or areas of crops, may reduce "
                    "emissions, but will also often have direct impacts on farm output and "
                    "profitability. The report shown below is a PROTOTYPE report that is being "
                    "developed to highlight potential mitigation and associated economic "
                    "implications.</small></font></p>"));
                write_quantity_mitigation_table(page, grids.QuantMitGrid, 0, state, pairs);
            }))
        return false;
    step(4);
    return true;
}

}  // namespace kestran
