#pragma once
// Text between the model (UTF-8 std::string) and Qt (QString).

#include <QString>
#include <string>

namespace velloro::gui {

inline QString ToQt(const std::string& text) {
    return QString::fromStdString(text);
}
inline std::string FromQt(const QString& text) {
    return text.toStdString();
}

}  // namespace velloro::gui
