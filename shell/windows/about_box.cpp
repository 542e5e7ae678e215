/*
 * Builds the about dialog from fixed widgets placed in twips and converted by px, over an
 * AboutBoxModel that holds the show-at-start choice. The three pictures call the open_about_page
 * callback when clicked. The check box writes each toggle into the model, and OK calls the model's
 * ok() before accepting. The dialog has a fixed size and a white background.
 */
#include "about_box.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>

#include "twips.h"

namespace kestran {
namespace {

// A picture at a place of the box that opens a page when clicked.
class PagePicture : public QLabel {
  public:
    // Keeps the callback for the label's life. The pointing-hand cursor and the tool tip are the
    // only signs that it can be clicked.
    PagePicture(const QString& name, const QPixmap& picture, const QString& tip,
                std::function<void()> open, QWidget* parent)
        : QLabel(parent), open_(std::move(open)) {
        setObjectName(name);
        setPixmap(picture);
        setToolTip(tip);
        setCursor(Qt::PointingHandCursor);
    }

  protected:
    // The release of any mouse button opens the page; the press is left to QLabel.
    void mouseReleaseEvent(QMouseEvent*) override { open_(); }

  private:
    std::function<void()> open_;
};

// Converts a twips rectangle to pixels, each of its four values through px on its own.
QRect twips_rect(int left, int top, int width, int height) {
    return {px(left), px(top), px(width), px(height)};
}

}  // namespace

AboutBox::AboutBox(ProgramState& state, SettingsStore& settings, const QString& graphics_folder,
                   std::function<void()> open_about_page, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      model_(state, settings) {
    setObjectName(QStringLiteral("Splash1"));
    setWindowTitle(QStringLiteral("About"));
    // 8280 by 2835 twips. The fixed size together with the fixed-size window hint keeps the box
    // from being resized.
    setFixedSize(px(8280), px(2835));
    // Auto-fill with a white Window colour paints the whole box white behind every child.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    const QDir graphics(graphics_folder);

    auto* product = new PagePicture(QStringLiteral("Image1"),
                                    QPixmap(graphics.filePath(QStringLiteral("kestran_logo.png"))),
                                    kAboutPageTip, open_about_page, this);
    product->setGeometry(twips_rect(120, 120, 1875, 1875));

    auto* name = new QLabel(QStringLiteral("Kestran Greenhouse Gas Abatement Planner"), this);
    name->setObjectName(QStringLiteral("Label1"));
    name->setWordWrap(true);
    name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    name->setStyleSheet(QStringLiteral("color: rgb(0,128,0); font: bold 13.5pt 'Sans Serif';"));
    name->setGeometry(twips_rect(2160, 120, 4815, 1095));

    auto* funder = new PagePicture(QStringLiteral("Image3"),
                                   QPixmap(graphics.filePath(QStringLiteral("funder_logo.png"))),
                                   kAboutPageTip, open_about_page, this);
    funder->setGeometry(twips_rect(7200, 120, 1020, 690));

    auto* version = new QLabel(about_version_text(), this);
    version->setObjectName(QStringLiteral("Label2"));
    version->setStyleSheet(QStringLiteral("font: bold 9.75pt 'Sans Serif';"));
    version->setGeometry(twips_rect(2160, 1320, 5655, 255));

    auto* show = new QCheckBox(QStringLiteral("Show this dialog when the program starts"), this);
    show->setObjectName(QStringLiteral("Check1"));
    // The box starts from the model's stored value. The toggled connection is made after
    // setChecked, so this first state is not written back into the model.
    show->setChecked(model_.show_at_start());
    show->setGeometry(twips_rect(2160, 1800, 4695, 375));
    connect(show, &QCheckBox::toggled, this, [this](bool on) { model_.set_show_at_start(on); });

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setDefault(true);
    ok->setGeometry(twips_rect(7200, 1800, 975, 375));
    // ok() runs before accept(), while the dialog is still open.
    connect(ok, &QPushButton::clicked, this, [this] {
        model_.ok();
        accept();
    });

    // The banner's left part lies outside the box.
    auto* banner = new PagePicture(QStringLiteral("Image2"),
                                   QPixmap(graphics.filePath(QStringLiteral("about_banner.png"))),
                                   kAboutPageTip, open_about_page, this);
    // A left of -1080 twips makes the banner start outside the box, so only the part from the
    // box's left edge on is seen. Added last, it is drawn above earlier children where they
    // overlap.
    banner->setGeometry(twips_rect(-1080, 2280, 9375, 570));
}

}  // namespace kestran
