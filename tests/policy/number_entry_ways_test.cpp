// One number, every way a user brings it in: the policy data grid's keys, its editor's paste or
// drop, the grid's Paste, a proforma's text cell, a farm quantity, a warming-potential box, a
// normalisation factor's value cell of the settings and the policy window's factor box, on
// machines whose decimal mark is that of C, de_DE and fr_FR. Each way gives the same figure or the
// same refusal; the other of "." and "," is a group separator between threes or refused, never a
// decimal mark. Typed key by key, a text gives the figure its paste gives, or a key the box does
// not take is said in words where it was typed.

#include <xlsxwriter.h>

#include <QFile>
#include <QLocale>
#include <functional>
#include <optional>

#include "entered_number.h"
#include "norm_factors.h"
#include "number_entry_keys.h"
#include "number_text.h"
#include "policy_central_fixture.h"
#include "quantity_entry.h"
#include "settings_form.h"
#include "wizard_steps.h"
#include "zip_entry_reader.h"
#include "zip_writer.h"

namespace kestran {
namespace {

using test::PolicyCentralTest;

// What a way in left: the figure the calculation counts, or a refusal (nothing).
using Outcome = std::optional<double>;

class NumberEntryWaysTest : public PolicyCentralTest,
                            public testing::WithParamInterface<const char*> {
  protected:
    // The practice project's data grid on a machine with `locale`'s decimal mark.
    void open_on(const char* locale) {
        separator = QLocale(QString::fromLatin1(locale)).decimalPoint().at(0);
        state.decimal_separator = QString(separator);
        // The warming potentials the start-up reads, which the settings dialog's Apply keeps.
        state.ch4_gwp = 25;
        state.n2o_gwp = 298;
        opened();
        model().option_click(QStringLiteral("3"));
        ASSERT_TRUE(data_cell_editable(model().project.FixedModsDataID, 1));
    }
    Grid& data() { return model().project.FixedModsData; }
    // The data cell's figure as the calculation reads a stored cell.
    Outcome counted() const {
        return parse_stored_number(model_->project.FixedModsData.TextMatrix(1, 1));
    }
    // The cell set to "7" and nothing said yet, before each way in.
    void reset() {
        model().cell_edited(1, 1, QStringLiteral("7"));
        said_before = dialogs.asked().size();
    }
    // A way's outcome: the counted figure, or nothing when it refused in words and left "7".
    Outcome outcome() {
        bool refused = false;
        for (std::size_t i = said_before; i < dialogs.asked().size(); ++i)
            refused = refused || dialogs.asked()[i].kind == QStringLiteral("MsgBox");
        if (refused) {
            EXPECT_EQ(data().TextMatrix(1, 1), QStringLiteral("7"));
            return std::nullopt;
        }
        return counted();
    }

    // Key by key into the cell's editor, each key through the editor's filter and check; a key
    // the filter swallows is said at the editor (`said_keys`).
    Outcome typed(const QString& text) {
        reset();
        said_keys = 0;
        QString held;
        for (const QChar key : text) {
            if (data_editor_key(key, held, separator) != EditorKey::Accept) {
                if (!typed_key_refusal(key, held, separator).isEmpty()) ++said_keys;
                continue;
            }
            const std::optional<QString> next = data_editor_text(held + key, held, separator);
            if (!next) {
                dialogs.answer_msgbox(msgbox::OK);
                model().typed_value_refused(1, 1, held + key);
                continue;
            }
            held = *next;
            model().cell_edited(1, 1, held);
        }
        model().editor_closed(1, 1, held);
        return outcome();
    }
    // Ctrl+V, the menu's Paste, a middle click or a drop into the open editor.
    Outcome into_editor(const QString& text) {
        reset();
        if (const std::optional<QString> held = data_editor_text(text, QString(), separator)) {
            model().cell_edited(1, 1, *held);
        } else {
            dialogs.answer_msgbox(msgbox::OK);
            model().typed_value_refused(1, 1, text);
        }
        return outcome();
    }
    // Edit > Paste on the cell.
    Outcome pasted(const QString& text) {
        reset();
        view.selection = {1, 1, 1, 1};
        view.clipboard = text;
        dialogs.answer_msgbox(msgbox::OK);
        model().paste();
        return outcome();
    }
    // A proforma whose cell for the data cell is a text cell holding `text`.
    Outcome from_proforma(const QString& text) {
        reset();
        const QString path = core.file_path(QStringLiteral("typed.xlsx"));
        write_text_proforma(path, text);
        dialogs.answer_file(path);
        dialogs.answer_msgbox(msgbox::OK);
        model().import_proforma();
        return outcome();
    }
    void write_text_proforma(const QString& path, const QString& text) {
        lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
        lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
        for (int r = 0; r < data().Rows(); ++r)
            for (int c = 0; c < data().Cols(); ++c) {
                const QString cell = r == 1 && c == 1 ? text : data().TextMatrix(r, c);
                if (cell.isEmpty()) continue;
                worksheet_write_string(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c),
                                       cell.toUtf8().constData(), nullptr);
            }
        ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
    }
    // Pasted or dropped into a farm quantity's editor, as the wizard's readers count it; a text
    // the editor does not take is refused in words by the wizard.
    Outcome as_quantity(const QString& text) {
        const std::optional<QString> held = typed_number_text(text, separator);
        if (!held) {
            QuantitiesEditor editor(state, dialogs);
            expect_words_for_refused(text, [&] { editor.steps.Text2_refused(text); });
            return std::nullopt;
        }
        return parse_stored_number(*held);
    }
    // The wizard's steps with as much around them as the quantities' editor needs.
    struct QuantitiesEditor {
        QuantitiesEditor(ProgramState& state, DialogService& dialogs)
            : steps(state, dialogs, models, {ListView1, List6, MSFlexGrid4}, flags, rules) {}
        TreeModel TreeView1, TreeView2, TreeView3;
        Grid MSFlexGrid2{2, 4};
        ListModel List5, List3, List2, List6;
        ListViewModel ListView1;
        Grid MSFlexGrid4{2, 4};
        WizardModels models{TreeView1, TreeView2, TreeView3, MSFlexGrid2, List5, List3, List2};
        WizardFlags flags;
        ProgramState rules_state;
        TreeCheckRules rules{rules_state, models, flags};
        WizardSteps steps;
    };
    // Pasted or dropped into the Methane box, before Apply rounds it.
    Outcome in_settings_box(const QString& text) {
        SettingsForm form(state, settings, dialogs);
        const std::optional<QString> held = form.number_text_taken(text);
        if (!held) {
            expect_words_for_refused(
                text, [&] { form.gwp_text_refused(QStringLiteral("Methane (CH4)"), text); });
            return std::nullopt;
        }
        return parse_number(*held, separator);
    }
    // Pasted or dropped into a factor's value cell of the settings, applied, and read as the
    // policy window reads the user's factors.
    Outcome in_settings_factor(const QString& text) {
        SettingsForm form(state, settings, dialogs);
        form.load();
        form.factors.reset_default();
        form.factors.set_current(1, NormFactorGrid::Value);
        form.factors.set_edit_text(QStringLiteral("7"));
        const std::optional<QString> held = form.number_text_taken(text);
        if (!held) {
            expect_words_for_refused(text, [&] { form.factor_value_refused(1, text); });
            EXPECT_EQ(form.factors.grid().TextMatrix(1, NormFactorGrid::Value), u"7");
            return std::nullopt;
        }
        form.factors.set_edit_text(*held);
        EXPECT_TRUE(form.apply());
        Grid loaded;
        load_norm_factors_from_settings(loaded, settings, state.decimal_separator);
        return parse_stored_number(loaded.TextMatrix(1, 2));
    }
    // Pasted or dropped into the policy window's factor box, then Add; read as a save reads it.
    Outcome in_policy_factor(const QString& text) {
        Grid& factors = model().project.MSFlexGrid3;
        const int rows = factors.Rows();
        model().add_factor_show();
        model().window.factor_title = QStringLiteral("Pasted");
        model().window.factor_value = text;
        dialogs.answer_msgbox(msgbox::OK);
        said_before = dialogs.asked().size();
        model().add_factor_confirm();
        if (factors.Rows() == rows) {
            EXPECT_EQ(dialogs.asked().size(), said_before + 1);
            EXPECT_EQ(dialogs.asked().back().prompt.contains(u"groups of three"),
                      has_misplaced_group_separator(text, separator));
            return std::nullopt;
        }
        return parse_stored_number(factors.TextMatrix(rows, 2));
    }
    // A text the box does not take is refused in one message naming it and why; a misplaced
    // group separator is named as such.
    void expect_words_for_refused(const QString& text, const std::function<void()>& refuse) {
        const std::size_t before = dialogs.asked().size();
        dialogs.answer_msgbox(msgbox::OK);
        refuse();
        ASSERT_EQ(dialogs.asked().size(), before + 1);
        const QString said = dialogs.asked().back().prompt;
        const QString why = has_misplaced_group_separator(text, separator)
                                ? misplaced_group_separator_text(separator)
                                : typed_text_refusal(text, separator);
        EXPECT_FALSE(why.isEmpty());
        EXPECT_TRUE(said.contains(QStringLiteral("not \"%1\": %2.").arg(text, why)))
            << said.toStdString();
    }

