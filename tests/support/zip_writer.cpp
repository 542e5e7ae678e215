#include "zip_writer.h"

#include <zip.h>

#include <QFile>
#include <stdexcept>

namespace kestran::test {

void write_zip(const QString& path, const std::vector<std::pair<QString, QByteArray>>& entries,
               ZipStorage storage) {
    QFile::remove(path);
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE, &error);
    if (archive == nullptr) throw std::runtime_error("cannot create test archive");
    for (const auto& [name, bytes] : entries) {
        // libzip copies nothing here: the buffers live until zip_close below.
        zip_source_t* source = zip_source_buffer(archive, bytes.constData(),
                                                 static_cast<zip_uint64_t>(bytes.size()), 0);
        const zip_int64_t index =
            source == nullptr
                ? -1
                : zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0 || (storage == ZipStorage::Stored &&
                          zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                                   ZIP_CM_STORE, 0) != 0)) {
            zip_discard(archive);
            throw std::runtime_error("cannot add a test entry");
        }
    }
    if (zip_close(archive) != 0) throw std::runtime_error("cannot write test archive");
}

void write_sheet_workbook(const QString& path, const QByteArray& sheet,
                          const QByteArray& relationships, ZipStorage storage) {
    write_zip(
        path,
        {{"xl/workbook.xml",
          R"(<workbook xmlns:r="urn:r"><sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
         {"xl/_rels/workbook.xml.rels", relationships},
         {"xl/worksheets/sheet1.xml", sheet}},
        storage);
}

}  // namespace kestran::test
