#include "settings_store.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "file_bytes.h"
#include "unwritable_settings.h"

namespace kestran {
namespace {

const QString kApp = QStringLiteral("KESTRAN_DB1");
const QString kSection = QStringLiteral("Settings");

// Values written together reach the file together; a key written twice keeps the last value.
TEST(SettingsStore, ValuesWrittenTogetherAreAllKept) {
    QTemporaryDir folder;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    SettingsStore store;
    EXPECT_EQ(
        store.SaveSettings(kApp, {{kSection, "a", "1"}, {"Other", "b", "2"}, {kSection, "a", "3"}}),
        std::nullopt);
    EXPECT_EQ(store.GetSetting(kApp, kSection, "a"), "3");
    EXPECT_EQ(store.GetSetting(kApp, "Other", "b"), "2");
    EXPECT_TRUE(test::read_all(settings_file(kApp)).contains("a=3"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       qEnvironmentVariable("XDG_CONFIG_HOME"));
}

// A settings file that cannot be written: the failure names the file and the system's reason, and
// no later read gives a value the file does not hold, whether the values were written together or
// one by one; the file keeps its bytes.
TEST(SettingsStore, AWriteTheFileDoesNotTakeIsNamedAndNotKept) {
    for (const auto& c : test::UnwritableSettings::kCases) {
        SCOPED_TRACE(c.what);
        test::UnwritableSettings folder(c.way);
        ASSERT_TRUE(folder.ready()) << folder.why_not().toStdString();
        SettingsStore store;
        store.SaveSetting(kApp, kSection, "kept", "old");
        const QString file = settings_file(kApp);
        ASSERT_EQ(store.GetSetting(kApp, kSection, "kept"), "old");
        folder.block(file);
        const QByteArray before = test::read_all(file);
        const QString kept_before = store.GetSetting(kApp, kSection, "kept", "absent");

        const std::optional<QString> failure = store.SaveSettings(
            kApp,
            {{kSection, "kept", "new"}, {kSection, "added", "new"}, {kSection, "kept", "newer"}});
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(*failure, QStringLiteral("The settings file \"%1\" cannot be written: %2.")
                                .arg(file, QLatin1String(c.reason)));
        EXPECT_EQ(store.GetSetting(kApp, kSection, "kept", "absent"), kept_before);
        EXPECT_EQ(store.GetSetting(kApp, kSection, "added", "absent"), "absent");

        store.SaveSetting(kApp, kSection, "kept", "one");
        store.SaveSetting(kApp, kSection, "single", "one");
        EXPECT_EQ(store.GetSetting(kApp, kSection, "kept", "absent"), kept_before);
        EXPECT_EQ(store.GetSetting(kApp, kSection, "single", "absent"), "absent");
        EXPECT_EQ(test::read_all(file), before);
    }
}

}  // namespace
}  // namespace kestran
