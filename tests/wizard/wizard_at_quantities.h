#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <memory>

#include "database.h"
#include "wizard_selection.h"
#include "wizard_session.h"

namespace kestran::test {

// The wizard opened on the file the state names (its mode set by the caller), taken on to
// step 5 and back to the quantities, with `value` typed as the quantity of data item `item`.
// `session` is what the wizard is made from before its own last argument, the window.
template <typename... Session>
void open_wizard_typing(std::unique_ptr<WizardSession>& wizard, long long item,
                        const QString& value, Session&... session) {
    using QuantityCol = WizardSelection::QuantityCol;
    wizard = std::make_unique<WizardSession>(session..., nullptr);
    ASSERT_TRUE(wizard->form_load());
    wizard->Start();
    ASSERT_EQ(wizard->steps().step(), 5);
    wizard->back();
    Grid& grid = wizard->MSFlexGrid2;
    for (int r = 1; r < grid.Rows(); ++r) {
        if (grid.TextMatrix(r, QuantityCol::DataItemId).toLongLong() != item) continue;
        grid.setRow(r);
        grid.setCol(QuantityCol::Data);
        wizard->steps().Text2_Change(value);
    }
}

// The quantity of data item `item` a farm file holds in the tables of `suffix`; -1 when none.
inline double saved_quantity(const QString& path, const QString& suffix, long long item) {
    Database db = Database::open_for_reading(path);
    for (Recordset rs = db.OpenRecordset(Select(QStringLiteral("XSave Data") + suffix)); !rs.Eof();
         rs.MoveNext())
        if (rs.whole(QStringLiteral("Data Item ID")) == item)
            return rs.number(QStringLiteral("User Data"));
    return -1;
}

}  // namespace kestran::test
