#include "calcs_fixture.h"

#include <gtest/gtest.h>

#include "next_free_id.h"

namespace kestran::test {

CalcsFixture::CalcsFixture(const QString& extra_sql)
    : state([this, &extra_sql] {
          if (!extra_sql.isEmpty()) db.exec(extra_sql);
          return state_on(db);
      }()),
      form(state, dialogs,
           {[this](const NewCalculationRequest& request) {
                units_add_requests.push_back(request);
                if (create_description.isEmpty()) return;
                Database core = Database::open(state.core_db_path);
                core.execute(QStringLiteral("INSERT INTO [Calculations] ([Calc ID], "
                                            "[Component ID], [Mod Class], [Type], [Description]) "
                                            "VALUES (?, ?, ?, ?, ?)"),
                             {next_calculation_id(state), request.component_id.toLongLong(),
                              request.class_id.toLongLong(), static_cast<long long>(create_type),
                              create_description});
            },
            [this] { opened << QStringLiteral("Data3"); },
            [this] { opened << QStringLiteral("DataItems"); },
            [this](CalculationListing&) { opened << QStringLiteral("BigGrid1"); }}) {
    form.Form_Load();
}

void CalcsFixture::search(const QString& level, const QString& text) {
    for (int i = 0; i < form.Combo3.ListCount(); ++i)
        if (form.Combo3.List(i) == level) form.Combo3.setListIndex(i);
    form.Text3 = text;
    form.Command13_Click();
}

void CalcsFixture::click_key(const QString& key) {
    const int index = form.TreeView1.index_of_key(key);
    ASSERT_GT(index, 0) << key.toStdString();
    form.TreeView1_NodeClick(index);
}

void CalcsFixture::click_calculation(const QString& description) {
    for (int i = 0; i < form.List1.ListCount(); ++i)
        if (form.List1.List(i) == description) {
            form.List1.setListIndex(i);
            return;
        }
    ADD_FAILURE() << "no calculation " << description.toStdString();
}

QString CalcsFixture::equation_of(long long calc_id) {
    Database core = Database::open(state.core_db_path);
    Recordset rs =
        core.OpenRecordset(Select(QStringLiteral("Calculations"))
                               .where(Condition::eq(QStringLiteral("Calc ID"), calc_id)));
    return rs.Eof() ? QStringLiteral("<no row>") : rs.text(QStringLiteral("Equation"));
}

QStringList CalcsFixture::tokens_of(long long calc_id) {
    Database core = Database::open(state.core_db_path);
    Recordset rs =
        core.OpenRecordset(Select(QStringLiteral("Calculations Details"))
                               .where(Condition::eq(QStringLiteral("Calc ID"), calc_id)));
    std::vector<std::pair<long long, QString>> rows;
    for (; !rs.Eof(); rs.MoveNext())
        rows.emplace_back(rs.whole(QStringLiteral("Sequence")),
                          rs.text(QStringLiteral("Data-Process")) + QLatin1Char('|') +
                              rs.text(QStringLiteral("DP ID")) + QLatin1Char('|') +
                              rs.text(QStringLiteral("Type")));
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList texts;
    for (const auto& [sequence, text] : rows)
        texts << QString::number(sequence) + QLatin1Char(':') + text;
    return texts;
}

}  // namespace kestran::test
