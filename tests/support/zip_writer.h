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

// The relationships of a hand-made workbook whose one sheet is the part
// "xl/worksheets/sheet1.xml".
inline const QByteArray kSheetRelationships =
    R"(<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)";

// A workbook made by hand of one sheet, whose part holds `sheet`, found through
// `relationships`.
void write_sheet_workbook(const QString& path, const QByteArray& sheet,
                          const QByteArray& relationships = kSheetRelationships,
                          ZipStorage storage = ZipStorage::Compressed);

}  // namespace kestran::test
