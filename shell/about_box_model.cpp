#include "about_box_model.h"

#include "settings_keys.h"

namespace kestran {

QString about_version_text(int major, int minor, int revision) {
    return QStringLiteral("Beta Version: %1.%2.%3").arg(major).arg(minor).arg(revision);
}

QString about_version_text() {
    return about_version_text(KESTRAN_VERSION_MAJOR, KESTRAN_VERSION_MINOR,
                              KESTRAN_VERSION_REVISION);
}

void AboutBoxModel::ok() {
    // The Settings dialog shows this run's choice: after a failed write it is the file's.
    if (settings_.SaveAndTell(settings::kMainApp, settings::kSettings, settings::kShowSplash.name,
                              QString::number(state_.show_splash)))
        state_.show_splash = read_int16(settings_, settings::kShowSplash);
}

}  // namespace kestran
