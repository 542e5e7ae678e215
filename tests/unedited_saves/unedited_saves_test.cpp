// Every administration Save that writes a stored row back from a form, saved over the core
// fixture: with nothing edited it must leave every table value for value (with its kind) and row
// for row, and the core's identity, as they were; with one field edited it must change that cell
// alone.

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <map>

#include "calcs1.h"
#include "case_studies.h"
#include "comp_man.h"
#include "core_changes.h"
#include "core_data_identity.h"
#include "core_test_db.h"
#include "data_items_form.h"
#include "database.h"
#include "dialog_service.h"
#include "file_stamps.h"
#include "link_tree_editor.h"
#include "mod_class.h"
#include "reference_editor.h"
#include "stored_values.h"
#include "units_editor.h"

namespace kestran {
namespace {

// Every table of the core: each row in stored order, each value as "field=kind value" ("null",
// "whole 5", "real 0.10000000000000001", "text a"), so that an empty value, the number 0, the
// text "0", a real's last bit and a row's place all tell apart.
using Tables = std::map<QString, std::vector<QStringList>>;

Tables every_table(const QString& path) {
    Database core = Database::open_for_reading(path);
    Tables tables;
    for (const QString& table : core.table_names()) {
        const TableDef def = core.table_def(table);
        std::vector<QStringList>& rows = tables[table];
        for (Recordset rs = core.OpenRecordset(Select(table)); !rs.Eof(); rs.MoveNext()) {
            QStringList row;
            for (const FieldDef& f : def.fields)
                row << f.name + QLatin1Char('=') + test::kind_and_value(rs.field(f.name));
            rows.push_back(row);
        }
    }
    return tables;
}

QString identity(const QString& path) {
    Database core = Database::open_for_reading(path);
    return core_data_identity(core);
}

// Sets one cell of the expected tables: row `row` (stored order) of `table`, `field`.
void expect_cell(Tables& tables, const QString& table, int row, const QString& field,
                 const QString& kind_and_value) {
    QStringList& cells = tables.at(table).at(static_cast<std::size_t>(row));
    for (QString& cell : cells)
        if (cell.startsWith(field + QLatin1Char('='))) {
            cell = field + QLatin1Char('=') + kind_and_value;
            return;
        }
    ADD_FAILURE() << "no field " << field.toStdString();
}

// A class's empty scores, as a Save writes them: the "0" the score lists show.
void scores_saved_as_zero(Tables& tables, int row) {
    expect_cell(tables, "Modifier Classes", row, "Capital costs", "text 0");
    expect_cell(tables, "Modifier Classes", row, "Annual costs", "text 0");
}

void choose(ListModel& list, const QString& text) {
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.List(i) == text) return list.setListIndex(i);
    ADD_FAILURE() << "no entry " << text.toStdString();
}

void tick(ListModel& list, long long data, bool ticked) {
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.ItemData(i) == data) return list.setSelected(i, ticked);
    ADD_FAILURE() << "no entry " << data;
}

struct Editors {
    ProgramState& state;
    ScriptedDialogService& dialogs;
    // Run after the user's edit and before the Save: another program's write, say.
    std::function<void()> meanwhile = [] {};
    // Whether each Save stores, and how many questions it asks.
    bool saves = true;
    std::size_t questions = 0;

