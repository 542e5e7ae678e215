#include "downloader_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "downloader.h"
#include "key_choice.h"

namespace kestran::downloader {
namespace {
QLabel* bold_label(const QString& family) {
    auto* label = new QLabel;
    QFont font(family);
    font.setPointSizeF(8.25);
    font.setBold(true);
    label->setFont(font);
    return label;
}

QLabel* caption_label(const QString& text) {
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}
}  // namespace

DownloaderWindow::DownloaderWindow(Downloader& downloader, QWidget* parent)
    : QDialog(parent), downloader_(downloader), command_pictures_([this](int picture) {
          static constexpr QStyle::StandardPixmap kPictures[] = {
              QStyle::SP_ArrowDown, QStyle::SP_MediaPause, QStyle::SP_DialogCloseButton};
          return QIcon(style()
                           ->standardIcon(kPictures[picture])
                           .pixmap(48, 48)
                           .scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation));
      }) {
    setObjectName(QStringLiteral("Downloader"));
    resize(682, 355);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("MSFlexGrid1"));
    grid_->setColumnCount(downloader_.MSFlexGrid1.Cols());
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setFocusPolicy(Qt::NoFocus);
    grid_->setWordWrap(false);
    grid_->horizontalHeader()->setSectionResizeMode(column::Description, QHeaderView::Stretch);
    for (int col = 0; col < grid_->columnCount(); ++col) {
        grid_->setColumnHidden(col, col != column::Description && col != column::State);
    }

    label11_ = new QLabel;
    label11_->setObjectName(QStringLiteral("Label11"));
    label10_ = new QLabel;
    label10_->setObjectName(QStringLiteral("Label10"));
    label10_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* totals = new QHBoxLayout;
    totals->addWidget(label11_);
    totals->addStretch();
    totals->addWidget(label10_);

    label1_ = bold_label(QStringLiteral("MS Sans Serif"));
    label1_->setObjectName(QStringLiteral("Label1"));
    label5_ = bold_label(QStringLiteral("Verdana"));
    label5_->setObjectName(QStringLiteral("Label5"));
    label6_ = bold_label(QStringLiteral("Verdana"));
    label6_->setObjectName(QStringLiteral("Label6"));
    label9_ = bold_label(QStringLiteral("MS Sans Serif"));
    label9_->setObjectName(QStringLiteral("Label9"));
    // The end of a run names every file it left and why: on one line that would widen the
    // window past the screen.
    for (QLabel* label : {label1_, label9_}) label->setWordWrap(true);
    bar1_ = new QProgressBar;
    bar1_->setObjectName(QStringLiteral("ProgressBar1"));
    bar2_ = new QProgressBar;
    bar2_->setObjectName(QStringLiteral("ProgressBar2"));
    for (QProgressBar* bar : {bar1_, bar2_}) bar->setTextVisible(false);

    commands_ = new QListWidget;
    commands_->setObjectName(QStringLiteral("ListView1"));
    commands_->setViewMode(QListView::IconMode);
    commands_->setIconSize(QSize(48, 48));
    commands_->setGridSize(QSize(150, 80));
    commands_->setMovement(QListView::Static);
    commands_->setFlow(QListView::LeftToRight);
    commands_->setWrapping(false);
    commands_->setFrameShape(QFrame::NoFrame);
    commands_->setMouseTracking(true);
    commands_->setFixedHeight(90);
    // The clicked item becomes the selected one even when ghosted, so that the command sees
    // the ghosting and does nothing.
    const auto choose = [this](int row) {
        downloader_.set_selected_item(row + 1);
        downloader_.item_click();
    };
    connect(commands_, &QListWidget::itemClicked, this,
            [this, choose](QListWidgetItem* item) { choose(commands_->row(item)); });
    // An item reached by a key is the selected one, which Enter runs; the key starts nothing.
    choose_on_keys(*commands_, [choose](const QModelIndex& item) {
        choose(item.row());
        return true;
    });
    commands_->viewport()->installEventFilter(this);
    commands_->installEventFilter(this);

    auto* frame3 = new QGridLayout;
    frame3->setColumnStretch(2, 1);
    frame3->addWidget(label1_, 0, 2);
    frame3->addWidget(caption_label(QStringLiteral("Current file download:")), 1, 0);
    frame3->addWidget(label5_, 1, 1);
    frame3->addWidget(bar1_, 1, 2);
    frame3->addWidget(label9_, 2, 2);
    frame3->addWidget(caption_label(QStringLiteral("Total download status:")), 3, 0);
    frame3->addWidget(label6_, 3, 1);
    frame3->addWidget(bar2_, 3, 2);
    frame3->addWidget(commands_, 4, 0, 1, 3);
    frame3->setColumnMinimumWidth(1, 57);

    // The working controls' frame, never shown: it holds the test button only.
    auto* frame2 = new QGroupBox(QStringLiteral("Invisible controls"), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    frame2->hide();
    command1_ = new QPushButton(QStringLiteral("Command1"), frame2);
    command1_->setObjectName(QStringLiteral("Command1"));
    connect(command1_, &QPushButton::clicked, this, [this] { downloader_.Command1_click(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(totals);
    layout->addLayout(frame3);

    connect(&downloader_, &Downloader::changed, this, &DownloaderWindow::refresh);
    connect(&downloader_, &Downloader::ended, this, [this] {
        ending_ = true;
        close();
        QApplication::quit();
    });
    refresh();
}

void DownloaderWindow::sync_selected_item() {
    if (commands_->currentRow() >= 0) downloader_.set_selected_item(commands_->currentRow() + 1);
}

void DownloaderWindow::refresh() {
    const Grid& cells = downloader_.MSFlexGrid1;
    grid_->setRowCount(std::max(cells.Rows() - 1, 0));
    QStringList headers;
    for (int col = 0; col < cells.Cols(); ++col) headers << cells.TextMatrix(0, col);
    grid_->setHorizontalHeaderLabels(headers);
    for (int row = 1; row < cells.Rows(); ++row) {
        for (int col = 0; col < cells.Cols(); ++col) {
            auto* item = new QTableWidgetItem(cells.TextMatrix(row, col));
            if (col == 0 || col == column::State) item->setTextAlignment(Qt::AlignCenter);
            item->setToolTip(cells.TextMatrix(row, column::Reason));
            grid_->setItem(row - 1, col, item);
        }
    }
    // The grid keeps room for all of its few rows: text wrapped below it grows the window
    // instead of hiding a row whose state the text is about.
    grid_->setMinimumHeight(2 * grid_->frameWidth() +
                            grid_->horizontalHeader()->sizeHint().height() +
                            grid_->verticalHeader()->length());
    if (downloader_.highlighted_row > 0) grid_->selectRow(downloader_.highlighted_row - 1);
    if (downloader_.top_row > 1 && grid_->rowCount() > 0) {
        grid_->scrollToItem(grid_->item(std::min(downloader_.top_row, grid_->rowCount()) - 1, 1),
                            QAbstractItemView::PositionAtTop);
    }

    setWindowTitle(downloader_.Caption);
    command1_->setEnabled(downloader_.Command1_enabled);
    label1_->setText(downloader_.Label1);
    label5_->setText(downloader_.Label5);
    label6_->setText(downloader_.Label6);
    label9_->setText(downloader_.Label9);
    label10_->setText(downloader_.Label10);
    label11_->setText(downloader_.Label11);
    for (auto [bar, model] : {std::pair{bar1_, &downloader_.ProgressBar1},
                              std::pair{bar2_, &downloader_.ProgressBar2}}) {
        bar->setRange(int(model->Min), int(model->Max));
        bar->setValue(int(model->Value));
    }

    const int current = commands_->currentRow();
    commands_->clear();
    for (std::size_t i = 0; i < downloader_.ListView1.size(); ++i) {
        const CommandItem& command = downloader_.ListView1[i];
        auto* item = new QListWidgetItem(command_pictures_(static_cast<int>(i % 3)), command.Text);
        if (command.Ghosted) item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
        commands_->addItem(item);
    }
    if (current >= 0 && current < commands_->count()) commands_->setCurrentRow(current);

    if (downloader_.busy_cursor) {
        setCursor(Qt::WaitCursor);
    } else {
        unsetCursor();
    }
}

bool DownloaderWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (watched == commands_->viewport()) downloader_.mouse_down();
            break;
        case QEvent::MouseButtonRelease:
            // After the list has reported its click.
            if (watched == commands_->viewport()) {
                QMetaObject::invokeMethod(
                    this, [this] { downloader_.mouse_up(); }, Qt::QueuedConnection);
            }
            break;
        case QEvent::MouseMove:
            commands_->setFocus();
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (watched == commands_ && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
                sync_selected_item();
                downloader_.key_press(13);
                return true;
            }
            break;
        }
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

void DownloaderWindow::closeEvent(QCloseEvent* event) {
    if (ending_) {
        event->accept();
        return;
    }
    event->ignore();
    downloader_.close_window();
}

// Escape runs the same close sequence as the close box.
void DownloaderWindow::reject() {
    if (!ending_) downloader_.close_window();
}

void DownloaderWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    grid_->setColumnWidth(column::State, grid_->width() / 5);
    downloader_.Sizecontrols(grid_->viewport()->height() + grid_->horizontalHeader()->height(),
                             grid_->horizontalHeader()->height());
}

}  // namespace kestran::downloader
