#pragma once

#include <QString>
#include <tuple>

namespace kestran {

// A program version as major, minor and revision numbers.
struct ProgramVersion {
    long long major = 0;
    long long minor = 0;
    long long revision = 0;

    // "major.minor.revision".
    QString text() const;
    auto parts() const { return std::tie(major, minor, revision); }
    friend bool operator<(const ProgramVersion& a, const ProgramVersion& b) {
        return a.parts() < b.parts();
    }

    // This build's version, the project's version.
    static ProgramVersion of_build();
};

}  // namespace kestran
