#pragma once

#include <QFileInfo>
#include <QStringList>
#include <functional>

#include "number_text.h"
#include "policy_calculation.h"
#include "policy_window_view.h"

namespace kestran::test {

// Records what the policy window's commands ask of the window.
class RecordingPolicyView : public PolicyWindowView {
  public:
    void show_page(Browser browser, const QString& path) override {
        shown << QStringLiteral("%1 %2")
                     .arg(browser == Browser::WebBrowser1 ? 1 : 2)
                     .arg(QFileInfo(path).fileName());
    }
    void refresh() override { ++refreshes; }
    void print_page(Browser browser, PrintCommand command) override {
        printed << QStringLiteral("%1 %2")
                       .arg(browser == Browser::WebBrowser1 ? 1 : 2)
                       .arg(static_cast<int>(command));
    }
    void focus_notes() override { focused << QStringLiteral("Text1"); }
    void focus_factor_field(const QString& control) override { focused << control; }
    void set_busy(bool busy) override { busy_changes << busy; }
    GridSelection data_selection() override { return selection; }
    void select_data_block(const GridBlock& block) override { selected = block; }
    QString clipboard_text() override { return clipboard; }
    void set_clipboard_text(const QString& text) override { clipboard = text; }
    void close_window() override { ++close_requests; }

    QStringList shown;
    QStringList printed;
    QStringList focused;
    QList<bool> busy_changes;
    GridSelection selection;
    GridBlock selected;
    QString clipboard;
    int refreshes = 0;
    int close_requests = 0;
};

// The calculation's part as a test sets it: every call recorded; the variation rows are one
// modifier column with the rows of `variation_keys`, and the components listed to calculate are,
// as in the program, those whose saved totals the comparison found changed (in a numbers
// project, every component once a data item is ticked).
class FakePolicyCalculation : public PolicyCalculation {
  public:
    PolicyNodePanel node_click(PolicyProject&, const QString& key) override {
        calls << QStringLiteral("node ") + key;
        if (on_click) on_click();
        if (key == u"Y1") return {PolicyPanel::Builder, false};
        if (key == u"D1") return {PolicyPanel::Data, true};
        return {PolicyPanel::Page, false};
    }
    void generate_fixed_mod_variations(PolicyProject& p) override {
        calls << QStringLiteral("variations");
        const int rows = static_cast<int>(variation_keys.size()) + 1;
        p.FixedModsData = Grid(rows, 1);
        p.FixedModsDataID = Grid(rows, 1);
        p.FixedModsData.setTextMatrix(0, 0, QStringLiteral("Feed additive"));
        p.List5.Clear();
        bool ticked = false;
        for (int r = 1; r < p.DataSelectGrid.Rows(); ++r)
            ticked = ticked || is_ticked(p.DataSelectGrid, r, 1);
        for (int r = 1; r < p.CompGridID.Rows(); ++r) {
            const bool changed = parse_stored_number(p.CompGridID.TextMatrix(r, 2)).value_or(0) !=
                                 parse_stored_number(p.CompGridID.TextMatrix(r, 3)).value_or(0);
            if (p.is_numbers() ? !ticked : !changed) continue;
            p.List5.AddItem(p.CompGridID.TextMatrix(r, 0));
            p.List5.setItemData(p.List5.NewIndex(), p.CompGridID.TextMatrix(r, 0).toLong());
        }
        for (int r = 1; r < rows; ++r) {
            p.FixedModsData.setTextMatrix(r, 0, QStringLiteral("Class ") + variation_keys[r - 1]);
            p.FixedModsDataID.setTextMatrix(r, 0, variation_keys[r - 1]);
        }
    }
    bool running() const override { return false; }
    void load_norm_factors_from_settings(Grid& factors) override {
        calls << QStringLiteral("settings factors");
        if (on_settings_factors) on_settings_factors();
        factors = Grid(2, 3);
        set_norm_factor_header(factors);
        factors.setTextMatrix(1, 1, QStringLiteral("From settings"));
        factors.setTextMatrix(1, 2, QStringLiteral("10"));
    }
    double class_annual_cost(long long) override { return 0; }

    QStringList calls;
    // Runs inside each node click, as a calculation that lets events run would.
    std::function<void()> on_click;
    // Runs as the factors are taken from the settings, which the opening of a project without
    // factors of its own does while it reads the project.
    std::function<void()> on_settings_factors;
    QStringList variation_keys{QStringLiteral("-11-"), QStringLiteral("-12-")};
};

}  // namespace kestran::test
