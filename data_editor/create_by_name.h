#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "data_items.h"

namespace kestran {

// What the data items and case studies windows ask of the create-by-name dialog: the mode
// ("2" data item, "4" case study, "5" mitigation option), its field captions, the countries
// offered for a case study, the owning case study of a new option and, for a data item, the
// item as the window shows it (unsaved edits and ticked components included) for "Duplicate".
struct CreateByNameRequest {
    QString mode;
    QString label2;
    QString label3;
    bool duplicate_visible = false;
    QStringList choices;
    long long owner_id = 0;
    std::optional<DataItemFields> shown_item;
};

// How the dialog ended: whether a record was made, by "Duplicate" or not, and its ID.
struct CreateByNameResult {
    bool made = false;
    bool duplicated = false;
    long long new_id = 0;
};

// Shows the create-by-name dialog modally over the window that asks.
using CreateByName = std::function<CreateByNameResult(const CreateByNameRequest&)>;

}  // namespace kestran
