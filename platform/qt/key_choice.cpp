#include "key_choice.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTimer>

#include "typed_letter.h"

namespace kestran {

namespace {

// Keys that take an action of their own in the windows (Enter a list's command, Tab and Escape
// the focus and the window): they go their usual way.
bool leaves_entries(int key) {
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return true;
        default:
            return false;
    }
}

// Which entry of a view or a box is current, making one current again, and, for a view, finding
// an entry by the letters typed.
struct Entries {
    std::function<QModelIndex()> current;
    std::function<void(const QModelIndex&)> make_current;
    std::function<void(const QString&)> search;
};

// Hands the view or box each key itself and chooses the entry the key made current once the
// view is done with the key. Chosen any earlier, from the view's signal of the move, the choice
// would come before the view selects the entry, and a refused one would be selected all the same
// after its current entry had been put back. The letters of a word choose once it is over.
class KeyChoice : public QObject {
  public:
    KeyChoice(QWidget& keys, Entries entries, std::function<bool(const QModelIndex&)> choose)
        : QObject(&keys),
          keys_(keys),
          kind_(keys.metaObject()),
          entries_(std::move(entries)),
          choose_(std::move(choose)) {
        pause_.setSingleShot(true);
        connect(&pause_, &QTimer::timeout, this, &KeyChoice::pause_over);
        keys.installEventFilter(this);
    }

    // Whether the view or box is taking a key from here: what it does meanwhile is the key's.
    bool taking_key() const { return taking_key_; }

    // A choice made apart from the keys (the mouse's) ends a word unchosen.
    void drop_word() {
        word_ = false;
        letter_down_ = false;
        pause_.stop();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // A view being deleted is down to its plain widget part when it loses the focus: there
        // are no entries left to ask about, and no user moved.
        if (watched != &keys_ || keys_.metaObject() != kind_) return false;
        switch (event->type()) {
            case QEvent::KeyPress:
                return key_press(static_cast<QKeyEvent*>(event));
            case QEvent::KeyRelease:
                // A held letter's repeats each come up and go down again: the pause is counted
                // from the last release.
                if (word_ && !static_cast<QKeyEvent*>(event)->text().isEmpty()) count_pause();
                break;
            case QEvent::FocusOut:
                if (word_) {
                    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
                    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) {
                        // A popup or another window has the keys for a while: the word's last
                        // key comes up there, and the pause is counted from here.
                        count_pause();
                    } else {
                        // The user went on to another control (a click, a mnemonic) before the
                        // word was over: what is done there acts on the entry chosen, which the
                        // highlight shows again.
                        put_back();
                    }
                }
                break;
            case QEvent::MouseButtonPress:
                // A box's own press opens its list on the entry chosen.
                if (word_) put_back();
                break;
            default:
                break;
        }
        return false;
    }

  private:
    bool key_press(QKeyEvent* key) {
        if (leaves_entries(key->key())) {
            if (!word_) return false;
            if (key->key() == Qt::Key_Escape) {
                put_back();
                return false;
            }
            // Enter and Tab act on the entry the word reached; a refused one takes the key too.
            return !end_word();
        }
        // A letter of a word that finds an entry, as Qt's views take it. Space begins no word: on
        // its own it ticks the entry's box, or selects the entry.
        const bool letter = types_a_letter(*key) && (word_ || key->key() != Qt::Key_Space);
        const QPersistentModelIndex was = entries_.current();
        const QPersistentModelIndex before = word_ ? before_ : was;
        if (word_ && key->key() == Qt::Key_Space && entries_.search) {
            // A space inside a word is one of its letters ("dairy cows"): it goes on finding the
            // entry, and ticks none of those the word reached so far.
            entries_.search(key->text());
        } else {
            const QPointer<KeyChoice> self = this;
            taking_key_ = true;
            // The view's own handling; whether the key was taken stays on the event, so a key
            // the view leaves goes on to its parents as it would have.
            static_cast<QObject&>(keys_).event(key);
            if (!self) return true;
            taking_key_ = false;
        }
        if (!letter) {
            // A key that moves nothing (Shift for a capital among them) leaves a word going on.
            if (entries_.current() == was) return true;
            drop_word();
            choose_moved(before);
            return true;
        }
        if (!word_) {
            word_ = true;
            before_ = before;
        }
        reached_ = entries_.current();
        letter_down_ = true;
        pause_.stop();
        return true;
    }

    void count_pause() {
        letter_down_ = false;
        pause_.start(QApplication::keyboardInputInterval());
    }

    void pause_over() {
        // Keys that came while the program was busy were typed before the pause: they go on with
        // the word rather than to a question its choice would ask.
        const QPointer<KeyChoice> self = this;
        QCoreApplication::processEvents();
        if (!self || !word_ || letter_down_ || pause_.isActive()) return;
        // A window closed meanwhile (its close box) chooses nothing more.
        if (!keys_.isVisible()) {
            drop_word();
            return;
        }
        end_word();
    }

    // Chooses the entry the word reached, unless something else has moved the highlight since
    // (the program, or a click choosing of its own). Answers whether the entry was taken.
    bool end_word() {
        const QPersistentModelIndex before = before_;
        const bool reached = entries_.current() == reached_;
        drop_word();
        return !reached || choose_moved(before);
    }

    // The highlight goes back to the entry chosen before the word, which nothing took instead.
    void put_back() {
        if (before_.isValid() && entries_.current() == reached_) entries_.make_current(before_);
        drop_word();
    }

    bool choose_moved(const QPersistentModelIndex& before) {
        const QPersistentModelIndex chosen = entries_.current();
        if (!chosen.isValid() || chosen == before) return true;
        // Held here: what the handler opens or closes may take the view, and this filter, with it.
        const std::function<bool(const QModelIndex&)> choose = choose_;
        const QPointer<KeyChoice> self = this;
        if (choose(chosen)) return true;
        if (self && before.isValid() && chosen == entries_.current()) entries_.make_current(before);
        return false;
    }

    QWidget& keys_;
    const QMetaObject* kind_;
    Entries entries_;
    std::function<bool(const QModelIndex&)> choose_;
    QTimer pause_;
    bool taking_key_ = false;
    bool word_ = false;
    bool letter_down_ = false;
    // The entry chosen before the word, and the one its letters reached.
    QPersistentModelIndex before_;
    QPersistentModelIndex reached_;
};

}  // namespace

void choose_on_keys(QAbstractItemView& view, std::function<bool(const QModelIndex&)> choose) {
    auto* choice =
        new KeyChoice(view,
                      {[&view] { return view.currentIndex(); },
                       [&view](const QModelIndex& entry) { view.setCurrentIndex(entry); },
                       [&view](const QString& letters) { view.keyboardSearch(letters); }},
                      std::move(choose));
    // The press on an entry makes the mouse's choice, which the click handler answers.
    QObject::connect(&view, &QAbstractItemView::pressed, choice, [choice] { choice->drop_word(); });
}

void choose_on_keys(QComboBox& box, std::function<void(int)> choose) {
    auto* choice = new KeyChoice(
        box,
        {[&box] { return box.model()->index(box.currentIndex(), box.modelColumn(),
                                            box.rootModelIndex()); },
         [&box](const QModelIndex& entry) { box.setCurrentIndex(entry.row()); }},
        [choose](const QModelIndex& entry) {
            choose(entry.row());
            return true;
        });
    // The box activates an entry on the keys it takes too: those are chosen from the filter.
    QObject::connect(&box, &QComboBox::activated, choice, [choice, choose](int index) {
        if (choice->taking_key()) return;
        choice->drop_word();
        choose(index);
    });
}

}  // namespace kestran
