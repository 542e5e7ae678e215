#pragma once

#include <QStringList>

#include "left_out_notice.h"
#include "page_writer.h"

namespace kestran {

// The block above a results page's figures that says what they leave out, in the words every
// run's message uses.

// The calculations the results leave out or count as 0; nothing when the results are whole.
void write_left_out_notice(PageWriter& page, const LeftOutNotice& notice);

// What a farm's file names that the core database lacks, one sentence each; nothing when it
// lacks nothing.
void write_items_not_in_core(PageWriter& page, const QStringList& items);

// The same under another heading.
void write_items_left_out(PageWriter& page, const QString& heading, const QStringList& items);

// Both of a farm's results.
void write_farm_left_out(PageWriter& page, const FarmLeftOut& left_out);

}  // namespace kestran
