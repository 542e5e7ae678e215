#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "dialog_service.h"
#include "file_replacement.h"
#include "program_state.h"
#include "saved_result_grids.h"
#include "wizard_models.h"

namespace kestran {

// The wizard's assessment file: saving its selections, quantities, farm name, step-5 choices
// and results into `current_assessment_path` (the tables `xsave_scenario` selects), and reading
// the saved selections back. Every save lands whole or not at all: on failure one message says
// so and the file, the wizard's models and its flags stay as they were. A save onto a file that
// another instance changed since this one read or wrote it asks first (`FileStamps`).
class AssessmentFile {
  public:
    // `results_core_data`: the core data the result grids were worked from, recorded beside
    // them (`RunContext::core_data`).
    AssessmentFile(ProgramState& state, DialogService& dialogs, WizardModels models,
                   WizardFlags& flags, StoredGridsToFill result_grids,
                   const QString& results_core_data, WritableCheck writable = path_is_writable);

    // File menu. True when a file was written (or, for Open, read); the caller then makes the
    // main window's Edit and Run commands available.
    bool mnuFileSave();
    bool mnuFileSaveAs();
    bool mnuFileOpen();

    // Writes the wizard's state into the existing file at `current_assessment_path`.
    bool save_all();

    // Ticks (and expands) every node of `tree` whose item code the file lists, matched exactly;
    // no check rule runs. Nothing happens when the file lists no item.
    void open_data(TreeModel& tree, int kind);
    // Fill `List3` with the file's component codes ("S", "C") and `List2` with its modifier and
    // class codes ("N", "M"), in stored order.
    void open_components();
    void open_mods();
    // The kg N the last reading of the saved selection moved from mineral fertiliser N to urea
    // N, the file being of the form saved before urea N had its own quantity; nothing otherwise.
    std::optional<double> urea_moved() const { return urea_moved_; }
    // What the last reading of the saved selection and quantities found that the core
    // database lacks (`ticked_codes`, `data_items_not_in_core`); the wizard leaves it out.
    const QStringList& not_in_core() const { return not_in_core_; }

  private:
    // The quantities as they will be stored, or nothing (after a message naming the row) when a
    // "Data" cell is not a number.
    std::optional<std::vector<std::pair<QString, double>>> stored_quantities();
    void write_selections(Database& db, int scenario,
                          const std::vector<std::pair<QString, double>>& quantities);
    // The results of a run since the wizard opened, when there was one.
    void write_run_results(Database& db, int scenario);
    // The results a Save As copy carries when no run happened since the wizard opened.
    void write_kept_results(Database& db, const QString& previous_path, int previous_scenario,
                            bool onto_open_file);
    // Wizard and assessment list once a file is written.
    void after_save();
    // A save into `target` made by `write` once settled with the user about a file another
    // instance or program changed (`FileStamps::checked_save`): nothing when it was written;
    // otherwise what the command comes to (Save As, nothing written, or a failure told).
    std::optional<bool> save_into(const QString& target,
                                  const std::function<void(const FileStamp& replaced)>& write);
    bool save_failed(const std::exception& error);
    QString ask_for_file(bool saving);
    std::vector<QString> item_codes();
    void remember_codes(ListModel& list, QChar first, QChar second);
    bool ran_since_opening() const;

    ProgramState& state_;
    DialogService& dialogs_;
    WizardModels models_;
    WizardFlags& flags_;
    StoredGridsToFill result_grids_;
    const QString& results_core_data_;
    WritableCheck writable_;
    std::optional<double> urea_moved_;
    QStringList not_in_core_;
};

}  // namespace kestran
