// The Qt window of one of our top-level windows.
#include "platform/qt/surface_widget.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>

#include "platform/qt/backend_qt.h"
#include "platform/qt/key_strokes.h"
#include "platform/user/constants.h"
#include "platform/user/input.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"
#include "platform/user/window_impl.h"

namespace win::qt {
namespace {

// The button messages come in threes (down, up, double-click) per button.
UINT button_message(Qt::MouseButton button, QEvent::Type type) {
    UINT first = button == Qt::LeftButton ? WM_LBUTTONDOWN : button == Qt::RightButton ? WM_RBUTTONDOWN : 0;
    if (!first) return 0;
    switch (type) {
    case QEvent::MouseButtonPress: return first;
    case QEvent::MouseButtonRelease: return first + 1;
    case QEvent::MouseButtonDblClick: return first + 2;
    default: return 0;
    }
}

constexpr std::size_t max_expected_positions = 8;

// What the window manager is asked for, from our style: a title bar with the
// buttons the style has, or none. An owned window without a caption (a pop-up
// menu) floats above its owner and leaves the keyboard with it.
Qt::WindowFlags window_flags(HWND hwnd, bool owned) {
    detail::window* w = detail::find_window_any(hwnd);
    DWORD style = w ? w->style : 0;
    if ((style & WS_CAPTION) != WS_CAPTION) {
        if (owned) return Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus;
        return Qt::Window | Qt::FramelessWindowHint;
    }
    Qt::WindowFlags f = owned && !(style & WS_MINIMIZEBOX) ? Qt::Dialog : Qt::Window;
    f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (style & WS_SYSMENU) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & WS_MINIMIZEBOX) f |= Qt::WindowMinimizeButtonHint;
    return f;
}

}  // namespace

surface_widget::surface_widget(HWND hwnd, QWidget* owner, deliver_fn deliver)
    : QWidget(owner, window_flags(hwnd, owner != nullptr)), hwnd_(hwnd), deliver_(std::move(deliver)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    follow_rect();
    follow_title();
}

void surface_widget::follow_rect() {
    detail::window* w = detail::find_window_any(hwnd_);
    if (!w) return;
    QRect r(w->rect.left, w->rect.top, std::max(1, w->rect.right - w->rect.left),
            std::max(1, w->rect.bottom - w->rect.top));
    if (geometry() == r) return;
    if (expected_positions_.size() == max_expected_positions) expected_positions_.erase(expected_positions_.begin());
    expected_positions_.push_back(r.topLeft());
    setFixedSize(r.size());
    setGeometry(r);
}

void surface_widget::follow_title() {
    if (detail::window* w = detail::find_window_any(hwnd_)) setWindowTitle(QString::fromLatin1(w->text.c_str()));
}

// The native window exists once the widget is shown; its exposes come to us first.
void surface_widget::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (QWindow* native = windowHandle()) native->installEventFilter(this);
}

bool surface_widget::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::Expose && watched == windowHandle()) update();
    return QWidget::eventFilter(watched, e);
}

// Opaque painting: every pixel asked for is drawn, the surface's or white
// where the surface does not reach.
void surface_widget::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.setClipRegion(e->region());
    detail::window* w = detail::find_window_any(hwnd_);
    const QImage* surface = w && !w->surface.isNull() ? &w->surface : nullptr;
    QRegion outside = QRegion(rect()).subtracted(surface ? QRect(QPoint(0, 0), surface->size()) : QRect());
    for (const QRect& r : outside) p.fillRect(r, Qt::white);
    if (surface) p.drawImage(0, 0, *surface);
}

// Screen points come from our own rectangle, not from Qt's idea of where the
// window is, which the window manager may have shifted by its frame.
void surface_widget::mouse(QMouseEvent* e, UINT msg) {
    detail::window* w = detail::find_window(hwnd_);
    if (!w || !msg) return;
    QPoint local = e->position().toPoint();
    POINT pt{w->rect.left + local.x(), w->rect.top + local.y()};
    deliver_([msg, pt] { detail::input_mouse(msg, pt); });
}

void surface_widget::mousePressEvent(QMouseEvent* e) { mouse(e, button_message(e->button(), e->type())); }
void surface_widget::mouseReleaseEvent(QMouseEvent* e) { mouse(e, button_message(e->button(), e->type())); }
void surface_widget::mouseDoubleClickEvent(QMouseEvent* e) { mouse(e, button_message(e->button(), e->type())); }
void surface_widget::mouseMoveEvent(QMouseEvent* e) { mouse(e, WM_MOUSEMOVE); }

void surface_widget::key(QKeyEvent* e, bool down) {
    int vk = virtual_key(e->key());
    if (!vk) {
        e->ignore();
        return;
    }
    // A held key repeats as key-downs only, as Windows gives it.
    if (!down && e->isAutoRepeat()) return;
    UINT msg = keyboard::key_message(vk, down, e->modifiers() & Qt::AltModifier);
    deliver_([msg, vk] { detail::input_key(msg, vk); });
}

void surface_widget::keyPressEvent(QKeyEvent* e) { key(e, true); }
void surface_widget::keyReleaseEvent(QKeyEvent* e) { key(e, false); }

// The close button asks the program; the program decides whether to go.
void surface_widget::closeEvent(QCloseEvent* e) {
    e->ignore();
    HWND h = hwnd_;
    deliver_([h] { post_message(h, WM_CLOSE, 0, 0); });
}

void surface_widget::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange) return;
    HWND h = hwnd_;
    bool minimized = isMinimized();
    // Our own show_window tells us of a state we are already in: nothing to do then.
    deliver_([h, minimized] {
        if (is_window(h) && static_cast<bool>(is_iconic(h)) != minimized)
            show_window(h, minimized ? SW_MINIMIZE : SW_RESTORE);
    });
}

void surface_widget::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    QPoint at = geometry().topLeft();
    auto ours = std::find(expected_positions_.begin(), expected_positions_.end(), at);
    if (ours != expected_positions_.end()) {
        expected_positions_.erase(expected_positions_.begin(), ours + 1);
        return;
    }
    HWND h = hwnd_;
    deliver_([h, at] {
        detail::window* w = detail::find_window(h);
        if (!w || (w->rect.left == at.x() && w->rect.top == at.y())) return;
        move_window(h, at.x(), at.y(), w->rect.right - w->rect.left, w->rect.bottom - w->rect.top, FALSE);
    });
}

}  // namespace win::qt
