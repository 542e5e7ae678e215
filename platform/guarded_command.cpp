/*
 * Runs a command and turns whatever it throws into one critical message box. Each catch only picks
 * a Told, the text and title to show, and the box is shown once after the try, so every path
 * shares the same message call. Refusals keep the thrown text as it stands, while faults wrap it
 * in program_fault_text.
 */
#include "guarded_command.h"

#include <exception>
#include <new>
#include <stdexcept>

namespace kestran {

namespace {

struct Told {
    QString text;
    QString title;
};

QString reason_of(const std::exception& e) { return QString::fromUtf8(e.what()); }

Told refusal(const QString& reason) {
    // An exception whose what() is empty still gets a sentence, so the box is never blank.
    return {reason.isEmpty()
                ? QStringLiteral("The command stopped on a failure that gave no reason.")
                : reason,
            kCommandFailedTitle};
}

Told fault(const QString& detail) { return {program_fault_text(detail), kProgramFaultTitle}; }

}  // namespace

QString program_fault_text(const QString& detail) {
    QString text = QStringLiteral(
        "The command stopped because of a fault in the program, not "
        "because of a file or of what was typed.");
    if (!detail.isEmpty()) text += QStringLiteral("\n\nDetail: ") + detail;
    return text;
}

bool run_guarded(DialogService& dialogs, const std::function<void()>& command) {
    Told told;
    try {
        command();
        return true;
    } catch (const std::bad_alloc&) {
        told = {kOutOfMemoryText, kOutOfMemoryTitle};
    } catch (const std::invalid_argument& e) {
        told = refusal(reason_of(e));
    } catch (const std::logic_error& e) {
        told = fault(reason_of(e));
    } catch (const std::runtime_error& e) {
        told = refusal(reason_of(e));
    } catch (const std::exception& e) {
        told = fault(reason_of(e));
    } catch (...) {
        told = fault(QString());
    }
    dialogs.MsgBox(told.text, msgbox::OKOnly + msgbox::Critical, told.title);
    return false;
}

}  // namespace kestran
