/*
 * Writes a version as dotted text and takes this build's version from the KESTRAN_VERSION_*
 * macros.
 */
#include "program_version.h"

namespace kestran {

QString ProgramVersion::text() const {
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(revision);
}

ProgramVersion ProgramVersion::of_build() {
    return {KESTRAN_VERSION_MAJOR, KESTRAN_VERSION_MINOR, KESTRAN_VERSION_REVISION};
}

}  // namespace kestran
