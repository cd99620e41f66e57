#pragma once
// Message box fake: records every request and answers from a script. With the script
// used up it answers Ok for OK boxes and Yes for Yes/No boxes (the first button).

#include <deque>
#include <string>
#include <vector>

#include "platform/message_box.h"

namespace velloro {

class FakeMessageBox final : public MessageBox {
  public:
    struct Request {
        std::string text;
        std::string title;
        MessageBoxButtons buttons;
        MessageBoxIcon icon;

        friend bool operator==(const Request&, const Request&) = default;
    };

    MessageBoxAnswer Show(const std::string& text, const std::string& title,
                          MessageBoxButtons buttons, MessageBoxIcon icon) override {
        requests.push_back(Request{text, title, buttons, icon});
        if (!answers.empty()) {
            const MessageBoxAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return FirstButton(buttons);
    }

    static MessageBoxAnswer FirstButton(MessageBoxButtons buttons) {
        switch (buttons) {
            case MessageBoxButtons::Ok:
            case MessageBoxButtons::OkCancel:
                return MessageBoxAnswer::Ok;
            case MessageBoxButtons::YesNo:
            case MessageBoxButtons::YesNoCancel:
                return MessageBoxAnswer::Yes;
            case MessageBoxButtons::RetryCancel:
                return MessageBoxAnswer::Retry;
            case MessageBoxButtons::AbortRetryIgnore:
                return MessageBoxAnswer::Abort;
        }
        return MessageBoxAnswer::Ok;
    }

    std::deque<MessageBoxAnswer> answers;
    std::vector<Request> requests;
};

}  // namespace velloro
