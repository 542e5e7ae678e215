#pragma once

#include <QByteArray>
#include <QString>
#include <map>

namespace kestran::test {

// The bytes of the entry `name` of the zip archive at `path`; empty when there is none.
QByteArray zip_entry(const QString& path, const QString& name);

// Whether the cell at `ref` ("B2") of the first sheet of the workbook at `path` holds a number;
// libxlsxwriter marks every other value with its type.
bool sheet_cell_holds_number(const QString& path, const char* ref);

// The number cells of the first sheet of the workbook at `path` by reference ("B2"), each with
// its value as the file holds it.
std::map<QString, QString> sheet_numbers(const QString& path);

}  // namespace kestran::test
