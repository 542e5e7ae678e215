#include "csv_export.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "file_management.h"
#include "qt_print.h"
#include "report_test_pages.h"

namespace kestran {
namespace {

// Reads CSV text as RFC 4180 writes it: quoted fields, doubled quotes, CRLF records.
std::vector<QStringList> parse_csv(const QString& text) {
    std::vector<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field += c, ++i;
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            record << field, field.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            record << field, field.clear();
            records.push_back(record), record.clear();
            ++i;
        } else {
            field += c;
        }
    }
    return records;
}

const Grid kGrid = test::grid_of(3, {{"Name", "Value", "Note"},
                                     {"Say \"hi\", then go", "1,5", ""},
                                     {" padded ", "line\nbreak", "\"\""}});

TEST(CsvExport, QuotesAreDoubledAndRecordsEndWithCrLf) {
    EXPECT_EQ(grid_to_csv(test::grid_of(2, {{"a", "b\"c"}})), "\"a\",\"b\"\"c\"\r\n");
    const QString csv = grid_to_csv(kGrid);
    EXPECT_TRUE(csv.startsWith("\"Name\",\"Value\",\"Note\"\r\n"));
    EXPECT_TRUE(csv.endsWith("\r\n"));
}

TEST(CsvExport, ACsvReaderGetsTheGridBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath("export.csv");
    ASSERT_TRUE(write_csv_file(path, kGrid));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::vector<QStringList> records = parse_csv(QString::fromUtf8(file.readAll()));
    ASSERT_EQ(records.size(), 3u);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            EXPECT_EQ(records[row].value(col), kGrid.TextMatrix(row, col)) << row << "," << col;
}

TEST(CsvExport, AFileThatCannotBeWrittenIsReported) {
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(write_csv_file(dir.filePath("missing/export.csv"), kGrid, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(CsvExport, TheDialogStartsInTheLastFolderAndRemembersTheNewOne) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("exports"));
    ProgramState state;
    state.desktop_folder = dir.filePath("desktop");
    SettingsStore store;
    ScriptedDialogService dialogs;
    dialogs.answer_file(dir.filePath("exports/overview.csv"));
    ASSERT_TRUE(export1(kGrid, state, store, dialogs));
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].kind, "save_file");
    EXPECT_EQ(dialogs.asked()[0].title, "CSV Export");
    EXPECT_EQ(dialogs.asked()[0].prompt, state.desktop_folder);
    EXPECT_EQ(state.last_path, dir.filePath("exports"));
    QFile file(dir.filePath("exports/overview.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), grid_to_csv(kGrid));

    // Cancel writes nothing and keeps the folder; the next dialog starts in it.
    dialogs.answer_file(QString());
    EXPECT_FALSE(export1(kGrid, state, store, dialogs));
    EXPECT_EQ(dialogs.asked()[1].prompt, dir.filePath("exports"));
    EXPECT_EQ(state.last_path, dir.filePath("exports"));
}

TEST(CsvExport, AFileThatCannotBeWrittenIsNamedToTheUser) {
    QTemporaryDir dir;
    ProgramState state;
    SettingsStore store;
    ScriptedDialogService dialogs;
    const QString path = dir.filePath("missing/overview.csv");
    dialogs.answer_file(path);
    dialogs.answer_msgbox(msgbox::OK);
    EXPECT_FALSE(export1(kGrid, state, store, dialogs));
    ASSERT_EQ(dialogs.asked().size(), 2u);
    EXPECT_EQ(dialogs.asked()[1].title, "CSV Export");
    EXPECT_TRUE(dialogs.asked()[1].prompt.contains(path));
}

}  // namespace
}  // namespace kestran
