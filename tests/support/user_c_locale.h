#pragma once

#include <QByteArray>
#include <QFile>
#include <clocale>
#include <stdexcept>
#include <string>

#include "build_paths.h"

namespace kestran::test {

// The C library's locale of a user who starts the program with LC_ALL=`name` ("de_DE.UTF-8"),
// as the application takes it from the environment, for as long as this lives; then the locale
// before it again. The program's own decimal mark (`ProgramState::decimal_separator`) is the
// test's to set. The locales are this build's own (`tests/CMakeLists.txt`); one that cannot be
// set throws, so that no test passes in the "C" locale it did not ask for.
class UserCLocale {
  public:
    explicit UserCLocale(const char* name) : previous_(std::setlocale(LC_ALL, nullptr)) {
        const bool had_path = qEnvironmentVariableIsSet("LOCPATH");
        const QByteArray path = qgetenv("LOCPATH");
        // Read when the locale is set, and only then: the system's own locales stay in reach
        // for the locale put back at the end.
        qputenv("LOCPATH", QFile::encodeName(build_paths::test_locale_dir()));
        const bool set = std::setlocale(LC_ALL, name) != nullptr;
        if (had_path)
            qputenv("LOCPATH", path);
        else
            qunsetenv("LOCPATH");
        if (!set)
            throw std::runtime_error(std::string("the locale ") + name +
                                     " is missing from the build (tests/CMakeLists.txt)");
    }
    ~UserCLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
    UserCLocale(const UserCLocale&) = delete;
    UserCLocale& operator=(const UserCLocale&) = delete;

  private:
    std::string previous_;
};

// The locales with a comma as decimal mark that every workbook writer is tried under.
inline constexpr const char* kCommaLocales[] = {"de_DE.UTF-8", "fr_FR.UTF-8"};

}  // namespace kestran::test
