#include "page_cover.h"

#include <QFile>
#include <QMovie>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QUrl>

namespace kestran {

namespace {

// The browser's margin around a page's body.
constexpr int kBodyMargin = 8;

// The pictures a page shows, as its tags name them.
QStringList pictures_of(const QTextDocument& page) {
    QStringList pictures;
    for (QTextBlock block = page.begin(); block.isValid(); block = block.next())
        for (auto part = block.begin(); !part.atEnd(); ++part) {
            const QTextCharFormat format = part.fragment().charFormat();
            if (format.isImageFormat()) pictures << format.toImageFormat().name();
        }
    pictures.removeDuplicates();
    return pictures;
}

}  // namespace

PageCover::PageCover(const QFont& font, QWidget* parent) : QWidget(parent), font_(font) {}

PageCover::~PageCover() = default;

void PageCover::draw_page(const QString& path) {
    clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    page_ = std::make_unique<QTextDocument>();
    page_->setDefaultFont(font_);
    page_->setDocumentMargin(kBodyMargin);
    page_->setBaseUrl(QUrl::fromLocalFile(path));
    page_->setHtml(QString::fromUtf8(file.readAll()));
    // An animated picture is drawn a frame at a time, as the browser shows it.
    for (const QString& picture : pictures_of(*page_)) {
        auto movie =
            std::make_unique<QMovie>(page_->baseUrl().resolved(QUrl(picture)).toLocalFile());
        if (!movie->isValid() || movie->frameCount() < 2) continue;
        connect(movie.get(), &QMovie::frameChanged, this, [this, picture, at = movie.get()] {
            page_->addResource(QTextDocument::ImageResource, QUrl(picture), at->currentImage());
            update();
        });
        movie->start();
        pictures_.push_back(std::move(movie));
    }
    update();
}

void PageCover::clear() {
    pictures_.clear();
    page_.reset();
    update();
}

void PageCover::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A page's background picture is tiled from the pane's corner, as the browser lays it.
    const QBrush background = page_ ? page_->rootFrame()->frameFormat().background() : QBrush();
    painter.fillRect(rect(), background.style() != Qt::NoBrush ? background : QBrush(Qt::white));
    if (!page_) return;
    page_->setTextWidth(width());
    page_->drawContents(&painter, rect());
}

}  // namespace kestran
