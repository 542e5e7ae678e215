#include "split_report.h"

#include <QDir>

#include "database.h"
#include "dialog_service.h"
#include "file_management.h"
#include "page_escape.h"
#include "page_frame.h"
#include "plain_grid_table.h"
#include "program_state.h"
#include "settings_keys.h"
#include "variation_limits.h"

namespace kestran {
namespace {

const std::array<QString, 2> kPageFiles{QStringLiteral("scene1_summary.htm"),
                                        QStringLiteral("scene2_summary.htm")};
const std::array<QString, 2> kIntroTitles{QStringLiteral("Baseline Scenario"),
                                          QStringLiteral("Future Scenario")};

QString small_paragraph(const QString& html) {
    return QStringLiteral("<p><font face=Verdana><small>") + html +
           QStringLiteral("</small></font></p>");
}

// Opening a file for a step or a page only reads it, so it need not be writable.
bool any_path_writable(const QString&) { return true; }

// Clears the running flag and gives the buttons back however a step ends.
class StepScope {
  public:
    StepScope(bool& running, SplitReportView& view) : running_(running), view_(view) {
        running_ = true;
        view_.set_buttons_enabled(false);
    }
    ~StepScope() {
        running_ = false;
        view_.set_buttons_enabled(true);
    }
    StepScope(const StepScope&) = delete;
    StepScope& operator=(const StepScope&) = delete;

  private:
    bool& running_;
    SplitReportView& view_;
};

}  // namespace

SplitReportLink split_report_link(const QString& url) {
    if (url.startsWith(QLatin1String("http"))) return SplitReportLink::WebAddress;
    const QString ending = url.right(3);
    if (ending.compare(QLatin1String("xx1"), Qt::CaseInsensitive) == 0)
        return SplitReportLink::Open;
    if (ending.compare(QLatin1String("xx2"), Qt::CaseInsensitive) == 0)
        return SplitReportLink::Create;
    return SplitReportLink::Navigate;
}

SplitReport::SplitReport(SplitReportServices services) : services_(std::move(services)) {}

QString SplitReport::page_path(int scenario) const {
    return QDir(services_.program_folder).filePath(kPageFiles[index(scenario)]);
}

void SplitReport::write_page(int scenario, const std::function<void(PageWriter&)>& body,
                             bool footer) {
    PageWriter& page = services_.writer;
    const QString path = page_path(scenario);
    bool written = page.open(path);
    if (written) {
        write_html_header(page);
        body(page);
        if (footer) {
            written = write_html_footer(page);
        } else {
            page.line(QStringLiteral("</body>"));
            page.line(QStringLiteral("</html>"));
            written = page.close();
        }
    }
    if (!written) {
        services_.dialogs.MsgBox(page.error(), msgbox::OKOnly + msgbox::Exclamation,
                                 kCannotProceedTitle);
        return;
    }
    services_.view.show_page(scenario, path);
}

void SplitReport::write_result_page(const std::vector<const Grid*>& grids) {
    write_page(
        2,
        [&grids](PageWriter& page) {
            for (const Grid* grid : grids) write_plain_grid_table(page, *grid, 1);
        },
        true);
}

void SplitReport::intro_html() {
    for (int scenario : {1, 2})
        write_page(
            scenario,
            [scenario](PageWriter& page) {
                page.line(small_paragraph(QStringLiteral("<strong>") +
                                          kIntroTitles[index(scenario)] +
                                          QStringLiteral("</strong>")));
                page.line(small_paragraph(QStringLiteral("<a href=function.xx1>Open</a>")));
                page.line(small_paragraph(QStringLiteral("<a href=function.xx2>Create</a>")));
            },
            false);
}

void SplitReport::open_scenario(int scenario) {
    const QString path = services_.dialogs.open_file(
        QStringLiteral("Open Farm Assessment"),
        services_.state.documents_folder + QStringLiteral("/My KESTRAN Files/"),
        QStringLiteral("KESTRAN Farm Assessment (*.kmd)"));
    if (path.isEmpty()) return;
    open_scenario_file(scenario, path);
}

bool SplitReport::open_scenario_file(int scenario, const QString& path) {
    if (const auto why = farm_assessment_file_refusal(path, any_path_writable)) {
        services_.dialogs.MsgBox(*why, msgbox::OKOnly + msgbox::Critical, kCannotOpenFileTitle);
        return false;
    }
    ProgramState& state = services_.state;
    const QString earlier = state.current_assessment_path;
    state.current_assessment_path = path;
    ScenarioTablesWriter tables;
    try {
        tables = services_.read_scenario(state);
    } catch (const DatabaseError& error) {
        state.current_assessment_path = earlier;
        services_.dialogs.MsgBox(QString::fromUtf8(error.what()), msgbox::OKOnly + msgbox::Critical,
                                 kCannotOpenFileTitle);
        return false;
    }
    panels_[index(scenario)] = path;
    write_page(
        scenario,
        [&](PageWriter& page) {
            page.line(QStringLiteral("<p><font face=Verdana><small><strong>Assessment: </strong>") +
                      html_escape(file_name_from_path(path, 1)) +
                      QStringLiteral("</small></font></p>"));
            tables(page);
        },
        true);
    return true;
}

void SplitReport::create_scenario() {
    services_.dialogs.MsgBox(QStringLiteral("create"), msgbox::OKOnly, settings::kMainApp);
}

void SplitReport::edit_scenario(int scenario) {
    const std::optional<QString> path = checked_file(scenario);
    if (!path) return;
    services_.state.current_assessment_path = *path;
    services_.state.wizard_mode = 1;
    if (services_.run_wizard) services_.run_wizard();
}

bool SplitReport::before_navigate(int scenario, const QString& url) {
    switch (split_report_link(url)) {
        case SplitReportLink::Open:
            open_scenario(scenario);
            return false;
        case SplitReportLink::Create:
            create_scenario();
            return false;
        case SplitReportLink::WebAddress:
        case SplitReportLink::Navigate:
            break;
    }
    return true;
}

std::optional<QString> SplitReport::checked_file(int scenario) {
    const QString& path = panel(scenario);
    if (path.isEmpty()) {
        services_.dialogs.MsgBox(
            QStringLiteral("Please open a farm assessment for scenario %1 first.").arg(scenario),
            msgbox::OKOnly + msgbox::Exclamation, kCannotProceedTitle);
        return std::nullopt;
    }
    if (const auto why = farm_assessment_file_refusal(path, any_path_writable)) {
        services_.dialogs.MsgBox(*why, msgbox::OKOnly + msgbox::Critical, kCannotOpenFileTitle);
        return std::nullopt;
    }
    return path;
}

void SplitReport::run_step(const std::function<void()>& step) {
    if (running_) return;
    StepScope scope(running_, services_.view);
    try {
        step();
    } catch (const DatabaseError& error) {
        services_.dialogs.MsgBox(QString::fromUtf8(error.what()), msgbox::OKOnly + msgbox::Critical,
                                 kCannotOpenFileTitle);
    }
}

}  // namespace kestran
