/*
 * Builds the settings dialog's five tab pages over a SettingsForm and shows the update check's
 * UpdateGrid beneath the updates tab. The constructor builds every page first, then loads the
 * form, installs a waiting downloader and only then copies the form into the widgets, because
 * show_form and show_updates touch controls on all pages. Apply and OK go through take_form, which
 * copies the widgets back into the form before the form validates and writes. Swatch and factor
 * buttons instead change the form directly and redisplay from it. The update table mirrors the
 * grid's rows below its header row, each shifted up by one.
 */
#include "settings_dialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "dialog_keys.h"
#include "downloader_handoff.h"
#include "entered_text_validator.h"
#include "grid_escape.h"
#include "norm_factor_grid_view.h"
#include "number_box_keys.h"
#include "program_state.h"

namespace kestran {
namespace {

// Section headings are plain labels whose own font is turned bold, so they keep the page's font
// family and size.
QLabel* heading(const QString& text) {
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// The object name is set apart from the caption, so each box carries the same name that show_form
// and take_form use for its form field.
QCheckBox* check_box(const QString& name, const QString& caption) {
    auto* box = new QCheckBox(caption);
    box->setObjectName(name);
    return box;
}

// The number holds red in its lowest byte, green in the next and blue in the third; higher bits
// are dropped. For example, 255 gives pure red and 65280 gives pure green.
QColor colour_of(int number) {
    return QColor(number & 0xFF, (number >> 8) & 0xFF, (number >> 16) & 0xFF);
}

}  // namespace

// form_ is built from services_, which is declared before it and so has already been moved in when
// form_ takes its references.
SettingsDialog::SettingsDialog(Services services, QWidget* parent)
    : QDialog(parent),
      services_(std::move(services)),
      form_(services_.state, services_.store, services_.dialogs) {
    setObjectName(QStringLiteral("Settings"));
    setWindowTitle(QStringLiteral("Settings"));
    // Only the minimise button is removed; the other title bar buttons keep the flags they had.
    setWindowFlags(windowFlags() & ~Qt::WindowMinimizeButtonHint);
    resize(720, 492);

    // Tabs are added in the order of the Tab enum, because select_tab uses the enum value directly
    // as the tab index.
    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("TabStrip1"));
    tabs_->addTab(build_other_settings(), QStringLiteral("Other Settings"));
    tabs_->addTab(build_other_impacts(), QStringLiteral("Other impacts"));
    tabs_->addTab(build_advanced(), QStringLiteral("Advanced"));
    tabs_->addTab(build_default_values(), QStringLiteral("Default values"));
    tabs_->addTab(build_updates(), QStringLiteral("Software and Database Updates"));

    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("Command2"));
    auto* apply_button = new QPushButton(QStringLiteral("Apply"));
    apply_button->setObjectName(QStringLiteral("Command3"));
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("Command1"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(apply_button, &QPushButton::clicked, this, [this] { apply(); });
    // OK closes the dialog only when apply succeeds; a refused GWP or a failed write leaves it
    // open with the user's entries intact.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (apply()) accept();
    });
    auto* bar = new QHBoxLayout;
    bar->addWidget(cancel);
    bar->addStretch();
    bar->addWidget(apply_button);
    bar->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(bar);
    // Elsewhere Escape is Cancel.
    keep_escape_in_grids(*this);
    keep_enter_in_boxes(*this);

    // Loading: the factors, a waiting downloader, then the controls.
    form_.load();
    copy_downloader_to_app_folder(services_.program_folder, services_.verifier, services_.dialogs);
    // Shown after form_.load so that the widgets start from the stored values rather than the
    // form's defaults.
    show_form();
    show_updates();
}

QWidget* SettingsDialog::build_other_settings() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(heading(QStringLiteral("Software Startup")));
    // Each box stands for the form field of the same number, and is copied to and from it in
    // show_form and take_form.
    check2_ = check_box(QStringLiteral("Check2"),
                        QStringLiteral("Show About dialog when software starts"));
    check6_ = check_box(QStringLiteral("Check6"),
                        QStringLiteral("Show open assessment dialog when software starts"));
    layout->addWidget(check2_);
    layout->addWidget(check6_);
    layout->addStretch();
    return page;
}

