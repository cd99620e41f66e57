#pragma once
// The surface mpv draws its video into: an OpenGL widget holding mpv's render context.
// It renders whatever frame mpv has; it decides nothing about playback or full screen and
// only reports a double-click and the Escape key to whoever shows it.
//
// The render context lives as long as the widget's OpenGL context. Moving the widget to
// another window keeps that context only when the application shares OpenGL contexts
// (Qt::AA_ShareOpenGLContexts, set before the application object); otherwise mpv loses
// its video output on the move.

#include <mpv/render.h>

#include <QOpenGLWidget>

#include <atomic>
#include <memory>

namespace velloro {

class MpvVideoWidget final : public QOpenGLWidget {
    Q_OBJECT

  public:
    // `mpv` must outlive the widget.
    explicit MpvVideoWidget(mpv_handle* mpv, QWidget* parent = nullptr);
    ~MpvVideoWidget() override;

    // True once mpv can draw here (the widget's OpenGL context and mpv's render context
    // are made).
    bool isRenderReady() const { return render_ != nullptr; }

    // Makes the render context now, even while the widget was never shown. mpv needs it
    // when an item opens: without it the item plays without picture for good.
    void prepareRendering();

  signals:
    void doubleClicked();
    void escapePressed();

  protected:
    void initializeGL() override;
    void paintGL() override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    struct RenderContextDeleter {
        void operator()(mpv_render_context* context) const { mpv_render_context_free(context); }
    };

    // Called by mpv on one of its threads when a new frame is due.
    static void onMpvUpdate(void* self);
    void processMpvUpdate();
    void releaseRenderContext();

    mpv_handle* mpv_;
    std::unique_ptr<mpv_render_context, RenderContextDeleter> render_;
    std::atomic<bool> updatePosted_{false};
};

}  // namespace velloro