    void data_item(const QString& description, const std::function<void(DataItemsForm&)>& edit) {
        DataItemsForm form(state, dialogs, {});
        form.open();
        choose(form.List1, description);
        edit(form);
        meanwhile();
        EXPECT_EQ(form.save(), saves ? DataItemSave::Saved : DataItemSave::Declined);
    }
    void component(const QString& name, const std::function<void(CompMan&)>& edit) {
        CompMan editor(state, dialogs);
        choose(editor.List1, name);
        edit(editor);
        meanwhile();
        EXPECT_EQ(editor.Command2_click(), saves);
    }
    void unit(const QString& name, const std::function<void(Units&)>& edit) {
        Units editor(state, dialogs);
        choose(editor.List1, name);
        edit(editor);
        meanwhile();
        EXPECT_EQ(editor.Command2_click(), saves);
    }
    void auto_check(int node, const std::function<void(CompStructure&)>& edit) {
        CompStructure editor(state, dialogs);
        editor.TreeView1_NodeClick(node);
        edit(editor);
        EXPECT_TRUE(editor.Command4_click());
    }
    void modifier(const QString& name, const std::function<void(ModClass&)>& edit) {
        ModClass editor(state, dialogs, {}, PageOutput{});
        editor.load();
        choose(editor.List2, name);
        edit(editor);
        EXPECT_TRUE(editor.Command6_click());
    }
    void modifier_class(const QString& modifier, const QString& name,
                        const std::function<void(ModClass&)>& edit) {
        ModClass editor(state, dialogs, {}, PageOutput{});
        editor.load();
        choose(editor.List2, modifier);
        choose(editor.List1, name);
        edit(editor);
        EXPECT_TRUE(editor.Command7_click());
    }
    // A calculation of Dairy cows (component 5), chosen as the editor's user does.
    void calculation(const QString& description, const std::function<void(Calcs1&)>& edit,
                     bool equation) {
        Calcs1 form(state, dialogs, {});
        form.Form_Load();
        choose(form.Combo3, QStringLiteral("2nd"));
        form.Command13_Click();
        form.TreeView1_NodeClick(form.TreeView1.index_of_key(QStringLiteral("1-S5")));
        choose(form.List1, description);
        edit(form);
        meanwhile();
        if (equation)
            form.Command2_Click();
        else
            form.Command11_Click();
        EXPECT_EQ(dialogs.asked().size(), questions)
            << (dialogs.asked().empty() ? std::string()
                                        : dialogs.asked().back().prompt.toStdString());
    }
    void reference(const QString& id, const std::function<void(Refs&)>& edit) {
        Refs refs(state, dialogs);
        refs.load();
        for (int r = 1; r < refs.MSFlexGrid1.Rows(); ++r)
            if (refs.MSFlexGrid1.TextMatrix(r, 0) == id) refs.MSFlexGrid1.setRow(r);
        refs.Command6_click();
        ASSERT_EQ(refs.Label1, id);
        edit(refs);
        meanwhile();
        EXPECT_EQ(refs.Command5_click(), saves);
    }
    void mitigation_record(long long id, const std::function<void(CaseStudyRecord&)>& edit) {
        CaseStudyRecord record;
        record.grid_set(state, CaseTable::MitigationOptions);
        record.get_mo(state, id);
        edit(record);
        EXPECT_TRUE(record.save(state, dialogs));
    }
};

void set_row(CaseStudyRecord& record, const QString& field, const QString& text) {
    for (int r = 0; r < record.MSFlexGrid1.Rows(); ++r)
        if (record.MSFlexGrid1.TextMatrix(r, 0) == field)
            return record.MSFlexGrid1.setTextMatrix(r, 1, text);
    ADD_FAILURE() << "no row " << field.toStdString();
}

template <typename Form>
std::function<void(Form&)> nothing() {
    return [](Form&) {};
}

struct SaveCase {
    const char* name;
    // Rows of the fixture the case needs beside it (empty values where the fixture has none).
    const char* setup_sql;
    std::function<void(Editors&)> save;
    // The cells the save is to change, on the tables as they stood.
    std::function<void(Tables&)> changes;
    bool identity_kept;
};

