#pragma once

#include "database.h"

namespace kestran {

// Holds a connection's page cache at `kib` KiB while it lives, then sets back what it found.
class PageCacheSetting {
  public:
    PageCacheSetting(Database db, int kib);
    ~PageCacheSetting();
    PageCacheSetting(const PageCacheSetting&) = delete;
    PageCacheSetting& operator=(const PageCacheSetting&) = delete;

    // The setting as PRAGMA cache_size gives it: pages, or KiB when negative.
    static int current(Database& db);

  private:
    Database db_;
    const int found_;
};

}  // namespace kestran
