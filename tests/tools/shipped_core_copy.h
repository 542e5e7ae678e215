#pragma once

#include <QFile>
#include <QTemporaryDir>

#include "build_paths.h"
#include "lookup_tables.h"
#include "program_state.h"

namespace kestran::tools {

// Program state on a copy of the shipped core database in `folder`, so that what is changed
// while looking at an editor leaves the shipped database alone.
inline ProgramState state_on_shipped_copy(const QTemporaryDir& folder) {
    ProgramState state;
    state.core_db_path = folder.filePath(QStringLiteral("kestran1.mdb"));
    QFile::copy(kestran::build_paths::program_dir() + QStringLiteral("/dbases/kestran1.mdb"),
                state.core_db_path);
    state.decimal_separator = QStringLiteral(".");
    return state;
}

}  // namespace kestran::tools
