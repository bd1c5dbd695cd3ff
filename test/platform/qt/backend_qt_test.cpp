// The Qt backend on the offscreen platform: our windows shown as Qt windows
// with our pixels, caption and place, and a person's mouse, keys, close
// button, minimize and moves coming back as our messages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QExposeEvent>
#include <QScreen>
#include <QWindow>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/qt/backend_qt.h"
#include "platform/testing/driver.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/message_queue.h"
#include "platform/user/resources.h"
#include "platform/user/window.h"
#include "platform/user/window_impl.h"
#include "test/platform/qt/offscreen_qt.h"

using namespace win;
namespace drive = win::testing;

namespace {

// The template gives its controls these ids; the tests find the controls by them and recognize
// their commands in wParam.
constexpr int ID_BLACK = 10;
constexpr int ID_PRESS = 11;
constexpr int ID_EDIT = 12;

// What our windows and dialogs were told, for the tests to look at.
std::vector<MSG> g_seen;

// Handled messages are recorded with an empty time and point, which no test reads. FALSE leaves
// the rest to the default dialog handling, so painting, focus and keys work as in a program.
BOOL recording_dialog(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND || msg == WM_CLOSE) {
        g_seen.push_back(MSG{hwnd, msg, wParam, lParam, 0, {}});
        return TRUE;  // closing is the test's business
    }
    return FALSE;
}

// The key range takes in characters and system keys too, so tests count by message. Recorded
// messages still go on to the default handling, except WM_CLOSE: stopping it here keeps the window
// alive, and a test can tell a request to close from a closing.
LRESULT recording_window(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    bool keep = (msg >= WM_KEYFIRST && msg <= WM_KEYLAST) || msg == WM_CLOSE || msg == WM_MOVE || msg == WM_SIZE;
    if (keep) g_seen.push_back(MSG{hwnd, msg, wParam, lParam, 0, {}});
    if (msg == WM_CLOSE) return 0;
    return def_window_proc(hwnd, msg, wParam, lParam);
}

// Each comparison adds 0 or 1.
int count_seen(UINT msg) {
    int n = 0;
    for (const MSG& m : g_seen) n += m.message == msg;
    return n;
}

// The tests drive the Qt side with events and look at the layer's side, or the other way round.
// The helpers pump until idle after each step, so both sides have caught up when a test compares
// them.
class QtBackend : public ::testing::Test {
protected:
    // Qt has to be running before the first window asks for a widget. The template and the window
    // class are registered once here, because they outlive the single tests.
    static void SetUpTestSuite() {
        qt_test::start_offscreen();
        drive::use_virtual_time();
        module_ = register_module("QTTEST");
        dialog_template t;
        t.name = "SHOWN";
        t.caption = "Backend test";
        // WS_VISIBLE makes create_dialog show the window itself; show_dialog() has no separate
        // show call.
        t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
        t.x = 10;
        t.y = 10;
        t.cx = 120;
        t.cy = 80;
        // Positions and sizes are in dialog units, not pixels. The black rectangle covers 20 to 50
        // across and 20 to 36 down, which the pixel test converts with map_dialog_rect.
        t.controls = {
            dlg::control("", ID_BLACK, "STATIC", SS_BLACKRECT, 20, 20, 30, 16),
            dlg::push_button("Press", ID_PRESS, 60, 50, 40, 14),
            dlg::edit_text(ID_EDIT, 10, 60, 40, 12),
        };
        register_dialog(module_, t);
        WNDCLASS wc;
        wc.lpfnWndProc = recording_window;
        wc.hInstance = module_;
        wc.lpszClassName = "QtTestWindow";
        register_class(&wc);
    }

    // Destroying the previous test's windows pumps messages as well, so what was recorded then
    // must go before counting starts.
    void SetUp() override { g_seen.clear(); }

    // The pump after the loop lets the work that destroying leaves behind finish before the next
    // test. A test may have destroyed some of these windows itself, as the owner test does.
    void TearDown() override {
        for (HWND h : made_) destroy_window(h);
        drive::pump_until_idle();
    }

    HWND show_dialog(HWND owner = 0) {
        HWND h = create_dialog(module_, "SHOWN", owner, recording_dialog);
        made_.push_back(h);
        drive::pump_until_idle();
        return h;
    }

    // Tests rely on this place and size: left 200, top 150, 160 wide and 100 high. A style without
    // WS_VISIBLE gives a hidden window, which the owner test needs.
    HWND make_window(DWORD style, HWND owner = 0) {
        HWND h = create_window("QtTestWindow", "Plain", WS_POPUP | WS_CAPTION | style, 200, 150, 160, 100, owner, 0,
                               module_, nullptr);
        made_.push_back(h);
        drive::pump_until_idle();
        return h;
    }

