/*
 * Maps the port's icon and button sets onto QMessageBox, renames the standard buttons, runs the
 * box modally and maps the pressed button back to the port's answer.
 */
#include "gui/qt_message_box.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <utility>

#include "gui/qt_text.h"

namespace velloro::gui {
namespace {

QMessageBox::Icon ToQt(MessageBoxIcon icon) {
    switch (icon) {
        case MessageBoxIcon::Information:
            return QMessageBox::Information;
        case MessageBoxIcon::Error:
            return QMessageBox::Critical;
        case MessageBoxIcon::Question:
            return QMessageBox::Question;
        case MessageBoxIcon::Warning:
            return QMessageBox::Warning;
        case MessageBoxIcon::None:
            break;
    }
    // None, and any value the switch does not name, gives no icon.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQt(MessageBoxButtons buttons) {
    switch (buttons) {
        case MessageBoxButtons::Ok:
            return QMessageBox::Ok;
        case MessageBoxButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MessageBoxButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case MessageBoxButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MessageBoxButtons::RetryCancel:
            return QMessageBox::Retry | QMessageBox::Cancel;
        case MessageBoxButtons::AbortRetryIgnore:
            return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    // A value the switch does not name falls back to a lone Ok button.
    return QMessageBox::Ok;
}

// The programs speak Chinese whatever the desktop's language: so do their buttons.
void NameButtons(QMessageBox& box) {
    const std::pair<QMessageBox::StandardButton, const char*> names[] = {
        {QMessageBox::Ok, "确定"},         {QMessageBox::Cancel, "取消"},
        {QMessageBox::Yes, "是(&Y)"},      {QMessageBox::No, "否(&N)"},
        {QMessageBox::Retry, "重试(&R)"},  {QMessageBox::Abort, "中止(&A)"},
        {QMessageBox::Ignore, "忽略(&I)"},
    };
    // Only buttons present in this box are renamed; the "&" before a letter makes that letter the
    // button's keyboard shortcut.
    for (const auto& [which, name] : names) {
        if (QAbstractButton* button = box.button(which)) {
            button->setText(QString::fromUtf8(name));
        }
    }
}

}  // namespace

MessageBoxAnswer QtMessageBox::Show(const std::string& text, const std::string& title,
                                    MessageBoxButtons buttons, MessageBoxIcon icon) {
    QMessageBox box(ToQt(icon), gui::ToQt(title), gui::ToQt(text), ToQt(buttons), parent_);
    // Plain text shows angle brackets and ampersands as written instead of reading them as rich
    // text.
    box.setTextFormat(Qt::PlainText);
    // The text can be selected and copied, say the names of the files an update missed.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    NameButtons(box);
    // exec returns the pressed standard button's value, cast back to the enum.
    switch (static_cast<QMessageBox::StandardButton>(box.exec())) {
        case QMessageBox::Ok:
            return MessageBoxAnswer::Ok;
        case QMessageBox::Cancel:
            return MessageBoxAnswer::Cancel;
        case QMessageBox::Yes:
            return MessageBoxAnswer::Yes;
        case QMessageBox::No:
            return MessageBoxAnswer::No;
        case QMessageBox::Retry:
            return MessageBoxAnswer::Retry;
        case QMessageBox::Abort:
            return MessageBoxAnswer::Abort;
        case QMessageBox::Ignore:
            return MessageBoxAnswer::Ignore;
        default:
            // Any other result is answered by DismissAnswer for the buttons that were asked for.
            return DismissAnswer(buttons);
    }
}

}  // namespace velloro::gui
