/*
 * Tests the scripted dialog service: answers queued ahead are handed out in call order across
 * message boxes, input boxes and save dialogs, each call is recorded with its prompt, style, kind
 * and file name, and a call with nothing queued throws std::logic_error instead of blocking.
 */
#include "dialog_service.h"

#include <gtest/gtest.h>

#include "qt_print.h"

namespace kestran {
namespace {

TEST(ScriptedDialogService, AnswersInOrderAndRecordsEveryQuestion) {
    ScriptedDialogService dialogs;
    dialogs.answer_msgbox(msgbox::Yes);
    dialogs.answer_msgbox(msgbox::Cancel);
    // A queued std::nullopt is the input box's answer, so InputBox below returns an empty optional
    // and tests false.
    dialogs.answer_input(std::nullopt);
    dialogs.answer_file(QStringLiteral("/tmp/farm.kmd"));

    EXPECT_EQ(dialogs.MsgBox(QStringLiteral("Save?"), msgbox::YesNoCancel + msgbox::Question,
                             QStringLiteral("KESTRAN")),
              msgbox::Yes);
    EXPECT_EQ(dialogs.MsgBox(QStringLiteral("Again?"), msgbox::YesNoCancel, QString()),
              msgbox::Cancel);
    EXPECT_FALSE(dialogs.InputBox(QStringLiteral("Name"), QStringLiteral("New"), QString()));
    EXPECT_EQ(dialogs.save_file(QStringLiteral("Save As"), QStringLiteral("/home"), QString(),
                                QStringLiteral("farm")),
              "/tmp/farm.kmd");

    // Four calls of three kinds go into one list in order, so index 3 is the save dialog.
    ASSERT_EQ(dialogs.asked().size(), 4u);
    EXPECT_EQ(dialogs.asked()[0].prompt, "Save?");
    EXPECT_EQ(dialogs.asked()[0].style, msgbox::YesNoCancel + msgbox::Question);
    EXPECT_EQ(dialogs.asked()[3].kind, "save_file");
    EXPECT_EQ(dialogs.asked()[3].file_name, "farm");
}

TEST(ScriptedDialogService, AnUnscriptedQuestionFailsInsteadOfWaiting) {
    ScriptedDialogService dialogs;
    EXPECT_THROW(dialogs.MsgBox(QStringLiteral("?"), msgbox::OKOnly, QString()), std::logic_error);
}

}  // namespace
}  // namespace kestran
