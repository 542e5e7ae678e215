#pragma once

#include <QString>
#include <functional>
#include <map>

namespace kestran {

// The windows of other parts of the program that the administration console and its editors
// open, by form.
enum class AdminForm {
    CompMan,        // components editor
    CompStructure,  // component structure editor
    EntMap,         // enterprise map editor
    Typology,       // typology editor
    Units,          // units editor
    Refs,           // reference editor
    ModClass,       // modifier and class editor
    DataItems,      // data-item editor
    Data3,          // component data editor
    Calcs1,         // calculation editor
    Case1,          // case-study editor
    ProfWiz1,       // farm assessment wizard
};

// Opens those windows through what their owners register; a form nobody registered opens
// nothing, and the console disables its button. Every call returns when the window closed.
class FormOpener {
  public:
    void register_form(AdminForm form, std::function<void()> open);
    // The component data editor opened on one component, by its name.
    void register_data3_on(std::function<void(const QString& component_name)> open);

    bool has(AdminForm form) const;
    bool has_data3_on() const { return static_cast<bool>(data3_on_); }
    // Whether a window was opened.
    bool open(AdminForm form) const;
    bool open_data3_on(const QString& component_name) const;

  private:
    std::map<AdminForm, std::function<void()>> forms_;
    std::function<void(const QString&)> data3_on_;
};

}  // namespace kestran
