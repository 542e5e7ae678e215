#pragma once

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

namespace kestran::test {

// The ways a user puts a text into a line edit other than key by key: Ctrl+V and the context
// menu's Paste over the whole text, a drop and (on a system with a selection clipboard) a middle
// click into the emptied box.
struct LineEditPaste {
    const char* name;
    bool empties_first;
    std::function<void(QLineEdit&, const QString&)> paste;
};

inline QAction* standard_paste_action(QMenu& menu) {
    for (QAction* action : menu.actions())
        if (action->text().remove(u'&').startsWith(QLatin1String("Paste"))) return action;
    return nullptr;
}

inline std::vector<LineEditPaste> line_edit_pastes() {
    std::vector<LineEditPaste> pastes{
        {"Ctrl+V", false,
         [](QLineEdit& box, const QString& text) {
             QGuiApplication::clipboard()->setText(text);
             box.selectAll();
             QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
         }},
        {"the context menu", false,
         [](QLineEdit& box, const QString& text) {
             QGuiApplication::clipboard()->setText(text);
             box.selectAll();
             const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
             QAction* paste = standard_paste_action(*menu);
             ASSERT_NE(paste, nullptr);
             paste->trigger();
         }},
        {"a drop", true,
         [](QLineEdit& box, const QString& text) {
             box.selectAll();
             box.del();
             QMimeData mime;
             mime.setText(text);
             const QPointF at = box.rect().center();
             QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, {});
             QCoreApplication::sendEvent(&box, &enter);
             QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
             QCoreApplication::sendEvent(&box, &drop);
         }},
    };
    if (QGuiApplication::clipboard()->supportsSelection())
        pastes.push_back({"a middle click", true, [](QLineEdit& box, const QString& text) {
                              QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
                              box.clear();
                              QTest::mouseClick(&box, Qt::MiddleButton, {}, box.rect().center());
                          }});
    return pastes;
}

}  // namespace kestran::test
