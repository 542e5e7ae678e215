#pragma once

#include <optional>

#include "assessment_run.h"
#include "core_table_keys.h"
#include "run_core_data.h"

namespace kestran {

// Points the run at its core data for one call and puts the former pointer back however the
// call ends, so no exception leaves the run pointing at data that is gone.
class CoreDataScope {
  public:
    // kShare uses the data the run already holds, if any; kFresh always reads the core database
    // afresh, as a calculation run must. Data read afresh is refused first, as every run refuses
    // it, when the core holds two differing rows under one key, and comes with the core's lookup
    // tables as they stand then, which the run holds to its end.
    enum Mode { kShare, kFresh };

    CoreDataScope(AssessmentRun& run, Mode mode)
        : run_(run), previous_(run.core), previous_lookups_(run.lookups_held) {
        if (mode == kShare && previous_) return;
        own_.emplace(run.state.core_db_path);
        refuse_differing_core_rows(own_->database());
        run_.lookups_held = run.state.core_lookup_tables();
        run_.core = &*own_;
    }
    ~CoreDataScope() {
        run_.core = previous_;
        run_.lookups_held = std::move(previous_lookups_);
    }
    CoreDataScope(const CoreDataScope&) = delete;
    CoreDataScope& operator=(const CoreDataScope&) = delete;

  private:
    AssessmentRun& run_;
    RunCoreData* previous_;
    std::shared_ptr<const CoreLookupTables> previous_lookups_;
    std::optional<RunCoreData> own_;
};

}  // namespace kestran
