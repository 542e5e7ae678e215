#pragma once

#include <QString>

#include "settings_store.h"
#include "update_verifier.h"

namespace kestran::file_copier {

inline const QString kSourceFolderName = QStringLiteral("My KESTRAN Files");
inline const QString kCoreDatabaseName = QStringLiteral("kestran1.mdb");
inline const QString kMainProgramName = QStringLiteral("KESTRAN_DB1");

// The user's documents folder (empty when the platform knows none).
QString documents_folder();

struct CopierRun {
    int copied = 0;   // steps that installed their file
    QString failure;  // the step that stopped the run; empty when none did
};

// Copies the core database and the main program left in `documents` + "/My KESTRAN Files/"
// into `program_folder`, in that order, and records each copy under the downloader's name,
// section "Installed". The database is installed only when it is an intact core database that the
// runs take (the check every run makes of the core, `refuse_differing_core_rows`: the tables and
// fields they read, then their values), the program only when the signed manifest beside it
// lists it. The database is copied as the engine
// reads it (a change another program cut short undone, the commits of a write-ahead log beside
// it included), in the program's own journal mode; a change cut short that the engine cannot
// undo (a source it may not write) stops the step, named. Each file is copied beside its target
// and renamed over it, nothing left beside it; a step that fails stops the run, records nothing,
// leaves its target as it was and says why. A copy whose key the settings file does not take
// stops the run too, naming the file installed and why the key was not stored.
CopierRun copier_main(const QString& program_folder, const QString& documents,
                      const update::UpdateVerifier& verifier, SettingsStore& settings);

}  // namespace kestran::file_copier