    // The widget-local point of a point in a window's client area.
    static QPoint local_of(HWND hwnd, POINT client) {
        // client_to_screen changes the point in place. The widget covers the whole top-level
        // window with its caption, so the window's corner is subtracted, not the client area's:
        // screen point (230, 190) in a window at (200, 150) is (30, 40). top_level_of lets a
        // control be passed as well.
        client_to_screen(hwnd, &client);
        RECT r;
        get_window_rect(detail::top_level_of(hwnd), &r);
        return QPoint(client.x - r.left, client.y - r.top);
    }

    // sendEvent delivers at once, so the event may live on the caller's stack; the pump then
    // dispatches the messages the backend made of it.
    static void send_to(HWND top, QEvent& e) {
        QCoreApplication::sendEvent(qt::widget_of(top), &e);
        drive::pump_until_idle();
    }

    // Qt reports the buttons as they are after the event: the left one is down in a press, and
    // none is in a release, though both events name the left button as their cause.
    static void send_mouse(HWND top, QEvent::Type type, QPoint local) {
        QWidget* w = qt::widget_of(top);
        Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent e(type, QPointF(local), QPointF(w->mapToGlobal(local)), Qt::LeftButton, held, Qt::NoModifier);
        send_to(top, e);
    }

    // The modifiers are stated with each event and are not worked out from earlier ones, so a
    // caller has to send a consistent sequence.
    static void send_key(HWND top, QEvent::Type type, int key, Qt::KeyboardModifiers mods, const QString& text = {},
                         bool repeat = false) {
        QKeyEvent e(type, key, mods, text, repeat);
        send_to(top, e);
    }

    // Shared by the suite: set once at registration and needed to find the template and create
    // windows.
    static inline HINSTANCE module_ = 0;
    std::vector<HWND> made_;
};

TEST_F(QtBackend, ShowsTheDialogsPixelsWhereTheTemplatePutsItsControls) {
    HWND dialog = show_dialog();
    QWidget* w = qt::widget_of(dialog);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());

    drive::temp_prefix dir;
    // PNG loses nothing, so the colours read back can be compared exactly.
    QString file = QString::fromStdString(dir.path() + "/shown.png");
    ASSERT_TRUE(w->grab().save(file, "PNG"));
    QImage shown(file);
    ASSERT_FALSE(shown.isNull());
    RECT outer;
    get_window_rect(dialog, &outer);
    // The widget's picture is as large as the whole window, caption included, which is why
    // local_of() counts from the window's corner.
    EXPECT_EQ(shown.size(), QSize(outer.right - outer.left, outer.bottom - outer.top));

    // 20 + 30 and 20 + 16, the template's rectangle as edges; the next call turns it into pixels
    // in place.
    RECT black{20, 20, 50, 36};
    map_dialog_rect(dialog, &black);
    QPoint inside = local_of(dialog, POINT{(black.left + black.right) / 2, (black.top + black.bottom) / 2});
    // Three pixels to the left and two below lie just outside, so a control that is shifted or too
    // large would blacken one of them.
    QPoint left_of = local_of(dialog, POINT{black.left - 3, (black.top + black.bottom) / 2});
    QPoint below = local_of(dialog, POINT{(black.left + black.right) / 2, black.bottom + 2});
    EXPECT_EQ(shown.pixelColor(inside), QColor(Qt::black));
    EXPECT_NE(shown.pixelColor(left_of), QColor(Qt::black));
    EXPECT_NE(shown.pixelColor(below), QColor(Qt::black));
    EXPECT_EQ(shown.pixelColor(left_of), shown.pixelColor(below));  // the dialog's own background

    // Hiding the control shows the background in its place.
    show_window(get_dlg_item(dialog, ID_BLACK), SW_HIDE);
    drive::pump_until_idle();
    // The same point now has to show the colour that was next to the control, so hiding repaints
    // what was under it.
    EXPECT_EQ(w->grab().toImage().pixelColor(inside), shown.pixelColor(left_of));
}

