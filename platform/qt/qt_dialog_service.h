#pragma once

#include "dialog_service.h"

namespace kestran {

// The dialog service of the windows: Qt's message box, text input and file dialogs. A key held
// down as a question opens answers nothing in it (`keep_held_keys_where_pressed`).
class QtDialogService : public DialogService {
  public:
    int MsgBox(const QString& prompt, int style, const QString& title) override;
    std::optional<QString> InputBox(const QString& prompt, const QString& title,
                                    const QString& default_text) override;
    QString open_file(const QString& title, const QString& folder, const QString& filter) override;
    QString save_file(const QString& title, const QString& folder, const QString& filter,
                      const QString& file_name) override;
    std::optional<int> choose_color(int initial) override;
};

}  // namespace kestran