const SaveCase kCases[] = {
    // Data Items. Item 2 has empty economics and crop; 3 an empty singular unit and Output; 4 an
    // empty short text; 8 an empty class, and its link stands in the middle of the link table.
    {"data item with empty economics and crop, nothing edited",
     "",
     [](Editors& e) { e.data_item("Milk produced", nothing<DataItemsForm>()); },
     {},
     true},
    {"data item with empty singular unit and Output, nothing edited",
     "",
     [](Editors& e) { e.data_item("Slurry stored", nothing<DataItemsForm>()); },
     {},
     true},
    {"data item with an empty short text and a class, nothing edited",
     "",
     [](Editors& e) { e.data_item("Covered slurry area", nothing<DataItemsForm>()); },
     {},
     true},
    {"data item with an empty class and a crop, nothing edited",
     "",
     [](Editors& e) { e.data_item("Area of grassland", nothing<DataItemsForm>()); },
     {},
     true},
    {"data item, economic text edited", "",
     [](Editors& e) {
         e.data_item("Milk produced", [](DataItemsForm& f) { f.Text6 = "More milk sold"; });
     },
     [](Tables& t) { expect_cell(t, "Data Items", 1, "Economic text", "text More milk sold"); },
     false},
    {"data item, a component ticked", "",
     [](Editors& e) {
         e.data_item("Area of grassland", [](DataItemsForm& f) { tick(f.List2, 8, true); });
     },
     [](Tables& t) {
         t["Data-Comp Links"].push_back({"Data ID=whole 8", "Component ID=whole 8"});
     },
     false},
    {"data item, its component unticked", "",
     [](Editors& e) {
         e.data_item("Area of grassland", [](DataItemsForm& f) { tick(f.List2, 7, false); });
     },
     [](Tables& t) {
         auto& links = t["Data-Comp Links"];
         links.erase(links.begin() + 6);
     },
     false},
    // Components: 3 and 9 have no crop; 9 is linked by a row 8 starts.
    {"component without crop, nothing edited",
     "",
     [](Editors& e) { e.component("Farm energy", nothing<CompMan>()); },
     {},
     true},
    {"component linked by another's row, nothing edited",
     "",
     [](Editors& e) { e.component("Hedgerows", nothing<CompMan>()); },
     {},
     true},
    {"component, name edited", "",
     [](Editors& e) { e.component("Hedgerows", [](CompMan& c) { c.Text2 = "Hedges"; }); },
     [](Tables& t) { expect_cell(t, "Components", 8, "Component Name", "text Hedges"); }, false},
    // Units: an empty short name.
    {"unit with an empty short name, nothing edited",
     "UPDATE [Units] SET [Unit_short] = NULL WHERE [Unit_ID] = 3",
     [](Editors& e) { e.unit("Litres", nothing<Units>()); },
     {},
     true},
    {"unit, long name edited", "UPDATE [Units] SET [Unit_short] = NULL WHERE [Unit_ID] = 3",
     [](Editors& e) { e.unit("Litres", [](Units& u) { u.Text1 = "Litres of fuel"; }); },
     [](Tables& t) { expect_cell(t, "Units", 2, "Unit_text", "text Litres of fuel"); }, false},
    // Component structure: an empty auto check on Dairy herd - Grassland (node 8).
    {"auto check left empty, nothing edited",
     "UPDATE [Component Structure] SET [Autocheck] = NULL WHERE [Parent ID] = 1 AND [Child ID] = 7",
     [](Editors& e) { e.auto_check(8, nothing<CompStructure>()); },
     {},
     true},
    {"auto check ticked",
     "UPDATE [Component Structure] SET [Autocheck] = NULL WHERE [Parent ID] = 1 AND [Child ID] = 7",
     [](Editors& e) { e.auto_check(8, [](CompStructure& c) { c.Check1 = true; }); },
     [](Tables& t) { expect_cell(t, "Component Structure", 2, "Autocheck", "whole 1"); }, false},
    // Modifiers: Feed additive's class 12 has empty scores, which its modifier's and its own
    // Save write as the "0" the score lists show; class 11's phrases stand first.
    {"modifier with every class scored, nothing edited",
     "UPDATE [Modifier Classes] SET [Capital costs] = '4', [Annual costs] = '1' "
     "WHERE [Class ID] = 12",
     [](Editors& e) { e.modifier("Feed additive", nothing<ModClass>()); },
     {},
     true},
    {"modifier with a class of empty scores, nothing edited: the scores become 0", "",
     [](Editors& e) { e.modifier("Feed additive", nothing<ModClass>()); },
     [](Tables& t) { scores_saved_as_zero(t, 2); }, false},
    {"modifier, name edited", "",
     [](Editors& e) {
         e.modifier("Feed additive", [](ModClass& m) { m.Text2 = "Feed additives"; });
     },
     [](Tables& t) {
         expect_cell(t, "Modifiers", 0, "Modifier Name", "text Feed additives");
         scores_saved_as_zero(t, 2);
     },
     false},
    {"modifier, Mod Type edited: its classes follow, their empty scores become 0", "",
     [](Editors& e) { e.modifier("Feed additive", [](ModClass& m) { m.Option1 = true; }); },
     [](Tables& t) {
         expect_cell(t, "Modifiers", 0, "Mod Type", "whole 1");
         for (int row : {0, 1, 2}) expect_cell(t, "Modifier Classes", row, "Mod Type", "whole 1");
         scores_saved_as_zero(t, 2);
     },
     false},
    {"class scored, nothing edited",
     "UPDATE [Modifier Classes] SET [Capital costs] = '4', [Annual costs] = '1' "
     "WHERE [Class ID] = 12",
     [](Editors& e) { e.modifier_class("Feed additive", "Seaweed additive", nothing<ModClass>()); },
     {},
     true},
    {"class with empty scores, nothing edited: the scores become 0", "",
     [](Editors& e) { e.modifier_class("Feed additive", "Seaweed additive", nothing<ModClass>()); },
     [](Tables& t) { scores_saved_as_zero(t, 2); }, false},
    {"class with phrases first in their table, nothing edited",
     "",
     [](Editors& e) { e.modifier_class("Feed additive", "Nitrate additive", nothing<ModClass>()); },
     {},
     true},
    {"class, capital costs score chosen", "",
     [](Editors& e) {
         e.modifier_class("Feed additive", "Nitrate additive",
                          [](ModClass& m) { choose(m.Combo1, "3"); });
     },
     [](Tables& t) { expect_cell(t, "Modifier Classes", 1, "Capital costs", "text 3"); }, false},
    // Calculations: 2 has an empty Suspend; 1's tokens stand first in their table.
    {"calculation with an empty Suspend, nothing edited",
     "",
     [](Editors& e) { e.calculation("Manure nitrous oxide", nothing<Calcs1>(), false); },
     {},
     true},
    {"calculation, description edited", "",
     [](Editors& e) {
         e.calculation(
             "Manure nitrous oxide", [](Calcs1& c) { c.Text1 = "Manure N2O"; }, false);
     },
     [](Tables& t) { expect_cell(t, "Calculations", 1, "Description", "text Manure N2O"); }, true},
    {"equation, nothing edited",
     "",
     [](Editors& e) { e.calculation("Enteric methane", nothing<Calcs1>(), true); },
     {},
     true},
    // References and case studies: no run reads them.
    {"reference with an empty URL, nothing edited",
     "",
     [](Editors& e) { e.reference("2", nothing<Refs>()); },
     {},
     true},
    {"reference, long text edited", "",
     [](Editors& e) {
         e.reference("2", [](Refs& r) { r.Text4 = "Jones, A. (2012) Soil carbon."; });
     },
     [](Tables& t) {
         expect_cell(t, "References", 1, "Ref Long", "text Jones, A. (2012) Soil carbon.");
     },
     true},
    {"mitigation option with empty notes, nothing edited",
     "",
     [](Editors& e) { e.mitigation_record(2, nothing<CaseStudyRecord>()); },
     {},
     true},
    {"mitigation option, effect edited", "",
     [](Editors& e) {
         e.mitigation_record(2,
                             [](CaseStudyRecord& r) { set_row(r, "Effect", "Much less methane"); });
     },
     [](Tables& t) {
         expect_cell(t, "Case Studies Mitigation", 1, "Effect", "text Much less methane");
     },
     true},
};

