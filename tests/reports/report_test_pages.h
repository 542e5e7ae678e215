#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "grid.h"
#include "page_writer.h"
#include "program_state.h"

namespace kestran::test {

// A grid of `cols` columns holding `rows` from row 0 (shorter rows leave their last cells empty).
Grid grid_of(int cols, const std::vector<QStringList>& rows);

// The footer of every page a test writes: a fixed version and 4 March 2026 in a day-first
// locale, "04/03/2026".
PageStamp fixed_stamp();

// The settings' default good, neutral and bad colours, which the mitigation tables paint with.
void use_default_colours(ProgramState& state);

// A folder for the pages of one test, with a writer stamped as above.
struct PageFolder {
    QTemporaryDir dir;
    PageWriter writer{fixed_stamp()};

    QString path(const QString& name) const { return dir.filePath(name); }
    // The text of a page written into the folder, its CRLF line ends as "\n".
    QString read(const QString& name) const;
    // Writes `body` alone into a page and gives its text back.
    QString body_of(const std::function<void(PageWriter&)>& body);
};

// The text of a page file with its CRLF line ends as "\n"; a line end that is not CRLF fails the
// calling test.
QString page_text(const QString& path);

// The expected page <folder><name>, by default of tests/reports/golden/.
QString golden(const QString& name,
               const QString& folder = QStringLiteral("tests/reports/golden/"));

// Compares a written page with its golden file; on a difference the page as written is left in
// the temporary folder under "<name>.actual" and named in the failure.
void expect_golden(const QString& actual, const QString& name,
                   const QString& folder = QStringLiteral("tests/reports/golden/"));

}  // namespace kestran::test
