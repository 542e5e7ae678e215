#include "form_opener.h"

namespace kestran {

void FormOpener::register_form(AdminForm form, std::function<void()> open) {
    if (open)
        forms_[form] = std::move(open);
    else
        forms_.erase(form);
}

void FormOpener::register_data3_on(std::function<void(const QString&)> open) {
    data3_on_ = std::move(open);
}

bool FormOpener::has(AdminForm form) const { return forms_.count(form) != 0; }

bool FormOpener::open(AdminForm form) const {
    const auto found = forms_.find(form);
    if (found == forms_.end()) return false;
    found->second();
    return true;
}

bool FormOpener::open_data3_on(const QString& component_name) const {
    if (!data3_on_) return false;
    data3_on_(component_name);
    return true;
}

}  // namespace kestran