QWidget* SettingsDialog::build_other_impacts() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    check10_ = check_box(QStringLiteral("Check10"), QStringLiteral("Show other impact scores"));
    layout->addWidget(check10_);
    layout->addStretch();
    return page;
}

QWidget* SettingsDialog::build_advanced() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(heading(QStringLiteral("Mitigation Options Assesment")));
    check11_ = check_box(QStringLiteral("Check11"),
                         QStringLiteral("Do not calculate any mitigation options"));
    auto* check9 = check_box(QStringLiteral("Check9"),
                             QStringLiteral("Include carbon sequestration as a mitigation option"));
    // This box is kept disabled and is not held as a member, so show_form and take_form never set
    // or read it.
    check9->setEnabled(false);
    check7_ =
        check_box(QStringLiteral("Check7"),
                  QStringLiteral("Automatically remove components with zero mitigation potential"));
    check3_ = check_box(QStringLiteral("Check3"),
                        QStringLiteral("Prompt to display calculation options when applying "
                                       "mitigation options"));
    // The casts give the brace list one element type, which a range-for over mixed pointer types
    // needs.
    for (QWidget* w : {static_cast<QWidget*>(check11_), static_cast<QWidget*>(check9),
                       static_cast<QWidget*>(check7_), static_cast<QWidget*>(check3_)})
        layout->addWidget(w);
    layout->addWidget(heading(QStringLiteral("Assesment Output Data")));
    check8_ = check_box(QStringLiteral("Check8"),
                        QStringLiteral("Display data quality values (in addition to icons)"));
    layout->addWidget(check8_);
    layout->addWidget(heading(QStringLiteral("Colour coding")));

    auto* swatches = new QFormLayout;
    // Each swatch click lets the form pick the colour; the form asks again while the choice
    // matches another swatch. All three buttons are then repainted from the form. Nothing is
    // stored until Apply.
    auto swatch = [&](const QString& name, const QString& caption, SettingsForm::Swatch which) {
        auto* button = new QPushButton;
        button->setObjectName(name);
        button->setToolTip(QStringLiteral("Click to change colour"));
        button->setFixedSize(80, 22);
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QPushButton::clicked, this, [this, which] {
            form_.pick_colour(which);
            show_swatches();
        });
        swatches->addRow(caption, button);
        return button;
    };
    picture3_ = swatch(QStringLiteral("Picture3"), QStringLiteral("Emission decreases"),
                       SettingsForm::Swatch::Picture3);
    picture2_ = swatch(QStringLiteral("Picture2"), QStringLiteral("Emission increases"),
                       SettingsForm::Swatch::Picture2);
    picture1_ = swatch(QStringLiteral("Picture1"), QStringLiteral("No change"),
                       SettingsForm::Swatch::Picture1);
    layout->addLayout(swatches);
    auto* defaults = new QPushButton(QStringLiteral("Default"));
    defaults->setObjectName(QStringLiteral("Command4"));
    // Resets all three colours in the form only; the settings keep their old colours until Apply.
    connect(defaults, &QPushButton::clicked, this, [this] {
        form_.default_colours();
        show_swatches();
    });
    auto* row = new QHBoxLayout;
    row->addWidget(defaults);
    row->addStretch();
    layout->addLayout(row);
    layout->addStretch();
    return page;
}

