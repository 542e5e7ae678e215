#pragma once

#include <QDialog>

#include "window_icons.h"

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace kestran::downloader {

class Downloader;

// The downloader's window: shows the fields of its Downloader and forwards the list's clicks,
// Enter and the close box to it.
class DownloaderWindow : public QDialog {
    Q_OBJECT
  public:
    explicit DownloaderWindow(Downloader& downloader, QWidget* parent = nullptr);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;

  private:
    void refresh();
    void sync_selected_item();

    Downloader& downloader_;
    bool ending_ = false;
    QTableWidget* grid_;
    QLabel *label1_, *label5_, *label6_, *label9_, *label10_, *label11_;
    QProgressBar *bar1_, *bar2_;
    QListWidget* commands_;
    QPushButton* command1_;
    // The commands' three pictures, made once for every refresh of the list.
    WindowIcons command_pictures_;
};

}  // namespace kestran::downloader
