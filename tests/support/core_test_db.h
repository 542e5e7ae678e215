#pragma once

#include <QString>
#include <QTemporaryDir>

#include "program_state.h"

namespace kestran::test {

// A file of the source tree, by its path from the source root, and its text.
QString source_path(const QString& relative_path);
QString source_text(const QString& relative_path);

// A core database in a temporary folder, built from data/core/schema.sql and then, unless the
// name is empty, the SQL text of tests/fixtures/<fixture>. Removed with the object.
class TempCoreDatabase {
  public:
    explicit TempCoreDatabase(const QString& fixture = QStringLiteral("core_fixture.sql"));

    const QString& path() const { return path_; }
    // A path in the same temporary folder, for other files of a test.
    QString file_path(const QString& name) const { return dir_.filePath(name); }
    // Runs the test's own fixed SQL on the database (extra or changed rows).
    void exec(const QString& sql) const;

  private:
    QTemporaryDir dir_;
    QString path_;
};

// Program state pointing at the database, with "." as decimal separator and the lookup tables
// loaded from it.
ProgramState state_on(const TempCoreDatabase& db);

}  // namespace kestran::test
