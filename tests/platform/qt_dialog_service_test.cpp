#include "qt_dialog_service.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace kestran {
namespace {

// A message as short as "1 second" still gets a box wide enough to show its title whole.
TEST(QtDialogService, AShortMessageLeavesRoomForItsTitle) {
    QtDialogService dialogs;
    int width = 0;
    int title = 0;
    QString shown_title;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        width = box->width();
        shown_title = box->windowTitle();
        title = box->fontMetrics().horizontalAdvance(shown_title);
        box->accept();
    });
    dialogs.MsgBox(QStringLiteral("1 second"), msgbox::OKOnly, QStringLiteral("KESTRAN"));
    EXPECT_EQ(shown_title, QStringLiteral("KESTRAN"));
    EXPECT_GE(width, title + 120);
}

}  // namespace
}  // namespace kestran