    QChar separator;
    std::size_t said_before = 0;
    int said_keys = 0;
};

// The figure each text gives on a "." machine and on a "," one; typing it key by key gives the
// same, its keys the editor swallows (the mark it does not take) aside, except where noted.
struct WaysCase {
    const char* text;
    Outcome on_point;
    Outcome on_comma;
};

const WaysCase kWaysCases[] = {
    {"1000", 1000, 1000},
    {"1,000", 1000, 1},
    {"1.000", 1, 1000},
    {"1,000,000", 1000000, std::nullopt},
    {"1.000.000", std::nullopt, 1000000},
    {"1,234.5", 1234.5, std::nullopt},
    {"1.234,5", std::nullopt, 1234.5},
    {"2,5", std::nullopt, 2.5},
    {"2.5", 2.5, std::nullopt},
    {"0,117", std::nullopt, 0.117},
    {"12abc", std::nullopt, std::nullopt},
    // Texts no key of these boxes types: refused in words, never kept as they stand.
    {"abc", std::nullopt, std::nullopt},
    {"-5", std::nullopt, std::nullopt},
    {"+5", std::nullopt, std::nullopt},
    {"1e3", std::nullopt, std::nullopt},
    {"1 000", std::nullopt, std::nullopt},
};

TEST_P(NumberEntryWaysTest, EveryWayInGivesTheSameFigureOrTheSameRefusal) {
    open_on(GetParam());
    {
        for (const WaysCase& c : kWaysCases) {
            const QString text = QString::fromLatin1(c.text);
            SCOPED_TRACE(c.text);
            const Outcome expected = separator == u'.' ? c.on_point : c.on_comma;
            EXPECT_EQ(into_editor(text), expected) << "editor paste or drop";
            EXPECT_EQ(pasted(text), expected) << "grid paste";
            EXPECT_EQ(from_proforma(text), expected) << "proforma text cell";
            EXPECT_EQ(as_quantity(text), expected) << "farm quantity";
            EXPECT_EQ(in_settings_box(text), expected) << "settings box";
            EXPECT_EQ(in_settings_factor(text), expected) << "settings factor cell";
            EXPECT_EQ(in_policy_factor(text), expected) << "policy factor box";
            // The keys: the group separator is swallowed, so a text that reads as a figure types
            // as that figure; a refused text's keys run its digits together as the user sees.
            if (expected) {
                EXPECT_EQ(typed(text), expected) << "typed";
            }
        }
    }
}

// Texts as a user types or pastes them into a box for an unsigned figure, those whose keys a box
// does not take among them: another decimal mark, a sign, an exponent, a blank, letters.
const char* const kKeyedTexts[] = {"27.9", "27,9", "2,5",   "2.5",   "1,5",   "1.5", "0,117", "1e3",
                                   "-5",   "+5",   "1,000", "1.000", "1 000", "abc", "12abc", "7"};

// What typing a text key by key left in a box, and how many of its keys the box said in words
// that it did not take; a key dropped without a word is counted apart.
struct KeysTyped {
    QString held;
    int said = 0;
    int dropped_silently = 0;
};

KeysTyped type_keys(const QString& text, QChar separator,
                    const std::function<bool(QChar key, const QString& held)>& takes) {
    KeysTyped typed;
    for (const QChar key : text) {
        if (takes(key, typed.held)) {
            typed.held += key;
        } else if (typed_key_refusal(key, typed.held, separator).isEmpty()) {
            ++typed.dropped_silently;
        } else {
            ++typed.said;
        }
    }
    return typed;
}

// Each box's keys, as its filter takes them, against the same text pasted into it: with no key
// said in words, typing gives the figure the paste gives (a paste refused in words then is a
// typed figure said in words too); no key is dropped without a word. Under "," machines "27.9"
// typed into the Methane box says "." is not taken before it could become 279.
TEST_P(NumberEntryWaysTest, TypedKeyByKeyATextGivesItsPastedFigureOrSaysWhyNot) {
    open_on(GetParam());
    SettingsForm gwp_form(state, settings, dialogs);
    NormFactorGrid factor_cell;
    factor_cell.reset_default();
    factor_cell.set_current(1, NormFactorGrid::Value);
    const auto figure_of = [this](const QString& held) -> Outcome {
        return parse_number(held, separator);
    };
    const struct {
        const char* box;
        std::function<bool(QChar, const QString&)> takes;
        std::function<Outcome(const QString&)> pasted;
    } boxes[] = {
        {"farm quantity",
         [&](QChar key, const QString& held) { return Text2_accepts(held, key, separator); },
         [&](const QString& text) { return as_quantity(text); }},
        {"settings box",
         [&](QChar key, const QString& held) { return gwp_form.gwp_accepts(key, held); },
         [&](const QString& text) { return in_settings_box(text); }},
        {"settings factor cell",
         [&](QChar key, const QString& held) {
             factor_cell.set_edit_text(held);
             return factor_cell.edit_accepts(key, separator);
         },
         [&](const QString& text) { return in_settings_factor(text); }},
        {"policy factor box",
         [&](QChar key, const QString& held) { return number_field_accepts(key, held, separator); },
         [&](const QString& text) { return in_policy_factor(text); }},
    };
    for (const char* const t : kKeyedTexts) {
        const QString text = QString::fromLatin1(t);
        SCOPED_TRACE(t);
        for (const auto& box : boxes) {
            SCOPED_TRACE(box.box);
            const KeysTyped keys = type_keys(text, separator, box.takes);
            EXPECT_EQ(keys.dropped_silently, 0);
            const Outcome pasted = box.pasted(text);
            if (keys.said == 0) {
                EXPECT_EQ(figure_of(keys.held), pasted);
            }
        }
        // The data grid's editor, through the window's model, against its three ways in whole.
        const Outcome typed_in = typed(text);
        if (said_keys == 0) {
            EXPECT_EQ(typed_in, into_editor(text)) << "data grid editor";
            EXPECT_EQ(typed_in, pasted(text)) << "data grid paste";
            EXPECT_EQ(typed_in, from_proforma(text)) << "proforma text cell";
        }
    }
    // The figures the keys of another machine's text would have made of it are each said.
    const QString other_mark = QString(group_separator_for(separator));
    for (const QString& text : {QStringLiteral("27") + other_mark + QStringLiteral("9"),
                                QStringLiteral("1e3"), QStringLiteral("-5")}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(type_keys(text, separator,
                            [&](QChar key, const QString& held) {
                                return gwp_form.gwp_accepts(key, held);
                            })
                      .said,
                  1);
    }
}

// A paste refused at several cells names them, the count first; one with more than five names
// the first five and how many more. The cells keep what they held.
class RefusedPasteTest : public NumberEntryWaysTest {};

TEST_F(RefusedPasteTest, NamesEveryRefusedCellWithTheirCount) {
    open_on("C");
    if (HasFatalFailure()) return;
    Grid& grid = data();
    ASSERT_GE(grid.Rows(), 3);
    reset();
    view.selection = {1, 1, 2, 1};
    view.clipboard = QStringLiteral("-1\n1,00\n");
    dialogs.answer_msgbox(msgbox::OK);
    model().paste();
    const QString said = dialogs.asked().back().prompt;
    EXPECT_TRUE(said.startsWith(QStringLiteral("2 values of the data grid cannot be calculated "
                                               "with:\nThe value \"-1\" for \"%1\" in row 1 (")
                                    .arg(grid.TextMatrix(0, 1))))
        << said.toStdString();
    EXPECT_TRUE(said.contains(
        QStringLiteral("The value \"1,00\" for \"%1\" in row 2 (").arg(grid.TextMatrix(0, 1))))
        << said.toStdString();
    EXPECT_TRUE(
        said.contains(QStringLiteral("is not a number: this computer's decimal mark is "
                                     "\".\", and \",\" may only part the whole digits "
                                     "into groups of three")))
        << said.toStdString();
    EXPECT_TRUE(said.endsWith(QStringLiteral("\nNothing was changed."))) << said.toStdString();
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("7"));
}

