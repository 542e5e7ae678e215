#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>

#include "loaded_gl_drivers.h"

// Window tests link the variant built with KESTRAN_TEST_WIDGETS, which runs a QApplication; the
// tests of the program's own application object the one built with KESTRAN_TEST_GUARDED.
#ifdef KESTRAN_TEST_WEBENGINE
#include "page_drawing.h"
#endif
#if defined(KESTRAN_TEST_WIDGETS) && !defined(KESTRAN_TEST_GUARDED)
#include "held_keys.h"
#endif
#ifdef KESTRAN_TEST_WIDGETS
#include "still_moment.h"
#endif
#ifdef KESTRAN_TEST_GUARDED
#include "guarded_application.h"
using TestApplication = kestran::GuardedApplication;
#elif defined(KESTRAN_TEST_WIDGETS)
#include <QApplication>
using TestApplication = QApplication;
#else
using TestApplication = QCoreApplication;
#endif

namespace kestran::test {
bool journal_on_disk = false;
}

namespace {

// Test databases are thrown away after each test, so they need not survive a power cut: every
// connection a test opens skips the waits for the disk. The program itself keeps SQLite's
// defaults, which a test that needs the journal's file (`journal_on_disk.h`) keeps too.
int without_disk_waits(sqlite3* db, char**, const sqlite3_api_routines*) {
    if (kestran::test::journal_on_disk) return SQLITE_OK;
    // The settings take a lock on the file: they wait for another connection's as the program's
    // own reads do, rather than failing the opening at once.
    sqlite3_busy_timeout(db, 5000);
    sqlite3_exec(db, "PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY", nullptr, nullptr,
                 nullptr);
    return SQLITE_OK;
}

// Checked when every test has run and the application still holds what it loaded.
class NoGlDriverLoaded : public testing::Environment {
    void TearDown() override {
        for (const std::string& driver : kestran::test::loaded_gl_drivers()) {
            ADD_FAILURE() << "A graphics driver was loaded, though the program draws nothing with "
                             "GL: "
                          << driver;
        }
    }
};

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// The widget library is not instrumented: a read there of an item the program freed goes
// unseen, and the freed block, kept from reuse, still holds the item as it was, so the read
// works. Every freed block small enough to be a list's or a tree's item is filled with a byte
// that makes each pointer in it one the processor refuses, so such a read crashes the test
// instead. What the environment's ASAN_OPTIONS set is added to this.
extern "C" const char* __asan_default_options() {
    return "max_free_fill_size=4096:free_fill_byte=190";
}
#endif

// Every test binary keeps its settings in a folder of its own, so no test reads the user's
// settings or another test's, and runs without a display unless told otherwise.
int main(int argc, char** argv) {
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&without_disk_waits));
    QTemporaryDir config_home;
    setenv("XDG_CONFIG_HOME", config_home.path().toUtf8().constData(), 1);
    // KESTRAN_TEST_PLATFORM names another (xcb), for the tests the suite runs on an X display.
    const char* platform = std::getenv("KESTRAN_TEST_PLATFORM");
    setenv("QT_QPA_PLATFORM", platform && *platform ? platform : "offscreen", 1);
    // The program draws nothing with GL, yet an X display's platform loads its GL integration and
    // with it the machine's graphics driver, and so does the offscreen one through GLX when a
    // DISPLAY is set. The driver's allocations, unloaded before the leak check, are reported
    // without a module any suppression could name, so the result would hang on the machine's
    // graphics; with neither loaded, the leak check stays whole for the program's own code.
    setenv("QT_XCB_GL_INTEGRATION", "none", 1);
    setenv("QT_QPA_OFFSCREEN_NO_GLX", "1", 1);
#ifdef KESTRAN_TEST_WEBENGINE
    // The browser's sandbox refuses to start as root, offscreen there is no GPU to draw with, and
    // WebEngine shares its GL contexts.
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu", 0);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    kestran::prepare_page_drawing();
#endif
    TestApplication app(argc, argv);
#if defined(KESTRAN_TEST_WIDGETS) && !defined(KESTRAN_TEST_GUARDED)
    // Keys reach the windows under test as they reach the program's, whose application object
    // (the guarded one's tests run it) keeps them so, and questions wait alike.
    kestran::keep_held_keys_where_pressed();
    kestran::guard_questions();
#endif
#ifdef KESTRAN_TEST_WIDGETS
    // The wait for a question to be read is timed on a clock that moves when a test says.
    kestran::test::use_test_question_clock();
#endif
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new NoGlDriverLoaded);
    return RUN_ALL_TESTS();
}
