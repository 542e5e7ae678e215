// A database file as another program left it when the program copies it: a change cut short
// (the writer killed inside its transaction, its pages in the file, the journal that undoes them
// beside it), a change committed into a write-ahead log beside the file and not yet in the file,
// or a change cut short on a disk mounted read-only, which the engine cannot undo. A copy holds
// the file's committed state as the engine reads it, or, for the last, is refused. For tests
// that link `kestran_cut_short_writer` and `kestran_log_writer` (`kestran_use_test_program`).
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "killed_writer.h"
#include "log_writer.h"
#include "small_disk.h"

namespace kestran::test {

enum class SourceLeft { CutShort, CommittedInLog, CutShortReadOnly };

struct SourceState {
    const char* what;
    SourceLeft how;
};

inline const SourceState kSourceStates[] = {
    {"a change cut short, its journal beside the file", SourceLeft::CutShort},
    {"a change committed in the write-ahead log beside the file", SourceLeft::CommittedInLog},
    {"a change cut short on a disk mounted read-only", SourceLeft::CutShortReadOnly},
};

class ChangedSource {
  public:
    // The file `name`, made by `make`, then changed by `change` (SQL) as `how` says.
    ChangedSource(SourceLeft how, const QString& name,
                  const std::function<void(const QString& path)>& make, const QString& change)
        : how_(how) {
        if (how == SourceLeft::CutShortReadOnly) {
            disk_ = std::make_unique<SmallDisk>(64 << 20);
            EXPECT_TRUE(disk_->mounted()) << disk_->why_not().toStdString();
            folder_ = disk_->path();
        } else {
            folder_ = dir_.path();
        }
        path_ = folder_ + QLatin1Char('/') + name;
        make(path_);
        if (how == SourceLeft::CommittedInLog) {
            committed_in_the_log_by_another(path_, change);
        } else {
            cut_short_by_a_killed_writer(path_, change);
        }
        if (how == SourceLeft::CutShortReadOnly) {
            EXPECT_TRUE(disk_->make_read_only());
        }
    }

    const QString& path() const { return path_; }
    const QString& folder() const { return folder_; }
    // Whether the engine reads the change as made: only the commit is.
    bool change_committed() const { return how_ == SourceLeft::CommittedInLog; }
    // Whether the engine can read the file at all: not where it cannot undo the change.
    bool readable() const { return how_ != SourceLeft::CutShortReadOnly; }

  private:
    SourceLeft how_;
    QTemporaryDir dir_;
    std::unique_ptr<SmallDisk> disk_;
    QString folder_;
    QString path_;
};

}  // namespace kestran::test