void check_save(const SaveCase& c) {
    SCOPED_TRACE(c.name);
    test::TempCoreDatabase db;
    if (*c.setup_sql) db.exec(QString::fromUtf8(c.setup_sql));
    ProgramState state = test::state_on(db);
    ScriptedDialogService dialogs;
    Tables expected = every_table(db.path());
    const QString identity_before = identity(db.path());
    Editors editors{state, dialogs};
    c.save(editors);
    if (c.changes) c.changes(expected);
    const Tables saved = every_table(db.path());
    for (const auto& [table, rows] : expected)
        EXPECT_EQ(saved.at(table), rows) << table.toStdString();
    EXPECT_EQ(identity(db.path()) == identity_before, c.identity_kept);
}

TEST(UneditedSaves, EachSaveWritesTheFieldsEditedAndLeavesEveryOtherValueAndRowAsStored) {
    for (const SaveCase& c : kCases) check_save(c);
}

// A record saved as it is first shown, a field whose control shows a value the row does not
// hold, and the rows a Save brings in step after another edit: each field is written where the
// Save's value differs from the stored one as the program's readers read it, and each row in
// step wherever it differs, edited or not.
const SaveCase kShownCases[] = {
    // A new modifier has a name and an ID only; the buttons show what they showed for the
    // modifier chosen before (Feed additive: Variable, Single), and its Save stores that, in the
    // modifier and in its class, with the class's scores as the "0" the score lists show.
    {"new modifier with a new class, saved as shown",
     "INSERT INTO [Modifiers] VALUES (7, 'Zz new modifier', NULL, NULL);"
     "INSERT INTO [Modifier Classes] VALUES (70, 'New class', 7, NULL, NULL, NULL)",
     [](Editors& e) { e.modifier("Zz new modifier", nothing<ModClass>()); },
     [](Tables& t) {
         expect_cell(t, "Modifiers", 6, "Mod Type", "whole 2");
         expect_cell(t, "Modifiers", 6, "Classes Type", "whole 2");
         expect_cell(t, "Modifier Classes", 14, "Mod Type", "whole 2");
         scores_saved_as_zero(t, 14);
     },
     false},
    // The class saved while Fixed was shown takes type 1; the modifier's Save with Variable
    // shown again (the type it stores) brings the class back to 2: the core ends as it was.
    // Every class of the modifier is scored, so that its Save has no empty score to write.
    {"class saved as Fixed, then its variable modifier saved",
     "UPDATE [Modifier Classes] SET [Capital costs] = '4', [Annual costs] = '1' "
     "WHERE [Class ID] = 12",
     [](Editors& e) {
         ModClass editor(e.state, e.dialogs, {}, PageOutput{});
         editor.load();
         choose(editor.List2, "Feed additive");
         choose(editor.List1, "Nitrate additive");
         editor.Option1 = true;
         EXPECT_TRUE(editor.Command7_click());
         editor.Option1 = false;
         EXPECT_TRUE(editor.Command6_click());
     },
     {},
     true},
    {"class with an empty copy of the Mod Type, its modifier saved with nothing edited",
     "UPDATE [Modifier Classes] SET [Mod Type] = NULL WHERE [Class ID] = 12",
     [](Editors& e) { e.modifier("Feed additive", nothing<ModClass>()); },
     [](Tables& t) {
         expect_cell(t, "Modifier Classes", 2, "Mod Type", "whole 2");
         scores_saved_as_zero(t, 2);
     },
     false},
    {"class with an empty copy of the Mod Type, saved with nothing edited",
     "UPDATE [Modifier Classes] SET [Mod Type] = NULL WHERE [Class ID] = 12",
     [](Editors& e) { e.modifier_class("Feed additive", "Seaweed additive", nothing<ModClass>()); },
     [](Tables& t) {
         expect_cell(t, "Modifier Classes", 2, "Mod Type", "whole 2");
         scores_saved_as_zero(t, 2);
     },
     false},
    // Phrase rows keep copies of the class's name; the class was renamed by another program.
    {"phrases naming the class's old name, its modifier saved with nothing edited",
     "UPDATE [Mod Class Economics] SET [Class Name] = 'Nitrate' WHERE [Class ID] = 11",
     [](Editors& e) { e.modifier("Feed additive", nothing<ModClass>()); },
     [](Tables& t) {
         for (int row : {0, 1})
             expect_cell(t, "Mod Class Economics", row, "Class Name", "text Nitrate additive");
         scores_saved_as_zero(t, 2);
     },
     false},
    {"phrases naming the class's old name, the class saved with nothing edited",
     "UPDATE [Mod Class Economics] SET [Class Name] = 'Nitrate' WHERE [Class ID] = 11",
     [](Editors& e) { e.modifier_class("Feed additive", "Nitrate additive", nothing<ModClass>()); },
     [](Tables& t) {
         for (int row : {0, 1})
             expect_cell(t, "Mod Class Economics", row, "Class Name", "text Nitrate additive");
     },
     false},
    // A new calculation has a description, component, class and Type only. Its lists show the
    // empty impact category (ItemData 0) and "CO2" (2), which Save stores; its Suspend shows
    // unticked, which every reader takes an empty one for, and stays empty.
    {"new calculation, saved as shown",
     "INSERT INTO [Calculations] VALUES (18, 5, 0, 1, NULL, NULL, 'New calculation', NULL, NULL)",
     [](Editors& e) { e.calculation("New calculation", nothing<Calcs1>(), false); },
     [](Tables& t) {
         expect_cell(t, "Calculations", 17, "Impact Cat", "whole 0");
         expect_cell(t, "Calculations", 17, "Calc Type", "whole 2");
     },
     false},
    // A component's level shows as the first unless it is stored 2; the component lists list
    // each level by its number, so an empty one is stored as shown.
    {"component with an empty level, saved with nothing edited",
     "UPDATE [Components] SET [Type] = NULL WHERE [Component ID] = 3",
     [](Editors& e) { e.component("Farm energy", nothing<CompMan>()); },
     [](Tables& t) { expect_cell(t, "Components", 2, "Type", "whole 1"); }, false},
    // Every other Save's controls show the stored value or what every reader takes an empty one
    // for ("Unknown", "None", 0, an empty text): a new record saved as shown writes nothing.
    {"new data item, saved as shown",
     "INSERT INTO [Data Items] ([Data ID], [Description]) VALUES (10, 'New item')",
     [](Editors& e) { e.data_item("New item", nothing<DataItemsForm>()); },
     {},
     true},
    {"new unit, saved as shown",
     "INSERT INTO [Units] ([Unit_ID], [Unit_text]) VALUES (5, 'Tonnes')",
     [](Editors& e) { e.unit("Tonnes", nothing<Units>()); },
     {},
     true},
    {"new reference, saved as shown",
     "INSERT INTO [References] VALUES (5, 'Green 2020', 'Green, B. (2020) Hedges.', NULL)",
     [](Editors& e) { e.reference("5", nothing<Refs>()); },
     {},
     true},
};

