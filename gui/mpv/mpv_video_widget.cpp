#include "gui/mpv/mpv_video_widget.h"

#include <mpv/render_gl.h>

#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

namespace velloro {
namespace {

void* GetProcAddress(void* /*context*/, const char* name) {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (context == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<void*>(context->getProcAddress(name));
}

}  // namespace

MpvVideoWidget::MpvVideoWidget(mpv_handle* mpv, QWidget* parent)
    : QOpenGLWidget(parent), mpv_(mpv) {
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(1, 1);
}

MpvVideoWidget::~MpvVideoWidget() {
    releaseRenderContext();
    // The base class destroys the context after this; its signal must not reach us then.
    if (context() != nullptr) {
        disconnect(context(), nullptr, this, nullptr);
    }
}

void MpvVideoWidget::initializeGL() {
    // A new OpenGL context (first show, or a move that did not keep the old one).
    releaseRenderContext();
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this,
            &MpvVideoWidget::releaseRenderContext, Qt::UniqueConnection);

    mpv_opengl_init_params glInit{&GetProcAddress, nullptr};
    char api[] = MPV_RENDER_API_TYPE_OPENGL;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, api},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    mpv_render_context* context = nullptr;
    if (mpv_render_context_create(&context, mpv_, params) < 0) {
        return;  // no picture; playback of sound goes on
    }
    render_.reset(context);
    mpv_render_context_set_update_callback(render_.get(), &MpvVideoWidget::onMpvUpdate, this);
}

void MpvVideoWidget::prepareRendering() {
    if (!render_) {
        // Grabbing is the one way to make a hidden OpenGL widget create its context; with
        // shared contexts the widget keeps it when it is shown later.
        grabFramebuffer();
    }
}

void MpvVideoWidget::paintGL() {
    QOpenGLFunctions* gl = context()->functions();
    gl->glClearColor(0.0F, 0.0F, 0.0F, 1.0F);
    gl->glClear(GL_COLOR_BUFFER_BIT);
    if (!render_) {
        return;
    }
    const qreal ratio = devicePixelRatioF();
    mpv_opengl_fbo fbo{static_cast<int>(defaultFramebufferObject()),
                       static_cast<int>(width() * ratio), static_cast<int>(height() * ratio), 0};
    int flipY = 1;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
        {MPV_RENDER_PARAM_FLIP_Y, &flipY},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    mpv_render_context_render(render_.get(), params);
}

void MpvVideoWidget::onMpvUpdate(void* self) {
    auto* widget = static_cast<MpvVideoWidget*>(self);
    if (!widget->updatePosted_.exchange(true)) {
        QMetaObject::invokeMethod(widget, &MpvVideoWidget::processMpvUpdate, Qt::QueuedConnection);
    }
}

void MpvVideoWidget::processMpvUpdate() {
    updatePosted_.store(false);
    if (render_ && (mpv_render_context_update(render_.get()) & MPV_RENDER_UPDATE_FRAME) != 0) {
        update();
    }
}

void MpvVideoWidget::releaseRenderContext() {
    if (!render_) {
        return;
    }
    // mpv frees its OpenGL objects, so our context must be current; after the free no
    // update callback runs any more.
    makeCurrent();
    render_.reset();
    doneCurrent();
}

void MpvVideoWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    emit doubleClicked();
}

void MpvVideoWidget::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        emit escapePressed();
        return;
    }
    QOpenGLWidget::keyPressEvent(event);
}

}  // namespace velloro
