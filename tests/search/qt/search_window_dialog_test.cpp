#include "search_window_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTemporaryDir>
#include <QWebEngineView>

#include "report_test_pages.h"
#include "shipped_run.h"

namespace kestran {
namespace {

// The browser needs these before the application starts.
const bool web_engine_ready = [] {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}();

bool wait_for(const std::function<bool()>& done, int ms = 20000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

QString page_text(QWebEngineView& view) {
    QString text;
    bool answered = false;
    view.page()->runJavaScript(QStringLiteral("document.body ? document.body.innerText : ''"),
                               [&](const QVariant& result) {
                                   text = result.toString();
                                   answered = true;
                               });
    wait_for([&] { return answered; });
    return text;
}

void run_script(QWebEngineView& view, const QString& script) {
    bool done = false;
    view.page()->runJavaScript(script, [&](const QVariant&) { done = true; });
    wait_for([&] { return done; });
}

struct SearchWindowOnShippedDatabase : ::testing::Test {
    QTemporaryDir dir;
    ProgramState state = test::shipped_run_state(dir);
    ScriptedDialogService dialogs;
    SettingsStore settings;
    std::vector<QStringList> menus;
    QStringList opened;
    std::unique_ptr<SearchWindowDialog> window;

    void SetUp() override {
        ASSERT_TRUE(web_engine_ready);
        SearchWindowDialog::Setup setup;
        setup.state = &state;
        setup.dialogs = &dialogs;
        setup.settings = &settings;
        setup.folder = dir.path();
        setup.stamp = test::fixed_stamp();
        // The class menu answers "No additive", the last of the four in name order.
        setup.chooser = [this](const QStringList& classes) {
            menus.push_back(classes);
            return static_cast<int>(classes.size()) - 1;
        };
        setup.open_web = [this](const QString& url) { opened << url; };
        window = std::make_unique<SearchWindowDialog>(std::move(setup));
        window->load();
        window->show();
    }

    QWebEngineView& pane(const char* name) {
        return *window->findChild<QWebEngineView*>(QLatin1String(name));
    }
    void select_component(long long id) {
        const ListModel& list = window->logic().controls.List1;
        auto* view = window->findChild<QListWidget*>(QStringLiteral("List1"));
        for (int i = 0; i < list.ListCount(); ++i)
            if (list.ItemData(i) == id) view->setCurrentRow(i);
    }
};

TEST_F(SearchWindowOnShippedDatabase, ClassLinkChangesTheResultsAndWebLinksStayOutside) {
    select_component(12);  // Dairy cows: enteric fermentation
    QWebEngineView& upper = pane("WebBrowser1");
    QWebEngineView& lower = pane("WebBrowser2");
    ASSERT_TRUE(wait_for([&] { return page_text(upper).contains(QLatin1String("3-NOP")); }));
    ASSERT_TRUE(wait_for([&] { return page_text(lower).contains(QLatin1String("0.0819")); }));

    run_script(upper, QStringLiteral("document.querySelector('a[href=\"1.xxx\"]').click()"));
    ASSERT_TRUE(wait_for([&] { return page_text(lower).contains(QLatin1String("0.117")); }));
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].size(), 4);
    EXPECT_EQ(menus[0].back(), QStringLiteral("No additive"));
    EXPECT_EQ(window->logic().controls.MSFlexGrid1.TextMatrix(1, 1), QStringLiteral("No additive"));
    EXPECT_TRUE(wait_for([&] { return page_text(upper).contains(QLatin1String("No additive")); }));

    const QUrl before = upper.url();
    run_script(upper, QStringLiteral("var a = document.createElement('a');"
                                     "a.href = 'http://example.invalid/page.xx1';"
                                     "document.body.appendChild(a); a.click();"));
    ASSERT_TRUE(wait_for([&] { return !opened.isEmpty(); }));
    EXPECT_EQ(opened, QStringList{QStringLiteral("http://example.invalid/page.xx1")});
    EXPECT_EQ(upper.url(), before);
    EXPECT_TRUE(page_text(upper).contains(QLatin1String("No additive")));
    EXPECT_EQ(menus.size(), 1u);
}

}  // namespace
}  // namespace kestran
