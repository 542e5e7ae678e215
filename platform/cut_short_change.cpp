#include "cut_short_change.h"

#include "database.h"
#include "sqlite_file_check.h"

namespace kestran {

void finish_cut_short_change(const QString& path) {
    // A named pipe would hold the opening until some other program wrote to it; a missing file
    // is not created.
    if (file_presence_refusal(path)) return;
    try {
        // The engine plays a journal back only on a connection that may write the file, as the
        // first read on it takes the file's lock: the opening's reading of the tables is that
        // read, and waits for another program's lock as every reading does.
        Database::open(path);
    } catch (const DatabaseError& error) {
        if (file_in_use(error)) throw;
    }
}

}  // namespace kestran
