// The help the program ships: the pages Help > Show Me, F1, the welcome page's demonstration link
// and the logos open are in the program folder, and every link in them leads to a shipped page.

#include "help_pages.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "build_paths.h"

namespace kestran {
namespace {

QString read_all(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

TEST(HelpPages, TheProgramOpensPagesThatAreShipped) {
    const QString program = build_paths::program_dir();
    for (const QString& page : {kHelpContentsPage, kAboutPage})
        EXPECT_TRUE(QFile::exists(help_page_path(program, page))) << page.toStdString();

    // The contents lead to every topic.
    const QString contents = read_all(help_page_path(program, kHelpContentsPage));
    for (const char* topic :
         {"getting_started.htm", "wizard_steps.htm", "report.htm", "basket.htm", "saving.htm",
          "policy.htm", "administration.htm", "limits.htm", "about.htm"})
        EXPECT_TRUE(contents.contains(QStringLiteral("href=\"%1\"").arg(topic))) << topic;
}

TEST(HelpPages, EveryLinkLeadsToAShippedPage) {
    const QDir help(help_page_path(build_paths::program_dir(), QStringLiteral("help")));
    const QStringList pages = help.entryList({QStringLiteral("*.htm")}, QDir::Files);
    ASSERT_GE(pages.size(), 10);
    static const QRegularExpression link(QStringLiteral("(?:href|src)=\"([^\"]*)\""));
    for (const QString& page : pages) {
        const QString text = read_all(help.filePath(page));
        EXPECT_TRUE(text.contains(QStringLiteral("<title>"))) << page.toStdString();
        for (auto it = link.globalMatch(text); it.hasNext();) {
            const QString target = it.next().captured(1);
            SCOPED_TRACE(page.toStdString() + " -> " + target.toStdString());
            // No address outside the program: there is no web site to lead to.
            EXPECT_FALSE(target.contains(u':'));
            EXPECT_TRUE(QFile::exists(help.filePath(target)));
        }
    }
}

}  // namespace
}  // namespace kestran
