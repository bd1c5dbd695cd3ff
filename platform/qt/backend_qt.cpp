// The Qt backend: one Qt window per top-level window of ours, created when it
// is first shown. A person's input comes back from the widgets as actions that
// run here, in wait_for_input, once Qt's event handling has returned.
#include "platform/qt/backend_qt.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <span>

#include "platform/kernel/clock.h"
#include "platform/kernel/real_wait.h"
#include "platform/qt/surface_widget.h"
#include "platform/user/backend.h"
#include "platform/user/constants.h"
#include "platform/user/window.h"
#include "platform/user/window_impl.h"

namespace win::qt {
namespace {

Qt::CursorShape qt_cursor(int shape) {
    switch (shape) {
    case IDC_WAIT: return Qt::WaitCursor;
    case IDC_IBEAM: return Qt::IBeamCursor;
    case IDC_CROSS: return Qt::CrossCursor;
    default: return Qt::ArrowCursor;
    }
}

class qt_backend final : public detail::backend {
public:
    qt_backend() {
        wake_.setSingleShot(true);
        wake_.setTimerType(Qt::PreciseTimer);
    }
    ~qt_backend() override {
        // Owned windows are Qt children of their owner's and go with it.
        for (auto& [h, w] : widgets_) delete w.data();
    }

    void window_shown(HWND top, bool visible) override {
        if (!visible) {
            if (surface_widget* w = existing(top)) w->hide();
            return;
        }
        surface_widget* w = ensure(top);
        if (!w) return;
        w->follow_rect();
        w->follow_title();
        if (is_iconic(top)) w->showMinimized();
        else w->show();
    }

    void window_moved(HWND top) override {
        if (surface_widget* w = existing(top)) w->follow_rect();
    }

    void window_titled(HWND top) override {
        if (surface_widget* w = existing(top)) w->follow_title();
    }

    void window_destroyed(HWND top) override {
        auto it = widgets_.find(top);
        if (it == widgets_.end()) return;
        delete it->second.data();
        widgets_.erase(it);
    }

    void window_activated(HWND top) override {
        surface_widget* w = existing(top);
        if (!w || !w->isVisible()) return;
        w->raise();
        w->activateWindow();
    }

    void surface_changed(HWND top, const RECT& r) override {
        if (surface_widget* w = existing(top)) w->update(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
    }

    void wait_for_input(DWORD max_ms) override {
        follow_descriptors(real_wait::descriptors());
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (pending_.empty() && max_ms > 0) clock::idle_wait(max_ms);
        run_pending();
    }

    // The layer's real-time wait, in Qt's loop: it ends with new input, a
    // port's descriptor turning readable (true), or max_ms. The input is not
    // run here (a loop that does not pump may be waiting) but at the next pump.
    bool block(std::span<const int> fds, DWORD max_ms) {
        follow_descriptors(fds);
        descriptor_ready_ = false;
        std::size_t input_before = pending_.size();
        wake_.start(static_cast<int>(max_ms));
        while (pending_.size() == input_before && !descriptor_ready_ && wake_.isActive())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        wake_.stop();
        return descriptor_ready_;
    }

    void beep() override { QApplication::beep(); }

    void cursor_changed(int shape) override {
        cursor_shape_ = shape;
        for (auto& [h, w] : widgets_)
            if (w) w->setCursor(qt_cursor(shape));
    }

    void cursor_moved(int x, int y) override {
        for (auto& [h, w] : widgets_) {
            detail::window* rec = detail::find_window(h);
            if (!w || !w->isVisible() || !rec) continue;
            if (!pt_in_rect(&rec->rect, POINT{x, y})) continue;
            QCursor::setPos(w->mapToGlobal(QPoint(x - rec->rect.left, y - rec->rect.top)));
            return;
        }
        QCursor::setPos(x, y);
    }

    RECT screen_rect() override {
        QScreen* s = QGuiApplication::primaryScreen();
        QRect g = s ? s->geometry() : QRect(0, 0, 640, 480);
        return RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    }

    std::string clipboard_text() override { return QGuiApplication::clipboard()->text().toLatin1().toStdString(); }

    void set_clipboard_text(const std::string& text) override {
        QGuiApplication::clipboard()->setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    }

    surface_widget* existing(HWND h) {
        auto it = widgets_.find(h);
        return it == widgets_.end() ? nullptr : it->second.data();
    }

private:
    surface_widget* ensure(HWND h) {
        if (surface_widget* w = existing(h)) return w;
        detail::window* rec = detail::find_window(h);
        if (!rec) return nullptr;
        // An owned window is a Qt child window of its owner's, so that it stays
        // above it. An owner that was never shown has no native window: its owned
        // windows are then windows of their own (minimized alone, on the task bar).
        surface_widget* owner = rec->owner ? ensure(rec->owner) : nullptr;
        auto* w = new surface_widget(h, owner, [this](action a) { pending_.push_back(std::move(a)); });
        w->setCursor(qt_cursor(cursor_shape_));
        widgets_[h] = w;
        return w;
    }

    // One notifier per descriptor the wait watches, and none for a port closed
    // since (Qt would poll a descriptor that is no more).
    void follow_descriptors(std::span<const int> fds) {
        for (auto it = notifiers_.begin(); it != notifiers_.end();)
            it = std::find(fds.begin(), fds.end(), it->first) == fds.end() ? notifiers_.erase(it) : std::next(it);
        for (int fd : fds) {
            auto& n = notifiers_[fd];
            if (!n) {
                n = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
                QObject::connect(n.get(), &QSocketNotifier::activated, [this] { descriptor_ready_ = true; });
            }
        }
    }

    // Each action may run a nested loop that waits here again; it takes the next one.
    void run_pending() {
        while (!pending_.empty()) {
            action a = std::move(pending_.front());
            pending_.pop_front();
            a();
        }
    }

    std::map<HWND, QPointer<surface_widget>> widgets_;
    std::deque<action> pending_;
    std::map<int, std::unique_ptr<QSocketNotifier>> notifiers_;
    bool descriptor_ready_ = false;
    QTimer wake_;  // ends a wait when nothing else does
    int cursor_shape_ = IDC_ARROW;
};

qt_backend* g_backend = nullptr;
QApplication* g_own_app = nullptr;  // made by start(), deleted by stop()

}  // namespace

void start(int& argc, char** argv) {
    if (g_backend) return;
    if (!QCoreApplication::instance()) {
        g_own_app = new QApplication(argc, argv);
    } else if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::fputs("platform: the Qt backend needs a QApplication, not a plain Qt application\n", stderr);
        std::abort();
    }
    g_backend = new qt_backend;
    detail::set_backend(g_backend);
    real_wait::set_blocker([](std::span<const int> fds, DWORD max_ms) { return g_backend->block(fds, max_ms); });
}

void stop() {
    if (!g_backend) return;
    real_wait::set_blocker(nullptr);
    detail::set_backend(nullptr);
    delete g_backend;
    g_backend = nullptr;
    delete g_own_app;
    g_own_app = nullptr;
}

QWidget* widget_of(HWND top) { return g_backend ? g_backend->existing(top) : nullptr; }

void post_click(HWND top, POINT client) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), [top, client] {
        QWidget* w = widget_of(top);
        if (!w) return;
        POINT screen = client;
        client_to_screen(top, &screen);
        RECT r;
        get_window_rect(top, &r);
        QPointF local(screen.x - r.left, screen.y - r.top);
        QMouseEvent press(QEvent::MouseButtonPress, local, w->mapToGlobal(local), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(w, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, local, w->mapToGlobal(local), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(w, &release);
    }, Qt::QueuedConnection);
}

}  // namespace win::qt
