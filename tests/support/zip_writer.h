#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace kestran::test {

enum class ZipStorage { Compressed, Stored };

// Writes a zip archive whose entries carry exactly the given names and bytes, hostile names
// included, for the extraction tests. Stored entries keep their bytes as they are in the file,
// so a test can damage one where it chooses.
void write_zip(const QString& path, const std::vector<std::pair<QString, QByteArray>>& entries,
               ZipStorage storage = ZipStorage::Compressed);

}  // namespace kestran::test
