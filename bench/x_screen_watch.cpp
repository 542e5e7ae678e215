/*
 * Watches a screen area over a separate XCB connection. The constructor opens the connection and
 * picks the root window; read grabs the area's pixels and now passes them to the naming function.
 * start looks once and then starts a thread that looks every 4 ms. note, called from both threads
 * under seen_lock_, keeps each change with its time since start, and stop ends the thread after
 * one last look.
 */
#include "x_screen_watch.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace kestran {

XScreenWatch::XScreenWatch(QRect area, Name name) : area_(area), name_(std::move(name)) {
    int screen_number = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screen_number);
    // On any failure connection_ stays null, so connected() is false and read returns an empty
    // image.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screen_number && screens.rem; ++i) xcb_screen_next(&screens);
    // Screens shallower than 24 bits are refused, since read copies four bytes per pixel.
    if (!screens.rem || screens.data->root_depth < 24) {
        xcb_disconnect(connection);
        return;
    }
    root_ = screens.data->root;
    connection_ = connection;
}

// The thread is joined before the connection closes, because it reads through that connection.
XScreenWatch::~XScreenWatch() {
    if (watching_) stop();
    if (connection_) xcb_disconnect(connection_);
}

QImage XScreenWatch::read() {
    if (!connection_) return {};
    const xcb_get_image_cookie_t cookie = xcb_get_image(
        connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, static_cast<int16_t>(area_.x()),
        static_cast<int16_t>(area_.y()), static_cast<uint16_t>(area_.width()),
        static_cast<uint16_t>(area_.height()), ~0u);
    xcb_get_image_reply_t* reply = xcb_get_image_reply(connection_, cookie, nullptr);
    if (!reply) return {};
    // A screen of depth 24 sends 32 bits a pixel, rows unpadded beyond that.
    QImage image(area_.width(), area_.height(), QImage::Format_RGB32);
    const auto* data = xcb_get_image_data(reply);
    const int length = xcb_get_image_data_length(reply);
    const qsizetype row = static_cast<qsizetype>(area_.width()) * 4;
    // A reply shorter than width × 4 × height gives an empty image rather than a read past its
    // data.
    if (length >= row * area_.height())
        for (int y = 0; y < area_.height(); ++y)
            std::memcpy(image.scanLine(y), data + row * y, static_cast<std::size_t>(row));
    else
        image = QImage();
    // XCB replies are allocated with malloc, so they are released with free.
    std::free(reply);
    return image;
}

QString XScreenWatch::now() { return name_(read()); }

void XScreenWatch::note(const QString& content) {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    // The time is taken before locking, so waiting for the lock does not shift the stamp.
    std::lock_guard lock(seen_lock_);
    if (seen_.empty() || seen_.back().content != content) seen_.push_back({content, seconds});
}

void XScreenWatch::start() {
    {
        std::lock_guard lock(seen_lock_);
        seen_.clear();
    }
    started_ = std::chrono::steady_clock::now();
    // The first look is taken before `start` returns, so that what the area held when the watch
    // began is seen however late a busy machine schedules the watching thread.
    note(now());
    watching_ = true;
    watcher_ = std::thread([this] {
        while (watching_) {
            note(now());
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
    });
}

std::vector<XScreenWatch::Seen> XScreenWatch::stop() {
    // Clearing the flag ends the loop after at most one more look and sleep; joining first keeps
    // the final note last.
    watching_ = false;
    if (watcher_.joinable()) watcher_.join();
    note(now());
    std::lock_guard lock(seen_lock_);
    return seen_;
}

QString policy_pane_content(const QImage& image) {
    const auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) < 4 && std::abs(qGreen(a) - qGreen(b)) < 4 &&
               std::abs(qBlue(a) - qBlue(b)) < 4;
    };
    int title = 0;
    int picture = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Colours match when each channel differs by less than 4. More than 200 title-bar
            // pixels mean a page even if the picture also shows; otherwise more than 20 picture
            // pixels mean waiting.
            if (near(line[x], qRgb(0x8C, 0xC6, 0xFF)) || near(line[x], qRgb(0xEB, 0xA1, 0x33)))
                ++title;
            else if (near(line[x], qRgb(0x3A, 0x5F, 0x8F)))
                ++picture;
        }
    }
    if (title > 200) return QStringLiteral("page");
    return picture > 20 ? QStringLiteral("waiting") : QStringLiteral("other");
}

}  // namespace kestran
