#pragma once

#include <QFont>
#include <QWidget>
#include <memory>
#include <vector>

class QMovie;
class QTextDocument;

namespace kestran {

// The cover the policy window's page pane raises over its page browser while the browser would
// still show an earlier page. Blank, or drawing a small page of the window's own (the waiting
// page) itself: the browser's renderer puts a new page on the screen only in its own time, a
// second or more on a busy machine, while the window draws this at once. Drawn over the browser
// rather than in its place: a widget Qt takes as opaque would keep the browser under it from
// being drawn at all, and the browser's page then stops drawing its frames too.
class PageCover : public QWidget {
  public:
    // `font`: the page browser's standard font, in which the page's text is set.
    PageCover(const QFont& font, QWidget* parent = nullptr);
    ~PageCover() override;

    // Draws the page written at `path`, its pictures read beside it and moving as the browser
    // shows them. A page that cannot be read leaves the cover blank.
    void draw_page(const QString& path);
    void clear();
    // True while the cover draws a page.
    bool draws_page() const { return page_ != nullptr; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QFont font_;
    std::unique_ptr<QTextDocument> page_;
    std::vector<std::unique_ptr<QMovie>> pictures_;
};

}  // namespace kestran
