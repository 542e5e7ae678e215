// The headless tool's message service answers a question only as the user who asked for the
// figures would; any other question stops the run, in words that name it.

#include <gtest/gtest.h>

#include "printing_dialogs.h"

namespace kestran {
namespace {

// The dialogs object gets one known answer: a question titled Combinations with the text Proceed?
// is answered Yes.
TEST(PrintingDialogs, AnswersTheQuestionsItKnowsAndStopsAtTheOthersNamingThem) {
    PrintingDialogs dialogs({{QStringLiteral("Combinations"), QStringLiteral("Proceed?"),
                              msgbox::Yes}});
    // An OK-only message is answered OK even though no entry names it.
    EXPECT_EQ(dialogs.MsgBox(QStringLiteral("Done."), msgbox::OKOnly + msgbox::Information,
                             QStringLiteral("Note")),
              msgbox::OK);
    EXPECT_EQ(dialogs.MsgBox(QStringLiteral("Proceed?"), msgbox::YesNo + msgbox::Critical,
                             QStringLiteral("Combinations")),
              msgbox::Yes);
    // Each case differs from the known entry by style, title or text. The last two show that title
    // and prompt must both match exactly, down to a dropped question mark.
    const struct {
        const char* name;
        int style;
        const char* title;
        const char* prompt;
    } unknown[] = {
        {"another Yes/No question", msgbox::YesNo + msgbox::Question, "Save", "Save now?"},
        {"Yes, No and Cancel", msgbox::YesNoCancel + msgbox::Question, "Save", "Save now?"},
        {"OK and Cancel", msgbox::OKCancel + msgbox::Question, "Pause", "Pause now?"},
        {"the known text under another title", msgbox::YesNo, "Other", "Proceed?"},
        {"another text under the known title", msgbox::YesNo, "Combinations", "Proceed"},
    };
    for (const auto& c : unknown) {
        SCOPED_TRACE(c.name);
        try {
            dialogs.MsgBox(QString::fromLatin1(c.prompt), c.style, QString::fromLatin1(c.title));
            // This line runs only when MsgBox returned instead of throwing.
            ADD_FAILURE() << "answered";
        } catch (const UnansweredQuestion& stop) {
            // The message quotes the title first and then the prompt, so a stopped run names the
            // question that stopped it.
            EXPECT_EQ(QString::fromStdString(stop.what()),
                      QStringLiteral("The question \"%1\" (\"%2\") has no answer a user who asked "
                                     "for the figures would give, so the run stops without them")
                          .arg(QLatin1String(c.title), QLatin1String(c.prompt)));
        }
    }
}

}  // namespace
}  // namespace kestran