QWidget* SettingsDialog::build_default_values() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(heading(QStringLiteral("Global Warming Potenital (GWP)")));
    auto* gwps = new QFormLayout;
    gwps->setLabelAlignment(Qt::AlignRight);
    gwps->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    text2_ = new QLineEdit;
    text2_->setObjectName(QStringLiteral("Text2"));
    text3_ = new QLineEdit;
    text3_->setObjectName(QStringLiteral("Text3"));
    // Both GWP boxes get the same fixed width, this dialog's key filter, and a validator. The
    // validator accepts text through form_.number_text_taken and reports refused text under the
    // box's field name. The name is copied into the lambda because the pair ends with the loop.
    for (const auto& boxed : {std::pair{text2_, QStringLiteral("Methane (CH4)")},
                              std::pair{text3_, QStringLiteral("Nitrous Oxide (N2O)")}}) {
        QLineEdit* box = boxed.first;
        const QString field = boxed.second;
        box->setFixedWidth(90);
        box->installEventFilter(this);
        box->setValidator(new EnteredTextValidator(
            [this](const QString& text) { return form_.number_text_taken(text); },
            [this, field](const QString& text) { form_.gwp_text_refused(field, text); }, box));
    }
    gwps->addRow(QStringLiteral("Methane (CH4)"), text2_);
    gwps->addRow(QStringLiteral("Nitrous Oxide (N2O)"), text3_);
    layout->addLayout(gwps);

    layout->addWidget(heading(QStringLiteral("Normalisation Factors")));
    auto* buttons = new QHBoxLayout;
    auto button = [&](const QString& name, const QString& caption, auto action) {
        auto* b = new QPushButton(caption);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, action);
        buttons->addWidget(b);
    };
    // What is typed next goes into the new row: left on "Add", the focus would take the text's
    // spaces as further clicks, each adding an empty row.
    button(QStringLiteral("Command5"), QStringLiteral("Add"), [this] {
        // add_factor returns false, after its own message, once the list already holds the most
        // factors the program reads; the grid is then left as it is.
        if (!form_.add_factor()) return;
        factors_->refresh();
        factors_->open_edit();
    });
    button(QStringLiteral("Command6"), QStringLiteral("Delete"), [this] {
        // Every factor button changes the form's list, then refreshes the grid, which holds no
        // rows of its own.
        form_.factors.delete_current_row();
        factors_->refresh();
    });
    button(QStringLiteral("Command7"), QStringLiteral("Default"), [this] {
        form_.factors.reset_default();
        factors_->refresh();
    });
    buttons->addStretch();
    layout->addLayout(buttons);
    // Made after its buttons, to follow them in the order Tab takes.
    factors_ = new NormFactorGridView(form_, services_.state.decimal_char());
    layout->addWidget(factors_, 1);
    return page;
}

QWidget* SettingsDialog::build_updates() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* check = new QPushButton(QStringLiteral("Check for updates"));
    check->setObjectName(QStringLiteral("Command9"));
    connect(check, &QPushButton::clicked, this, [this] { check_for_updates(); });
    auto* row = new QHBoxLayout;
    row->addWidget(check);
    row->addStretch();
    layout->addLayout(row);

    // Two table rows show grid rows 1 and 2; the grid's header row becomes the column labels. The
    // fixed height fits the header, two rows and both frames, so no scroll bar appears.
    update_table_ = new QTableWidget(2, 5);
    update_table_->setObjectName(QStringLiteral("MSFlexGrid1"));
    update_table_->verticalHeader()->setVisible(false);
    update_table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    update_table_->setSelectionMode(QAbstractItemView::NoSelection);
    auto* header = update_table_->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(UpdateGrid::Item, QHeaderView::Stretch);
    update_table_->setFixedHeight(header->sizeHint().height() +
                                  2 * update_table_->verticalHeader()->defaultSectionSize() +
                                  2 * update_table_->frameWidth());
    connect(update_table_, &QTableWidget::cellClicked, this, [this](int row, int col) {
        // Table rows start below the grid's header row, so a click on the first table row hands
        // over item 1, which Services names the database.
        const int grid_row = row + 1;
        // A hand-over happens only on a Download cell that holds text, and only when a hand_off
        // callback was supplied.
        if (col == UpdateGrid::Download &&
            !updates_.MSFlexGrid1.TextMatrix(grid_row, col).isEmpty() && services_.hand_off)
            services_.hand_off(grid_row);
    });
    layout->addWidget(update_table_);

    label7_ = new QLabel(QStringLiteral("Click 'download' column to download an update"));
    label7_->setObjectName(QStringLiteral("Label7"));
    label34_ = new QLabel;
    label34_->setObjectName(QStringLiteral("Label34"));
    // A pale yellow label that starts hidden; show_updates sets its text from the grid.
    label34_->setStyleSheet(QStringLiteral("background: #FFFFC0"));
    label34_->setVisible(false);
    layout->addWidget(label7_);
    layout->addWidget(label34_);
    layout->addStretch();
    return page;
}

// The grid goes while the form it edits is still there: its edit box may still hand it a change
// as the window closes.
SettingsDialog::~SettingsDialog() { delete factors_; }

void SettingsDialog::select_tab(Tab tab) { tabs_->setCurrentIndex(tab); }

