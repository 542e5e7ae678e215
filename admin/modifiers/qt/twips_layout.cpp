#include "twips_layout.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QStringList>

namespace kestran {

// The forms were drawn for a small system font; the present fonts are larger, so the forms are
// drawn a fifth larger than one pixel per 15 twips.
int twips(int length) { return length * 4 / 50; }

void place(QWidget& widget, int left, int top, int width, int height) {
    widget.setGeometry(twips(left), twips(top), twips(width), twips(height));
}

void set_wrapped_caption(QAbstractButton& button, const QString& caption) {
    const QFontMetrics metrics(button.font());
    const int room = button.width() - 8;
    QStringList lines;
    for (const QString& word : caption.split(QLatin1Char(' '))) {
        if (!lines.isEmpty() &&
            metrics.horizontalAdvance(lines.last() + QLatin1Char(' ') + word) <= room)
            lines.last() += QLatin1Char(' ') + word;
        else
            lines << word;
    }
    button.setText(lines.join(QLatin1Char('\n')));
    button.setToolTip(caption);
}

}  // namespace kestran
