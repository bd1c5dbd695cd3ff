// The Qt window that shows one top-level window of ours: it paints the
// window's surface and turns a person's mouse, keys, close button, minimize
// and moves into actions on the layer. The actions are not run inside Qt's
// event handlers (where program code must not run) but handed to the backend,
// which runs them once Qt has returned.
#pragma once

#include <QPoint>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/types.h"

namespace win::qt {

using action = std::function<void()>;
using deliver_fn = std::function<void(action)>;

class surface_widget : public QWidget {
public:
    surface_widget(HWND hwnd, QWidget* owner, deliver_fn deliver);

    HWND hwnd() const { return hwnd_; }
    // Places the Qt window where our rectangle says, at our size and no other.
    void follow_rect();
    void follow_title();

protected:
    // Every expose of the Qt window paints the whole surface again, so what
    // shows is always our current pixels, never what lay over the window.
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    // Tab is ours (the dialog manager's), not Qt's focus chain.
    bool focusNextPrevChild(bool) override { return false; }

private:
    void mouse(QMouseEvent* e, UINT msg);
    void key(QKeyEvent* e, bool down);

    HWND hwnd_;
    deliver_fn deliver_;
    // Positions we asked for that Qt has not reported back yet: a move to one
    // of them is ours, any other move is the person's (or the window manager's).
    std::vector<QPoint> expected_positions_;
};

}  // namespace win::qt