// After the check, the table and labels are redrawn from updates_ so they show its outcome.
UpdateCheckEnd SettingsDialog::check_for_updates() {
    // Every check of this dialog is one the user asked for, even one asked while the start-up's
    // silent check waits for the server: it tells its outcome.
    const UpdateCheckEnd end =
        checkforupdates(updates_, services_.updates, services_.dialogs, false);
    show_updates();
    return end;
}

// The caller must have loaded the form; this overwrites every check box and both GWP boxes, then
// repaints the swatches and the factor grid.
void SettingsDialog::show_form() {
    check2_->setChecked(form_.Check2);
    check3_->setChecked(form_.Check3);
    check6_->setChecked(form_.Check6);
    check7_->setChecked(form_.Check7);
    check8_->setChecked(form_.Check8);
    check10_->setChecked(form_.Check10);
    check11_->setChecked(form_.Check11);
    text2_->setText(form_.Text2);
    text3_->setText(form_.Text3);
    show_swatches();
    factors_->refresh();
}

// Colours and factors are not copied here, since their buttons and grid edit the form directly.
void SettingsDialog::take_form() {
    form_.Check2 = check2_->isChecked();
    form_.Check3 = check3_->isChecked();
    form_.Check6 = check6_->isChecked();
    form_.Check7 = check7_->isChecked();
    form_.Check8 = check8_->isChecked();
    form_.Check10 = check10_->isChecked();
    form_.Check11 = check11_->isChecked();
    form_.Text2 = text2_->text();
    form_.Text3 = text3_->text();
}

void SettingsDialog::show_swatches() {
    const std::pair<QPushButton*, SettingsForm::Swatch> swatches[] = {
        {picture1_, SettingsForm::Swatch::Picture1},
        {picture2_, SettingsForm::Swatch::Picture2},
        {picture3_, SettingsForm::Swatch::Picture3}};
    // name() gives the colour as "#rrggbb", which the style sheet takes as the button's
    // background.
    for (const auto& [button, which] : swatches)
        button->setStyleSheet(QStringLiteral("background: %1; border: 1px solid #808080")
                                  .arg(colour_of(form_.colour(which)).name()));
}

void SettingsDialog::show_updates() {
    const Grid& grid = updates_.MSFlexGrid1;
    QStringList header;
    // Header labels come from the grid's header row, one for each grid column.
    for (int c = 0; c < grid.Cols(); ++c) header << grid.TextMatrix(UpdateGrid::Header, c);
    update_table_->setHorizontalHeaderLabels(header);
    for (int r = 1; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c) {
            auto* item = new QTableWidgetItem(grid.TextMatrix(r, c));
            // Columns 1 to 3 are centred, and the Download column is drawn underlined in blue to
            // look like a link.
            if (c >= 1 && c <= 3) item->setTextAlignment(Qt::AlignCenter);
            if (c == UpdateGrid::Download) {
                QFont font = item->font();
                font.setUnderline(true);
                item->setFont(font);
                item->setForeground(QColor(0, 0, 192));
            }
            // Grid row r goes to table row r - 1, matching the +1 in the cell-click handler.
            update_table_->setItem(r - 1, c, item);
        }
    // Label7's visibility follows updates_, while label34_ only has its text set.
    label7_->setVisible(updates_.Label7_visible);
    label34_->setText(updates_.Label34);
}

bool SettingsDialog::apply() {
    // The widgets are copied in first so the form validates what the user sees, not what was
    // loaded.
    take_form();
    // On refusal the form has already shown its message; the boxes keep the text as typed so it
    // can be corrected.
    if (!form_.apply()) return false;
    // What the runs use: the whole number kept, not the figure typed.
    text2_->setText(form_.Text2);
    text3_->setText(form_.Text3);
    return true;
}

bool SettingsDialog::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses in the two GWP boxes are checked. A refused key is consumed by returning
    // true, and every other event goes on to QDialog's filter.
    if ((watched == text2_ || watched == text3_) && event->type() == QEvent::KeyPress) {
        // A paste by its keys is checked as the text it makes, by the box's validator.
        if (number_box_refuses_key(static_cast<QLineEdit*>(watched), static_cast<QKeyEvent*>(event),
                                   services_.state.decimal_char()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace kestran