TEST(UneditedSaves, ARecordSavedAsShownAndTheRowsASaveBringsInStepAreStoredAsTheSaveGivesThem) {
    for (const SaveCase& c : kShownCases) check_save(c);
}

}  // namespace
}  // namespace kestran

namespace kestran {
namespace {

// A record's Save after another program wrote the same row between the load and the Save: a
// field only that program changed keeps its value, a field only the user changed gets the
// user's, and a field both changed to different values is asked about ("File changed"): Yes
// writes the user's value there, No writes nothing.
struct OtherWriteCase {
    const char* name;
    // What the other program commits between the load and the Save.
    const char* other_sql;
    std::function<void(Editors&)> save;
    // The answer to "File changed", where it is to be asked.
    std::optional<int> answer;
    // The cells the other's write and the Save are to change, on the tables as they stood.
    std::function<void(Tables&)> changes;
};

const OtherWriteCase kOtherWriteCases[] = {
    // Data Items: Milk produced (row 1).
    {"data item, economic text changed by both, No",
     "UPDATE [Data Items] SET [Economic text] = 'Milk cheque' WHERE [Data ID] = 2",
     [](Editors& e) {
         e.data_item("Milk produced", [](DataItemsForm& f) { f.Text6 = "More milk sold"; });
     },
     msgbox::No,
     [](Tables& t) { expect_cell(t, "Data Items", 1, "Economic text", "text Milk cheque"); }},
    {"data item, economic text changed by both, Yes: the other's short text stays",
     "UPDATE [Data Items] SET [Economic text] = 'Milk cheque', [Short] = 'Milk sold' "
     "WHERE [Data ID] = 2",
     [](Editors& e) {
         e.data_item("Milk produced", [](DataItemsForm& f) { f.Text6 = "More milk sold"; });
     },
     msgbox::Yes,
     [](Tables& t) {
         expect_cell(t, "Data Items", 1, "Economic text", "text More milk sold");
         expect_cell(t, "Data Items", 1, "Short", "text Milk sold");
     }},
    // Components: Winter wheat (row 7, crop 1), Hedgerows (row 8).
    {"component, crop changed by the other only, name by the user",
     "UPDATE [Components] SET [Crop ID] = 2 WHERE [Component ID] = 8",
     [](Editors& e) { e.component("Winter wheat", [](CompMan& c) { c.Text2 = "Wheat"; }); },
     std::nullopt,
     [](Tables& t) {
         expect_cell(t, "Components", 7, "Component Name", "text Wheat");
         expect_cell(t, "Components", 7, "Crop ID", "whole 2");
     }},
    {"component, crop changed by both to the same crop",
     "UPDATE [Components] SET [Crop ID] = 2 WHERE [Component ID] = 8",
     [](Editors& e) {
         e.component("Winter wheat", [](CompMan& c) {
             tick(c.List2, 1, false);
             tick(c.List2, 2, true);
         });
     },
     std::nullopt, [](Tables& t) { expect_cell(t, "Components", 7, "Crop ID", "whole 2"); }},
    {"component, name changed by both, No",
     "UPDATE [Components] SET [Component Name] = 'Hedge rows' WHERE [Component ID] = 9",
     [](Editors& e) { e.component("Hedgerows", [](CompMan& c) { c.Text2 = "Hedges"; }); },
     msgbox::No,
     [](Tables& t) { expect_cell(t, "Components", 8, "Component Name", "text Hedge rows"); }},
    // Units: Litres (row 2).
    {"unit, long name changed by both, No; the short name the other changed stays",
     "UPDATE [Units] SET [Unit_text] = 'Litres of fuel', [Unit_short] = 'L' WHERE [Unit_ID] = 3",
     [](Editors& e) { e.unit("Litres", [](Units& u) { u.Text1 = "Litres used"; }); }, msgbox::No,
     [](Tables& t) {
         expect_cell(t, "Units", 2, "Unit_text", "text Litres of fuel");
         expect_cell(t, "Units", 2, "Unit_short", "text L");
     }},
    // References: Jones 2012 (row 1) has no address.
    {"reference, long text changed by both, Yes: the address the other gave stays",
     "UPDATE [References] SET [Ref Long] = 'Jones, A. (2012) Soil carbon.', "
     "[URL] = 'http://example.org/jones2012' WHERE [Ref ID] = 2",
     [](Editors& e) {
         e.reference("2", [](Refs& r) { r.Text4 = "Jones, A. (2012) Soil carbon under crops."; });
     },
     msgbox::Yes,
     [](Tables& t) {
         expect_cell(t, "References", 1, "Ref Long",
                     "text Jones, A. (2012) Soil carbon under crops.");
         expect_cell(t, "References", 1, "URL", "text http://example.org/jones2012");
     }},
    // Calculations: Manure nitrous oxide (row 1) has an empty Suspend.
    {"calculation, Suspend and Impact Cat changed by the other only, description by the user",
     "UPDATE [Calculations] SET [Suspend] = 1, [Impact Cat] = 2 WHERE [Calc ID] = 2",
     [](Editors& e) {
         e.calculation(
             "Manure nitrous oxide", [](Calcs1& c) { c.Text1 = "Manure N2O"; }, false);
     },
     std::nullopt,
     [](Tables& t) {
         expect_cell(t, "Calculations", 1, "Description", "text Manure N2O");
         expect_cell(t, "Calculations", 1, "Suspend", "whole 1");
         expect_cell(t, "Calculations", 1, "Impact Cat", "whole 2");
     }},
    {"calculation, description changed by both, Yes: the other's Suspend stays",
     "UPDATE [Calculations] SET [Description] = 'Manure N2O emissions', [Suspend] = 1 "
     "WHERE [Calc ID] = 2",
     [](Editors& e) {
         e.calculation(
             "Manure nitrous oxide", [](Calcs1& c) { c.Text1 = "Manure N2O"; }, false);
     },
     msgbox::Yes,
     [](Tables& t) {
         expect_cell(t, "Calculations", 1, "Description", "text Manure N2O");
         expect_cell(t, "Calculations", 1, "Suspend", "whole 1");
     }},
};

TEST(UneditedSaves, ARecordSavedOverAnotherProgramsWriteKeepsItsChangesAndAsksWhereBothChanged) {
    for (const OtherWriteCase& c : kOtherWriteCases) {
        SCOPED_TRACE(c.name);
        test::TempCoreDatabase db;
        ProgramState state = test::state_on(db);
        ScriptedDialogService dialogs;
        Tables expected = every_table(db.path());
        if (c.answer) dialogs.answer_msgbox(*c.answer);
        Editors editors{state, dialogs,
                        [&] { test::changed_by_another_program(db.path(), c.other_sql); },
                        c.answer != msgbox::No, c.answer ? 1u : 0u};
        c.save(editors);
        c.changes(expected);
        const Tables saved = every_table(db.path());
        for (const auto& [table, rows] : expected)
            EXPECT_EQ(saved.at(table), rows) << table.toStdString();
        EXPECT_EQ(dialogs.asked().size(), c.answer ? 1u : 0u);
        if (c.answer && !dialogs.asked().empty()) {
            EXPECT_EQ(dialogs.asked()[0].title, kFileChangedTitle);
        }
    }
}

}  // namespace
}  // namespace kestran