// A proforma whose data cell is a number cell beyond the range ("1e309") is refused naming that
// cell, as any value the cell cannot hold is, instead of as a workbook that could not be read.
TEST_P(NumberEntryWaysTest, AProformaNumberBeyondTheRangeNamesItsCell) {
    open_on(GetParam());
    {
        reset();
        const QString written = core.file_path(QStringLiteral("written.xlsx"));
        model().cell_edited(1, 1, QStringLiteral("987654"));
        dialogs.answer_file(written);
        model().create_proforma();
        ASSERT_TRUE(test::sheet_cell_holds_number(written, "B2"));
        // The same workbook with the number cell's figure beyond the range.
        std::vector<std::pair<QString, QByteArray>> entries;
        for (const char* name :
             {"[Content_Types].xml", "_rels/.rels", "docProps/app.xml", "docProps/core.xml",
              "xl/workbook.xml", "xl/_rels/workbook.xml.rels", "xl/worksheets/sheet1.xml",
              "xl/styles.xml", "xl/theme/theme1.xml", "xl/sharedStrings.xml"}) {
            QByteArray bytes = test::zip_entry(written, QString::fromLatin1(name));
            if (bytes.isEmpty()) continue;
            bytes.replace("<v>987654</v>", "<v>1E+309</v>");
            entries.emplace_back(QString::fromLatin1(name), bytes);
        }
        const QString beyond = core.file_path(QStringLiteral("beyond.xlsx"));
        test::write_zip(beyond, entries);
        reset();
        dialogs.answer_file(beyond);
        dialogs.answer_msgbox(msgbox::OK);
        model().import_proforma();
        ASSERT_GT(dialogs.asked().size(), said_before);
        const QString said = dialogs.asked().back().prompt;
        EXPECT_EQ(dialogs.asked().back().title, kCannotImportTitle);
        EXPECT_TRUE(said.startsWith(QStringLiteral("The value \"1E+309\" for \"%1\" in row 1 (")
                                        .arg(data().TextMatrix(0, 1))))
            << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("is beyond the range"))) << said.toStdString();
        EXPECT_EQ(data().TextMatrix(1, 1), QStringLiteral("7"));
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, NumberEntryWaysTest, testing::Values("C", "de_DE", "fr_FR"));

}  // namespace
}  // namespace kestran
