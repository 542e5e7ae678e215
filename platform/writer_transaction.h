#pragma once

#include "database.h"

namespace kestran {

// A transaction on a file other programs write too, for work that reads before it writes. It
// takes the write lock at its start, where SQLite waits up to the connection's busy timeout for
// another program's write to end. A plain transaction takes it at its first write, after its
// reads: waiting there could deadlock against the other program's commit, so SQLite gives up at
// once instead of waiting. The connection must not be in a transaction already. Rolled back
// unless commit() is called.
class WriterTransaction {
  public:
    explicit WriterTransaction(Database& db);
    ~WriterTransaction();
    WriterTransaction(const WriterTransaction&) = delete;
    WriterTransaction& operator=(const WriterTransaction&) = delete;
    void commit();

  private:
    Database db_;
    bool done_ = false;
};

}  // namespace kestran
