#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

struct xcb_connection_t;

namespace kestran {

// What the X server holds in one area of its screen, read on a connection of the watch's own
// (`DISPLAY`), so that it is read as the server has it, also while the program's own thread is
// busy and has drawn nothing since. Each image read is put into words by `name`.
class XScreenWatch {
  public:
    using Name = std::function<QString(const QImage&)>;
    struct Seen {
        QString content;
        // From the start of the watch.
        double seconds = 0;
    };

    XScreenWatch(QRect area, Name name);
    ~XScreenWatch();
    XScreenWatch(const XScreenWatch&) = delete;
    XScreenWatch& operator=(const XScreenWatch&) = delete;

    // False when the X server cannot be reached.
    bool connected() const { return connection_ != nullptr; }
    // The area as the server holds it now, in words.
    QString now();
    // Reads the area once at once, then over and over on a thread of its own, until `stop`.
    void start();
    // What the area showed in turn since `start`, a change at a time, ending with what it shows
    // now.
    std::vector<Seen> stop();

  private:
    QImage read();
    void note(const QString& content);

    QRect area_;
    Name name_;
    xcb_connection_t* connection_ = nullptr;
    unsigned root_ = 0;
    std::mutex seen_lock_;
    std::vector<Seen> seen_;
    std::chrono::steady_clock::time_point started_;
    std::atomic<bool> watching_{false};
    std::thread watcher_;
};

// The contents of the policy window's page pane in an image of its top: "page" where a page's
// title bar shows (the project pages' blue, the results pages' orange), "waiting" where the
// waiting page's picture shows (its blue arc) and no title bar, else "other" (a panel, or
// nothing yet).
QString policy_pane_content(const QImage& image);

}  // namespace kestran
