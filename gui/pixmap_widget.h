#pragma once
// The widget of picture boxes and images: draws one picture file, unscaled from the
// top-left corner or stretched to the widget, over a back colour or nothing (so what
// lies below shows through). A file that cannot be loaded leaves it without a picture.

#include <QColor>
#include <QPixmap>
#include <QWidget>
#include <optional>

namespace velloro::gui {

class PixmapWidget : public QWidget {
  public:
    explicit PixmapWidget(QWidget* parent);

    void SetPicture(const QString& file);
    void SetStretch(bool stretch);
    // std::nullopt: no background of its own.
    void SetBackground(std::optional<QColor> color);

    bool HasPicture() const { return !pixmap_.isNull(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap pixmap_;
    bool stretch_ = false;
    std::optional<QColor> background_;
};

}  // namespace velloro::gui
