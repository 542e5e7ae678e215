#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>

#include "dialog_service.h"
#include "file_bytes.h"
#include "file_size_limit.h"
#include "print_to_file_answers.h"

namespace kestran::test {

// One print path of a window, `print` choosing its menu item, printed to a PDF file through the
// print windows as a user answers them (`PrintToFileAnswers`): first onto room enough, where it
// writes a whole PDF; then onto a disk that fills at half that PDF's size, once as a new file and
// once over the PDF just written. Each print onto the full disk is told in one message naming
// the file and the system's reason; the earlier PDF keeps its bytes, and no new or cut file is
// left in the folder. `windows` are the print windows the path opens, in order.
inline void expect_print_onto_full_disk_told(const std::function<void()>& print,
                                             ScriptedDialogService& dialogs,
                                             const QStringList& windows) {
    QTemporaryDir dir;
    const QString earlier = dir.filePath(QStringLiteral("earlier.pdf"));
    {
        PrintToFileAnswers answers(earlier);
        const size_t asked = dialogs.asked().size();
        // Answered should it be asked, so that the test fails rather than stops.
        dialogs.answer_msgbox(msgbox::OK);
        print();
        EXPECT_EQ(answers.seen, windows);
        ASSERT_EQ(dialogs.asked().size(), asked) << dialogs.asked().back().prompt.toStdString();
    }
    const QByteArray whole = read_all(earlier);
    ASSERT_TRUE(whole.startsWith("%PDF-")) << "the path printed no PDF file";
    ASSERT_TRUE(whole.trimmed().endsWith("%%EOF"));

    const QString too_large = QString::fromLocal8Bit(std::strerror(EFBIG));
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "over an earlier PDF" : "a new file");
        const QString path = existing ? earlier : dir.filePath(QStringLiteral("new.pdf"));
        PrintToFileAnswers answers(path);
        const size_t asked = dialogs.asked().size();
        dialogs.answer_msgbox(msgbox::OK);
        {
            const FileSizeLimit full(static_cast<rlim_t>(whole.size() / 2));
            print();
        }
        // The print dialog asks before it writes over a file.
        QStringList expected = windows;
        if (existing)
            expected.insert(
                expected.indexOf(QStringLiteral("print dialog")) + 1,
                QStringLiteral("%1 already exists.\nDo you want to overwrite it?").arg(path));
        EXPECT_EQ(answers.seen, expected);
        ASSERT_EQ(dialogs.asked().size(), asked + 1);
        const ScriptedDialogService::Asked& said = dialogs.asked().back();
        EXPECT_EQ(said.kind, QStringLiteral("MsgBox"));
        EXPECT_TRUE(said.prompt.contains(path)) << said.prompt.toStdString();
        EXPECT_TRUE(said.prompt.contains(too_large)) << said.prompt.toStdString();
        EXPECT_EQ(read_all(earlier), whole);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("earlier.pdf")});
    }
}

}  // namespace kestran::test
