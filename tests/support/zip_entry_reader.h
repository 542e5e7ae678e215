#pragma once

#include <QByteArray>
#include <QString>

namespace kestran::test {

// The bytes of the entry `name` of the zip archive at `path`; empty when there is none.
QByteArray zip_entry(const QString& path, const QString& name);

}  // namespace kestran::test
