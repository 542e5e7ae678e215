/*
 * Provides helpers shared by the report tests. They build grids from rows of strings, fix the
 * colours and the page footer so that written pages come out the same each run, read pages back
 * with their line ends checked, and compare pages with golden files in the source tree. PageFolder
 * pairs a temporary folder with a stamped PageWriter, and body_of writes through that writer and
 * reads the result back with page_text.
 */
#include "report_test_pages.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core_test_db.h"
#include "settings_keys.h"

namespace kestran::test {

// The row count comes from rows and the column count from cols; each row fills only as many cells
// as it holds, starting at column 0.
Grid grid_of(int cols, const std::vector<QStringList>& rows) {
    Grid grid(static_cast<int>(rows.size()), cols);
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) grid.setTextMatrix(r, c, rows[r][c]);
    return grid;
}

void use_default_colours(ProgramState& state) {
    state.good_color_value = settings::kGoodColor.default_value;
    state.zero_color_value = settings::kZeroColor.default_value;
    state.bad_color_value = settings::kBadColor.default_value;
}

PageStamp fixed_stamp() {
    return {QStringLiteral("KESTRAN: Beta Version 1.1.5"), [] { return QDate(2026, 3, 4); },
            QLocale(QLocale::English, QLocale::UnitedKingdom)};
}

// After CRLF is turned into "\n", any '\r' still in the text fails the calling test, but the text
// is still returned.
QString page_text(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QString text = QString::fromUtf8(file.readAll());
    const qsizetype lf = text.count(QLatin1Char('\n'));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    EXPECT_EQ(text.count(QLatin1Char('\n')), lf)
        << "a line of " << path.toStdString() << " does not end with CRLF";
    EXPECT_FALSE(text.contains(QLatin1Char('\r'))) << path.toStdString();
    return text;
}

QString PageFolder::read(const QString& name) const { return page_text(path(name)); }

// Every call reuses the name body.htm, so each page overwrites the one before. Closing the writer
// before the read makes sure the whole page is on disk.
QString PageFolder::body_of(const std::function<void(PageWriter&)>& body) {
    const QString name = QStringLiteral("body.htm");
    EXPECT_TRUE(writer.open(path(name)));
    body(writer);
    EXPECT_TRUE(writer.close());
    return read(name);
}

QString golden(const QString& name, const QString& folder) {
    QFile file(source_path(folder + name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromUtf8(file.readAll());
}

// On a mismatch the actual text goes to the system temporary folder rather than the test's
// PageFolder, so it outlives the test. If that file cannot be opened, nothing is written, but the
// failure is still reported.
void expect_golden(const QString& actual, const QString& name, const QString& folder) {
    const QString expected = golden(name, folder);
    if (actual == expected) return;
    const QString path = QDir::temp().filePath(name + QStringLiteral(".actual"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(actual.toUtf8());
    ADD_FAILURE() << name.toStdString()
                  << " differs from its golden page; as written: " << path.toStdString();
}

}  // namespace kestran::test
