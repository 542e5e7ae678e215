#include "admin_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "admin_forms.h"
#include "grid_table_model.h"
#include "window_teardown.h"

namespace kestran {
namespace {

// The console's places are kept in twips, 15 to the pixel.
constexpr int px(int twips) { return twips / 15; }

constexpr int kImageSize = px(1875);

}  // namespace

// The console's wait pointer and the repaint after each step of the sequence.
class AdminWindow::Busy : public BusyIndicator {
  public:
    explicit Busy(AdminWindow& window) : window_(window) {}
    void set_busy(bool busy) override {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    }
    void repaint() override {
        window_.show_checks();
        window_.QWidget::repaint();
    }

  private:
    AdminWindow& window_;
};

AdminWindow::AdminWindow(ProgramState& state, DialogService& dialogs, SettingsStore& settings,
                         const QString& program_folder, const FormOpener* forms,
                         int sequence_delay_ms, QWidget* parent,
                         const std::function<void()>& open_wizard)
    : QWidget(parent, Qt::Window), busy_(std::make_unique<Busy>(*this)) {
    setObjectName(QStringLiteral("Admin"));
    setWindowTitle(QStringLiteral("KESTRAN"));
    const QDir graphics(QDir(program_folder).filePath(QStringLiteral("graphics")));
    setWindowIcon(QIcon(graphics.filePath(QStringLiteral("kestran.png"))));
    // The places were laid out for a smaller font: they grow with the font so that the longest
    // one-line caption fits its button, keeping their arrangement.
    scale_ =
        std::max(1.0, (fontMetrics().horizontalAdvance(QStringLiteral("Pre-processing All")) + 16) /
                          static_cast<double>(px(1455)));
    resize(at(10140), at(9660));
    if (!forms) {
        register_admin_forms(own_forms_, state, dialogs, settings, open_wizard, this);
        forms = &own_forms_;
    }
    AdminServices services;
    services.program_folder = program_folder;
    services.dialogs = &dialogs;
    services.busy = busy_.get();
    services.forms = forms;
    services.sequence_delay_ms = sequence_delay_ms;
    admin_ = std::make_unique<Admin>(state, std::move(services));

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(
        QPixmap(graphics.filePath(QStringLiteral("kestran_logo.png")))
            .scaled(kImageSize, kImageSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    Image2->setAlignment(Qt::AlignCenter);
    Image2->resize(kImageSize, kImageSize);

    struct FormButton {
        const char* name;
        const char* caption;
        int left;
        int top;
        AdminForm form;
    };
    const FormButton form_buttons[] = {
        {"Command7", "Data Components", 120, 120, AdminForm::CompMan},
        {"Command2", "Component Stucture", 1320, 120, AdminForm::CompStructure},
        {"Command13", "Enterprise - Components", 2520, 120, AdminForm::EntMap},
        {"Command3", "Farm Typology", 3720, 120, AdminForm::Typology},
        {"Command6", "Units", 120, 1320, AdminForm::Units},
        {"Command1", "References", 1320, 1320, AdminForm::Refs},
        {"Command4", "Modifiers", 120, 2520, AdminForm::ModClass},
        {"Command19", "Data Items", 1320, 2520, AdminForm::DataItems},
        {"Command10", "Data", 120, 3720, AdminForm::Data3},
        {"Command18", "Calculations", 1320, 3720, AdminForm::Calcs1},
        {"Command20", "Case Studies", 120, 4920, AdminForm::Case1},
    };
    for (const FormButton& b : form_buttons) {
        QPushButton* Command =
            button(b.name, QString::fromUtf8(b.caption), b.left, b.top, 1095, 1095);
        Command->setEnabled(admin_->can_open(b.form));
        const AdminForm form = b.form;
        connect(Command, &QPushButton::clicked, this, [this, form] { admin_->open_form(form); });
    }
    connect(button("Command21", QStringLiteral("Back up database"), 120, 6120, 1095, 1095),
            &QPushButton::clicked, this, [this] { admin_->Command21_click(); });
    connect(button("Command22", QStringLiteral("Time trials"), 3360, 1920, 1335, 1215),
            &QPushButton::clicked, this, [this] { admin_->Command22_click(); });
    connect(button("Command24", QStringLiteral("Pre-processing All"), 2760, 3960, 1455, 375),
            &QPushButton::clicked, this, [this] { admin_->Command24_click(); });
    connect(button("Command9", QStringLiteral("Pre-processing 1"), 2760, 4440, 1455, 375),
            &QPushButton::clicked, this, [this] { admin_->Command9_click(); });
    connect(button("Command11", QStringLiteral("Pre-processing 2"), 2760, 4920, 1455, 375),
            &QPushButton::clicked, this, [this] { admin_->Command11_click(); });
    connect(button("Command23", QStringLiteral("Pre-processing 3"), 2760, 5400, 1455, 375),
            &QPushButton::clicked, this, [this] { admin_->Command23_click(); });
    bool* marks[3] = {&admin_->Check1, &admin_->Check2, &admin_->Check3};
    for (int i = 0; i < 3; ++i) {
        checks_[i] = new QCheckBox(this);
        checks_[i]->setObjectName(QStringLiteral("Check%1").arg(i + 1));
        checks_[i]->setGeometry(at(4320), at(4440 + 480 * i), at(375), at(375));
        bool* mark = marks[i];
        connect(checks_[i], &QCheckBox::toggled, this, [mark](bool on) { *mark = on; });
    }

    // Developer tools and leftovers that nothing shows.
    QPushButton* Command14 =
        button("Command14", QStringLiteral("Farm Assessment Wizard"), 3720, 1320, 1095, 1095);
    Command14->setEnabled(admin_->can_open(AdminForm::ProfWiz1));
    connect(Command14, &QPushButton::clicked, this,
            [this] { admin_->open_form(AdminForm::ProfWiz1); });
    QPushButton* Command15 =
        button("Command15", QStringLiteral("Full Tree"), 4920, 120, 1095, 1095);
    QPushButton* Command5 = button("Command5", QStringLiteral("Data"), 4920, 1320, 1095, 1095);
    QPushButton* Command8 =
        button("Command8", QStringLiteral("System Components"), 4920, 2520, 1095, 1095);
    Command5->setEnabled(false);
    Command8->setEnabled(false);

    auto* Frame1 = new QGroupBox(
        QStringLiteral("Code for retrieving relevant Mod combo ID using modifier classes"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setStyleSheet(QStringLiteral("QGroupBox { background-color: #FFFFC0; }"));
    Frame1->setGeometry(at(5000), at(3960), at(4500), at(4500));
    auto* frame_layout = new QVBoxLayout(Frame1);
    auto* Command12 = new QPushButton(QStringLiteral("Command12"), Frame1);
    Command12->setObjectName(QStringLiteral("Command12"));
    auto* List1 = new QListWidget(Frame1);
    List1->setObjectName(QStringLiteral("List1"));
    auto* List2 = new QListWidget(Frame1);
    List2->setObjectName(QStringLiteral("List2"));
    grid1_ = new GridTableModel(admin_->MSFlexGrid1, this);
    grid2_ = new GridTableModel(admin_->MSFlexGrid2, this);
    for (auto [name, model] :
         {std::pair{"MSFlexGrid1", grid1_}, std::pair{"MSFlexGrid2", grid2_}}) {
        auto* view = new QTableView(Frame1);
        view->setObjectName(QString::fromUtf8(name));
        view->setModel(model);
        view->verticalHeader()->hide();
        frame_layout->addWidget(view);
    }
    frame_layout->insertWidget(0, Command12);
    frame_layout->addWidget(List1);
    frame_layout->addWidget(List2);
    connect(Command12, &QPushButton::clicked, this, [this] {
        admin_->Command12_click();
        grid1_->refresh();
        grid2_->refresh();
    });
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{Command14, Command15, Command5, Command8, Frame1})
        hidden->hide();
}

AdminWindow::~AdminWindow() { delete_child_widgets(*this); }

int AdminWindow::at(int twips) const { return qRound(px(twips) * scale_); }

QPushButton* AdminWindow::button(const char* name, const QString& caption, int left, int top,
                                 int width, int height) {
    auto* b = new QPushButton(this);
    b->setObjectName(QString::fromUtf8(name));
    b->setGeometry(at(left), at(top), at(width), at(height));
    b->setAccessibleName(caption);
    // A caption wraps inside its square button, which a push button's own text cannot.
    auto* text = new QLabel(caption, b);
    text->setObjectName(QStringLiteral("caption"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QVBoxLayout(b);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(text);
    return b;
}

void AdminWindow::show_checks() {
    const bool marks[3] = {admin_->Check1, admin_->Check2, admin_->Check3};
    for (int i = 0; i < 3; ++i) {
        const QSignalBlocker blocker(checks_[i]);
        checks_[i]->setChecked(marks[i]);
    }
}

void AdminWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The client area: offscreen and Wayland windows report no outer frame.
    if (!isMinimized()) Image2->move(width() - kImageSize - px(240), px(120));
}

void show_administration(ProgramState& state, DialogService& dialogs, SettingsStore& settings,
                         const QString& program_folder, const std::function<void()>& open_wizard) {
    static QPointer<AdminWindow> console;
    if (!console) {
        console = new AdminWindow(state, dialogs, settings, program_folder, nullptr, 10000, nullptr,
                                  open_wizard);
        console->setAttribute(Qt::WA_DeleteOnClose);
    }
    console->showMaximized();
    console->raise();
    console->activateWindow();
}

}  // namespace kestran
