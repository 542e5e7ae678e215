#include "access_time.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QFile>

namespace kestran {

void touch_access_time(const QString& path) {
    const struct timespec times[2] = {{0, UTIME_NOW}, {0, UTIME_OMIT}};
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
}

}  // namespace kestran
