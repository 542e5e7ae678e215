#pragma once
// Test connections keep their journal in memory (`test_main.cpp`). While a `JournalOnDisk` lives,
// connections opened keep it in a file beside the database, as the program's do: for tests of
// what depends on that file, such as its name fitting beside the database's.

namespace kestran::test {

extern bool journal_on_disk;

class JournalOnDisk {
  public:
    JournalOnDisk() { journal_on_disk = true; }
    ~JournalOnDisk() { journal_on_disk = false; }
    JournalOnDisk(const JournalOnDisk&) = delete;
    JournalOnDisk& operator=(const JournalOnDisk&) = delete;
};

}  // namespace kestran::test