// What the Qt window holds for the screen (its backing store), not a fresh rendering.
QImage on_screen(HWND top) {
    QWidget* w = qt::widget_of(top);
    // Both this and surface_of() convert to RGB32, so that comparing two images compares pixels
    // and not formats.
    return QGuiApplication::primaryScreen()->grabWindow(w->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage surface_of(HWND top) { return detail::find_window(top)->surface.convertToFormat(QImage::Format_RGB32); }

// An expose (another window covered ours and went), or a hide and show,
// paints the surface as it is now: pixels the backend was never told of
// show too, and nothing stays undrawn.
TEST_F(QtBackend, AnExposeOrAShowPaintsTheCurrentSurface) {
    HWND dialog = show_dialog();
    // The two sides agree before anything is disturbed, so a later difference comes from the step
    // under test.
    ASSERT_EQ(on_screen(dialog), surface_of(dialog));
    struct uncover {
        const char* how;
        std::function<void()> run;
    };
    const uncover ways[] = {
        {"expose",
         [dialog] {
             // The event goes to the QWindow, where the platform would deliver it, and its region
             // covers the whole widget.
             QExposeEvent e(QRegion(qt::widget_of(dialog)->rect()));
             QCoreApplication::sendEvent(qt::widget_of(dialog)->windowHandle(), &e);
         }},
        {"hide and show",
         [dialog] {
             qt::widget_of(dialog)->hide();
             qt::widget_of(dialog)->show();
         }},
    };
    // Each way has its own colour. With one colour for both, the second could pass on pixels the
    // first had left on the screen.
    QColor marks[] = {Qt::red, Qt::blue};
    for (std::size_t i = 0; i < std::size(ways); ++i) {
        SCOPED_TRACE(ways[i].how);
        detail::find_window(dialog)->surface.fill(marks[i]);  // behind the backend's back
        ways[i].run();
        drive::pump_until_idle();
        EXPECT_EQ(on_screen(dialog), surface_of(dialog));
    }
}

TEST_F(QtBackend, TheQtWindowHasOurCaptionAndPlaceAndFollowsThem) {
    HWND dialog = show_dialog();
    QWidget* w = qt::widget_of(dialog);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Backend test");
    RECT r;
    get_window_rect(dialog, &r);
    EXPECT_EQ(w->geometry(), QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));

    set_window_text(dialog, "Renamed");
    // Nothing is pumped between the two moves, so Qt's report of 280, 180 can arrive when the
    // window is already at 300, 200. Taking it for a person's move would pull the window back.
    move_window(dialog, 280, 180, 250, 150, TRUE);
    move_window(dialog, 300, 200, 250, 150, TRUE);
    drive::pump_until_idle();
    EXPECT_EQ(w->windowTitle(), "Renamed");
    EXPECT_EQ(w->geometry(), QRect(300, 200, 250, 150));
    // Qt reporting our own moves back late is not taken for a person's move.
    get_window_rect(dialog, &r);
    EXPECT_EQ(r.left, 300);
    EXPECT_EQ(r.top, 200);
}

TEST_F(QtBackend, AClickInTheQtWindowReachesTheButtonAsBnClicked) {
    HWND dialog = show_dialog();
    HWND button = get_dlg_item(dialog, ID_PRESS);
    RECT rc;
    get_client_rect(button, &rc);
    // The point is in the button's client area, but the events go to the dialog's widget: finding
    // the button under the point is the layer's work.
    QPoint at = local_of(button, POINT{rc.right / 2, rc.bottom / 2});
    send_mouse(dialog, QEvent::MouseButtonPress, at);
    send_mouse(dialog, QEvent::MouseButtonRelease, at);
    // Press and release together make one command. Its lParam has the notification in the high
    // word and the button's handle in the low word.
    ASSERT_EQ(count_seen(WM_COMMAND), 1);
    EXPECT_EQ(g_seen[0].wParam, ID_PRESS);
    EXPECT_EQ(HIWORD(g_seen[0].lParam), BN_CLICKED);
    EXPECT_EQ(LOWORD(g_seen[0].lParam), button);
}

TEST_F(QtBackend, KeysTypedInTheQtWindowReachTheFocusedEdit) {
    HWND dialog = show_dialog();
    HWND edit = get_dlg_item(dialog, ID_EDIT);
    // The key events go to the dialog's widget, so the layer's own focus decides which control
    // gets the text.
    set_focus(edit);
    send_key(dialog, QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    send_key(dialog, QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
    // Shift+1 comes from Qt as '!': it must still be the 1 key, with Shift down.
    send_key(dialog, QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    send_key(dialog, QEvent::KeyPress, Qt::Key_Exclam, Qt::ShiftModifier, "!");
    send_key(dialog, QEvent::KeyRelease, Qt::Key_Exclam, Qt::ShiftModifier, "!");
    send_key(dialog, QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier);
    char text[16];
    get_window_text(edit, text, sizeof text);
    // One character for each press: the releases carry text too but add nothing.
    EXPECT_STREQ(text, "a!");
}

// Cut, copy and paste in our edits reach the desktop's clipboard, and what
// another program put there pastes in.
TEST_F(QtBackend, EditsCopyToAndPasteFromTheDesktopClipboard) {
    HWND dialog = show_dialog();
    HWND edit = get_dlg_item(dialog, ID_EDIT);
    set_focus(edit);
    set_window_text(edit, "copy me");
    // The low word is the start and the high word the end of the selection: 0 to 4 is "copy".
    send_message(edit, EM_SETSEL, 0, MAKELONG(0, 4));
    // The control key's own press has no modifier yet and its release still has it. The character
    // is what Qt gives as text with Ctrl held: C is 0x43, less 0x40 makes 3, and V gives 0x16.
    auto ctrl_key = [&](int key, const char* control_char) {
        send_key(dialog, QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier);
        send_key(dialog, QEvent::KeyPress, key, Qt::ControlModifier, control_char);
        send_key(dialog, QEvent::KeyRelease, key, Qt::ControlModifier, control_char);
        send_key(dialog, QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier);
    };
    ctrl_key(Qt::Key_C, "\x03");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "copy");

    QGuiApplication::clipboard()->setText("pasted ");
    ctrl_key(Qt::Key_V, "\x16");
    char text[32];
    get_window_text(edit, text, sizeof text);
    // "copy" is still selected, so the paste replaces it. The two spaces are the one ending the
    // pasted text and the one before "me".
    EXPECT_STREQ(text, "pasted  me");
}

TEST_F(QtBackend, KeyEventsBecomeKeyOrSystemKeyMessages) {
    struct key_case {
        QEvent::Type type;
        int qt_key;
        Qt::KeyboardModifiers mods;
        UINT msg;
        int vk;
    };
    // F10 and Alt are system keys without any modifier, while X becomes one through Alt. Left and
    // Page Down stand for the ordinary keys.
    const key_case cases[] = {
        {QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, WM_KEYDOWN, VK_LEFT},
        {QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier, WM_KEYUP, VK_LEFT},
        {QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier, WM_SYSKEYDOWN, VK_F10},
        {QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier, WM_SYSKEYDOWN, VK_MENU},
        {QEvent::KeyPress, Qt::Key_X, Qt::AltModifier, WM_SYSKEYDOWN, 'X'},
        {QEvent::KeyRelease, Qt::Key_X, Qt::AltModifier, WM_SYSKEYUP, 'X'},
        {QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier, WM_KEYDOWN, VK_NEXT},
    };
    HWND plain = make_window(WS_VISIBLE);
    set_focus(plain);
    for (const key_case& c : cases) {
        g_seen.clear();
        send_key(plain, c.type, c.qt_key, c.mods);
        ASSERT_FALSE(g_seen.empty()) << "Qt key " << std::hex << c.qt_key;
        // Just the first message is checked, since others may follow it, such as the default
        // handling's answer to a system key.
        EXPECT_EQ(g_seen[0].message, c.msg) << "Qt key " << std::hex << c.qt_key;
        EXPECT_EQ(g_seen[0].wParam, c.vk) << "Qt key " << std::hex << c.qt_key;
    }
    // A held key repeats as key-downs without key-ups between them.
    g_seen.clear();
    // Qt reports a held key as pairs of release and press, both marked as repeats. The release has
    // to be dropped and the press kept.
    send_key(plain, QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, {}, true);
    send_key(plain, QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, {}, true);
    EXPECT_EQ(count_seen(WM_KEYUP), 0);
    EXPECT_EQ(count_seen(WM_KEYDOWN), 1);
}

// The mapping is a plain function of the key code, so it needs no window and no fixture.
TEST(QtKeyMap, QtKeysToVirtualKeys) {
    struct pair {
        int qt_key;
        int vk;
    };
    // Qt names a shifted key by its character, so both characters of a key lead to one code, as on
    // a US keyboard: Minus and Underscore give 0xBD, Exclam gives '1'. Backtab is Tab with Shift.
    // Keys without a counterpart, here Meta and F13, give 0.
    const pair cases[] = {
        {Qt::Key_A, 'A'},          {Qt::Key_Z, 'Z'},           {Qt::Key_0, '0'},          {Qt::Key_Exclam, '1'},
        {Qt::Key_ParenLeft, '9'},  {Qt::Key_Minus, 0xBD},      {Qt::Key_Underscore, 0xBD}, {Qt::Key_Question, 0xBF},
        {Qt::Key_QuoteDbl, 0xDE},  {Qt::Key_AsciiTilde, 0xC0}, {Qt::Key_Space, VK_SPACE}, {Qt::Key_F1, VK_F1},
        {Qt::Key_F12, VK_F12},     {Qt::Key_Backtab, VK_TAB},  {Qt::Key_Enter, VK_RETURN}, {Qt::Key_Home, VK_HOME},
        {Qt::Key_Delete, VK_DELETE}, {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Meta, 0},     {Qt::Key_F13, 0},
    };
    for (const pair& c : cases) EXPECT_EQ(qt::virtual_key(c.qt_key), c.vk) << "Qt key " << std::hex << c.qt_key;
}

TEST_F(QtBackend, TheCloseButtonAsksTheProgramAndClosesNothingItself) {
    HWND plain = make_window(WS_VISIBLE);
    QWidget* w = qt::widget_of(plain);
    ASSERT_NE(w, nullptr);
    // close() takes the same way as the title bar's button. The backend has to refuse it and post
    // WM_CLOSE instead; recording_window swallows that, so window and widget both remain.
    w->close();
    drive::pump_until_idle();
    EXPECT_EQ(count_seen(WM_CLOSE), 1);
    EXPECT_TRUE(is_window(plain));
    EXPECT_TRUE(w->isVisible());
}

TEST_F(QtBackend, APersonsMinimizeAndRestoreReachTheProgram) {
    HWND plain = make_window(WS_VISIBLE);
    QWidget* w = qt::widget_of(plain);
    w->showMinimized();
    drive::pump_until_idle();
    EXPECT_TRUE(is_iconic(plain));
    w->showNormal();
    drive::pump_until_idle();
    EXPECT_FALSE(is_iconic(plain));
    // One for the minimize and one for the restore; a third would mean that a change was reported
    // twice.
    ASSERT_EQ(count_seen(WM_SIZE), 2);
}

TEST_F(QtBackend, APersonsMoveMovesOurWindow) {
    HWND plain = make_window(WS_VISIBLE);
    QWidget* w = qt::widget_of(plain);
    w->move(QPoint(320, 240));
    drive::pump_until_idle();
    RECT r;
    get_window_rect(plain, &r);
    // Compared with geometry() and not with 320, 240, because move() places the window's frame
    // while geometry() leaves the frame out.
    EXPECT_EQ(QPoint(r.left, r.top), w->geometry().topLeft());
    // 200 is where make_window() put it, so the window did move; the next check shows that its
    // width stayed.
    EXPECT_NE(r.left, 200);
    EXPECT_EQ(r.right - r.left, 160);
    EXPECT_GE(count_seen(WM_MOVE), 1);
}

TEST_F(QtBackend, AnOwnedWindowShowsAboveItsHiddenOwner) {
    // Created without WS_VISIBLE. The hidden owner still gets a widget, as it has to be the parent
    // of the dialog's.
    HWND owner = make_window(0);
    HWND owned = show_dialog(owner);
    QWidget* shown = qt::widget_of(owned);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    // A Qt child would be hidden along with its parent; being a window of its own lets the dialog
    // show.
    EXPECT_TRUE(shown->isWindow());
    ASSERT_NE(qt::widget_of(owner), nullptr);
    EXPECT_EQ(shown->parentWidget(), qt::widget_of(owner));
    EXPECT_FALSE(qt::widget_of(owner)->isVisible());

    // Destroying the owner takes the owned dialog with it, and neither handle leads to a widget
    // any more.
    destroy_window(owner);
    drive::pump_until_idle();
    EXPECT_EQ(qt::widget_of(owned), nullptr);
    EXPECT_EQ(qt::widget_of(owner), nullptr);
}

TEST_F(QtBackend, TheWaitCursorShowsOnOurWindows) {
    HWND plain = make_window(WS_VISIBLE);
    HCURSOR old = set_cursor(load_cursor(0, IDC_WAIT));
    // The shape changes within the call, without a pump, so it also shows in a program that is
    // busy and not taking messages.
    EXPECT_EQ(qt::widget_of(plain)->cursor().shape(), Qt::WaitCursor);
    set_cursor(load_cursor(0, IDC_ARROW));
    EXPECT_EQ(qt::widget_of(plain)->cursor().shape(), Qt::ArrowCursor);
    // The cursor is not tied to this window, so the earlier one is put back for the tests that
    // follow.
    set_cursor(old);
}

TEST_F(QtBackend, MovingTheCursorPutsItOnTheSamePointOfOurWindow) {
    HWND plain = make_window(WS_VISIBLE);
    RECT r;
    get_window_rect(plain, &r);
    // The layer takes a screen position; 10 right and 5 down of the window's corner must be that
    // same point counted in the widget.
    set_cursor_pos(r.left + 10, r.top + 5);
    EXPECT_EQ(QCursor::pos(), qt::widget_of(plain)->mapToGlobal(QPoint(10, 5)));
}

}  // namespace
