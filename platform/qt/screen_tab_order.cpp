#include "screen_tab_order.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QScrollArea>
#include <QWidget>
#include <algorithm>
#include <climits>

#include "widget_kind.h"

namespace kestran {

namespace {

constexpr const char* kTabFirst = "kestran_tab_first";

// A control Tab stops on; one whose focus goes to another widget is reached through that one.
bool takes_tab(const QWidget& widget) {
    return (widget.focusPolicy() & Qt::TabFocus) && !widget.focusProxy();
}

// Whether the controls inside `widget` are the window's to order: those of a frame that takes no
// focus, of a group box and of a scroll area. A control's inner widgets are its own.
bool holds_controls(const QWidget& widget) {
    return !takes_tab(widget) || qobject_cast<const QGroupBox*>(&widget) ||
           qobject_cast<const QScrollArea*>(&widget);
}

std::vector<QWidget*> child_widgets(const QWidget& widget) {
    std::vector<QWidget*> children;
    for (QObject* child : widget.children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow()) children.push_back(w);
    return children;
}

bool has_controls(const QWidget& widget) {
    if (takes_tab(widget)) return true;
    const std::vector<QWidget*> children = child_widgets(widget);
    return std::any_of(children.begin(), children.end(),
                       [](const QWidget* child) { return has_controls(*child); });
}

struct Placed {
    QWidget* widget;
    QRect rect;
};

// Parts `items` wherever no item spans the gap between two of them, from top to bottom (`rows`)
// or from left to right; one part when nothing parts them.
std::vector<std::vector<Placed>> parted(std::vector<Placed> items, bool rows) {
    const auto span = [rows](const Placed& p) {
        return rows ? std::pair(p.rect.top(), p.rect.top() + p.rect.height())
                    : std::pair(p.rect.left(), p.rect.left() + p.rect.width());
    };
    std::stable_sort(items.begin(), items.end(),
                     [&span](const Placed& a, const Placed& b) { return span(a) < span(b); });
    std::vector<std::vector<Placed>> parts;
    int reached = INT_MIN;
    for (const Placed& item : items) {
        const auto [from, to] = span(item);
        if (parts.empty() || from >= reached) parts.emplace_back();
        parts.back().push_back(item);
        reached = std::max(reached, to);
    }
    return parts;
}

void read_in_order(std::vector<Placed> items, std::vector<QWidget*>& order) {
    if (items.size() > 1)
        for (const bool rows : {true, false}) {
            std::vector<std::vector<Placed>> parts = parted(items, rows);
            if (parts.size() < 2) continue;
            for (std::vector<Placed>& part : parts) read_in_order(std::move(part), order);
            return;
        }
    std::stable_sort(items.begin(), items.end(), [](const Placed& a, const Placed& b) {
        return std::pair(a.rect.top(), a.rect.left()) < std::pair(b.rect.top(), b.rect.left());
    });
    for (const Placed& item : items) order.push_back(item.widget);
}

void add_controls(QWidget& frame, std::vector<QWidget*>& controls) {
    std::vector<Placed> shown;
    std::vector<QWidget*> hidden;
    for (QWidget* child : child_widgets(frame)) {
        if (!has_controls(*child)) continue;
        if (child->isVisibleTo(&frame))
            shown.push_back({child, child->geometry()});
        else
            hidden.push_back(child);
    }
    std::vector<QWidget*> ordered;
    read_in_order(std::move(shown), ordered);
    std::stable_partition(ordered.begin(), ordered.end(),
                          [](const QWidget* w) { return w->property(kTabFirst).toBool(); });
    ordered.insert(ordered.end(), hidden.begin(), hidden.end());
    for (QWidget* widget : ordered) {
        if (takes_tab(*widget)) controls.push_back(widget);
        if (holds_controls(*widget)) add_controls(*widget, controls);
    }
}

// The window's widgets in the order the focus goes through them now.
std::vector<QWidget*> focus_chain(QWidget& window) {
    std::vector<QWidget*> chain;
    for (QWidget* w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain())
        chain.push_back(w);
    return chain;
}

QWidget* deepest_focus_proxy(QWidget& widget) {
    QWidget* proxy = widget.focusProxy();
    while (proxy && proxy->focusProxy()) proxy = proxy->focusProxy();
    return proxy;
}

void order_focus_chain(QWidget& window) {
    const std::vector<QWidget*> controls = screen_order(window);
    const std::vector<QWidget*> chain = focus_chain(window);
    // Each control with the inner widgets that follow it in the chain (a spin box's box, the
    // editor open over a grid's cell), which go with it. The controls of a scroll area or a group
    // box that takes the focus have their own places. A widget that hands its focus on to a
    // control it does not sit in (a tab widget to its tab bar) is a stop of the chain too, and
    // goes right before that control: Tab from a place it was left in would jump to the control,
    // passing over the controls between or going round them for ever.
    std::vector<QWidget*> wanted;
    std::vector<QWidget*> chained;
    for (QWidget* control : controls) {
        for (QWidget* widget : chain)
            if ((widget->focusPolicy() & Qt::TabFocus) && deepest_focus_proxy(*widget) == control &&
                !control->isAncestorOf(widget))
                wanted.push_back(widget);
        wanted.push_back(control);
        if (holds_controls(*control)) continue;
        const auto at = std::find(chain.begin(), chain.end(), control);
        if (at == chain.end()) continue;
        for (auto inner = at + 1; inner != chain.end() && control->isAncestorOf(*inner); ++inner)
            if ((*inner)->focusPolicy() != Qt::NoFocus) wanted.push_back(*inner);
    }
    for (QWidget* widget : chain)
        if (std::find(wanted.begin(), wanted.end(), widget) != wanted.end())
            chained.push_back(widget);
    if (chained == wanted) return;
    for (std::size_t i = 1; i < wanted.size(); ++i) QWidget::setTabOrder(wanted[i - 1], wanted[i]);
}

// Orders the window's chain as it is shown, and again before each Tab given in it.
class ScreenTabOrder : public QObject {
  public:
    // The keys go to the control that has the focus, which may keep them (a grid moves its
    // current cell on Tab, an open cell editor takes it): only the application sees them first.
    explicit ScreenTabOrder(QWidget& window) : QObject(&window), window_(window) {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == &window_) {
            order_focus_chain(window_);
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && is_widget(watched) &&
                static_cast<QWidget*>(watched)->window() == &window_)
                order_focus_chain(window_);
        }
        return false;
    }

  private:
    QWidget& window_;
};

}  // namespace

std::vector<QWidget*> screen_order(QWidget& window) {
    std::vector<QWidget*> controls;
    add_controls(window, controls);
    return controls;
}

void follow_screen_with_tab(QWidget& window) { new ScreenTabOrder(window); }

void take_tab_first_in_frame(QWidget& control) { control.setProperty(kTabFirst, true); }

}  // namespace kestran
