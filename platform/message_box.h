#pragma once
// Message box port: a modal box with a text, a title, a set of buttons and an icon; the
// call returns the button the user pressed. A box that has no title of its own is
// given the program's title by the caller. The Qt view adapts it; tests script answers.

#include <string>

namespace velloro {

enum class MessageBoxButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MessageBoxIcon { None, Information, Error, Question, Warning };
enum class MessageBoxAnswer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

class MessageBox {
  public:
    virtual ~MessageBox() = default;
    virtual MessageBoxAnswer Show(const std::string& text, const std::string& title,
                                  MessageBoxButtons buttons = MessageBoxButtons::Ok,
                                  MessageBoxIcon icon = MessageBoxIcon::None) = 0;
};

// The answer of a box closed without pressing a button (Escape, the close box): Cancel
// where there is one, No for Yes/No, Ok for a lone OK, Abort for Abort/Retry/Ignore.
inline MessageBoxAnswer DismissAnswer(MessageBoxButtons buttons) {
    switch (buttons) {
        case MessageBoxButtons::Ok:
            return MessageBoxAnswer::Ok;
        case MessageBoxButtons::YesNo:
            return MessageBoxAnswer::No;
        case MessageBoxButtons::AbortRetryIgnore:
            return MessageBoxAnswer::Abort;
        case MessageBoxButtons::OkCancel:
        case MessageBoxButtons::YesNoCancel:
        case MessageBoxButtons::RetryCancel:
            return MessageBoxAnswer::Cancel;
    }
    return MessageBoxAnswer::Cancel;
}

}  // namespace velloro
