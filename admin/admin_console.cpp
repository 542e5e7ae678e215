#include "admin_console.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include "class_comp_tab.h"
#include "comp_mod_tables.h"
#include "database_file_access.h"
#include "emissions_processed.h"
#include "one_field_lookups.h"
#include "pre_processing.h"
#include "run_timer.h"

namespace kestran {
namespace {

// The component whose name each combination of the time trials looks up.
constexpr long long kTrialComponent = 45;

// The lookup test's sample values, in the order they are inserted.
constexpr std::array<const char*, 14> kSampleValues = {"12", "13", "1",  "2",  "5",   "78",  "9",
                                                       "11", "21", "33", "34", "101", "345", "8"};

bool same_file(const QString& a, const QString& b) {
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

}  // namespace

Admin::Admin(ProgramState& state, AdminServices services)
    : state_(state), services_(std::move(services)) {
    Timer1.setSingleShot(true);
    Timer1.setInterval(services_.sequence_delay_ms);
    QObject::connect(&Timer1, &QTimer::timeout, [this] { Timer1_timer(); });
}

bool Admin::can_open(AdminForm form) const { return services_.forms && services_.forms->has(form); }

void Admin::open_form(AdminForm form) {
    if (!can_open(form)) return;
    if (form == AdminForm::Calcs1) {
        const BusyPointer pointer(services_.busy);
        services_.forms->open(form);
        return;
    }
    services_.forms->open(form);
}

QString Admin::backup_path(const QDateTime& when) const {
    const QDate d = when.date();
    const QTime t = when.time();
    return QDir(services_.program_folder)
        .filePath(QStringLiteral("dbases/backups/kestran1_%1-%2-%3 (%4-%5).mdb")
                      .arg(d.day())
                      .arg(d.month())
                      .arg(d.year())
                      .arg(t.hour())
                      .arg(t.minute()));
}

QString Admin::working_copy_path() const {
    return QDir(services_.program_folder).filePath(QStringLiteral("new database/kestran1.mdb"));
}

void Admin::Command21_click() {
    const QString target = backup_path(services_.clock());
    try {
        const BusyPointer pointer(services_.busy);
        replace_with_database_copy(state_.core_db_path, target);
    } catch (const DatabaseError& e) {
        services_.dialogs->MsgBox(
            QStringLiteral("An error occured while trying to back up the database.\n") +
                QString::fromUtf8(e.what()),
            msgbox::OKOnly + msgbox::Critical, QStringLiteral("Backup Unsuccessful"));
        return;
    }
    services_.dialogs->MsgBox(target + QStringLiteral(" database backed up."),
                              msgbox::OKOnly + msgbox::Information,
                              QStringLiteral("Backup successful"));
}

void Admin::Command24_click() {
    // One sequence at a time: a click while one waits for its tick or runs starts nothing.
    if (sequence_pending_ || sequence_running_) return;
    const QString target = working_copy_path();
    // The wait pointer lasts until the sequence ends; whatever stops the click before the timer
    // starts gives it back.
    auto pointer = std::make_unique<BusyPointer>(services_.busy);
    // Once the program works on the copy it is the one the sequence runs on, edits and all;
    // copying it onto itself would destroy it.
    if (!same_file(state_.core_db_path, target)) {
        try {
            replace_with_database_copy(state_.core_db_path, target);
        } catch (const DatabaseError& e) {
            pointer.reset();
            services_.dialogs->MsgBox(
                QStringLiteral("The working copy \"%1\" could not be made, so pre-processing has "
                               "not started.\n%2")
                    .arg(target, QString::fromUtf8(e.what())),
                msgbox::OKOnly + msgbox::Critical, QStringLiteral("Pre-processing All"));
            return;
        }
        state_.core_db_path = target;
    }
    sequence_pointer_ = std::move(pointer);
    sequence_pending_ = true;
    Timer1.start();
}

void Admin::Timer1_timer() {
    if (!sequence_pending_ || sequence_running_) return;
    sequence_pending_ = false;
    sequence_running_ = true;
    Timer1.stop();
    // However the steps end, a failure that escapes them included, the console is free for the
    // next sequence and the pointer is normal again.
    const auto sequence_over = qScopeGuard([this] {
        sequence_running_ = false;
        sequence_pointer_.reset();
    });
    const auto tick = [this](bool& check) {
        check = true;
        if (services_.busy) services_.busy->repaint();
    };
    if (Command9_click()) {
        tick(Check1);
        if (Command11_click()) {
            tick(Check2);
            if (Command23_click()) tick(Check3);
        }
    }
}

bool Admin::run_step(int step, const std::function<void(Database&)>& rebuild) {
    try {
        Database db = Database::open(state_.core_db_path);
        rebuild(db);
        return true;
    } catch (const DatabaseError& e) {
        // Each step rebuilds its tables in one transaction, which the failure rolled back.
        services_.dialogs->MsgBox(QStringLiteral("Pre-processing %1 failed; its tables are as "
                                                 "they were before it.\n%2")
                                      .arg(step)
                                      .arg(QString::fromUtf8(e.what())),
                                  msgbox::OKOnly + msgbox::Critical,
                                  QStringLiteral("Pre-processing %1").arg(step));
        return false;
    }
}

bool Admin::Command9_click() {
    return run_step(1, [this](Database& db) { rebuild_comp_mod_tables(db, services_.busy); });
}

bool Admin::Command11_click() {
    return run_step(2, [this](Database& db) {
        rebuild_emissions_processed(db, state_.ch4_gwp, state_.n2o_gwp, services_.busy);
    });
}

bool Admin::Command23_click() {
    return run_step(
        3, [this](Database& db) { pre_processing_3(db, *services_.dialogs, services_.busy); });
}

void Admin::Command22_click() {
    const RunTimer timer;
    trial_lookups_ = 0;
    {
        const BusyPointer pointer(services_.busy);
        const auto tables = state_.core_lookup_tables();
        int lists = 0;
        while (lists < static_cast<int>(ModCls.size()) && ModCls[lists].ListCount() > 0) ++lists;
        // One entry from each of the leading lists, the first list outermost.
        const std::function<void(int)> walk = [&](int level) {
            for (int i = 0; i < ModCls[level].ListCount(); ++i) {
                ModCls[level].setListIndex(i);
                if (level + 1 < lists) {
                    walk(level + 1);
                } else {
                    get_component_name(*tables, kTrialComponent);
                    ++trial_lookups_;
                }
            }
        };
        if (lists > 0) walk(0);
    }
    state_.processing_time_text = timer.finish().text;
    services_.dialogs->MsgBox(state_.processing_time_text, msgbox::OKOnly,
                              QStringLiteral("KESTRAN"));
}

void Admin::Command12_click() {
    MSFlexGrid1.Clear();
    MSFlexGrid1.setCols(1);
    MSFlexGrid1.setCol(0);
    MSFlexGrid1.setRows(static_cast<int>(kSampleValues.size()) + 1);
    for (std::size_t i = 0; i < kSampleValues.size(); ++i)
        MSFlexGrid1.setTextMatrix(static_cast<int>(i) + 1, 0, QString::fromUtf8(kSampleValues[i]));
    MSFlexGrid2.Clear();
    MSFlexGrid2.setCols(1);
    MSFlexGrid2.setCol(0);
    MSFlexGrid2.setRows(1);
    for (int r = 1; r < MSFlexGrid1.Rows(); ++r) {
        const QString value = MSFlexGrid1.TextMatrix(r, 0);
        const double number = MSFlexGrid1.Number(r, 0);
        int at = 1;
        while (at < MSFlexGrid2.Rows() && MSFlexGrid2.Number(at, 0) <= number) ++at;
        MSFlexGrid2.setRows(MSFlexGrid2.Rows() + 1);
        for (int below = MSFlexGrid2.Rows() - 1; below > at; --below)
            MSFlexGrid2.setTextMatrix(below, 0, MSFlexGrid2.TextMatrix(below - 1, 0));
        MSFlexGrid2.setTextMatrix(at, 0, value);
    }
}

}  // namespace kestran
