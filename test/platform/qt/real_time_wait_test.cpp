// The layer's real-time wait with the Qt backend: it blocks in Qt's loop and
// ends for a byte on a port's descriptor or a person's input; the input is
// dispatched at the next pump, not inside the wait.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/kernel/clock.h"
#include "platform/kernel/real_wait.h"
#include "platform/qt/backend_qt.h"
#include "platform/testing/driver.h"
#include "platform/user/constants.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"
#include "test/platform/kernel/watched_pipe.h"
#include "test/platform/qt/offscreen_qt.h"

using namespace win;
namespace drive = win::testing;
using kernel_test::watched_pipe;

namespace {

constexpr DWORD long_bound_ms = 20000;
int g_clicks = 0;

LRESULT counting_window(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_LBUTTONDOWN) ++g_clicks;
    return def_window_proc(hwnd, msg, wParam, lParam);
}

class QtRealTimeWait : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        qt_test::start_offscreen();
        WNDCLASS wc;
        wc.lpfnWndProc = counting_window;
        wc.lpszClassName = "QtWaitTestWindow";
        register_class(&wc);
    }
    void SetUp() override { clock::use_virtual(false); }
    void TearDown() override { drive::use_virtual_time(); }

    // Runs the layer's wait while `far_end` acts from another thread after 20 ms.
    template <typename Act>
    static DWORD wait_while(Act far_end) {
        std::thread other([&far_end] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            far_end();
        });
        DWORD before = clock::now();
        clock::idle_wait(long_bound_ms);
        DWORD waited = clock::now() - before;
        other.join();
        return waited;
    }
};

TEST_F(QtRealTimeWait, AByteOnAPortEndsTheWaitAndIsTaken) {
    watched_pipe line;
    EXPECT_LT(wait_while([&line] { line.send("q"); }), long_bound_ms);
    EXPECT_EQ(line.taken, "q");
}

TEST_F(QtRealTimeWait, AClickEndsTheWaitAndIsDispatchedAtTheNextPump) {
    HWND h = create_window("QtWaitTestWindow", "Wait", WS_POPUP | WS_CAPTION, 100, 100, 160, 100, 0, 0, 0, nullptr);
    show_window(h, SW_SHOW);
    drive::pump_until_idle();
    g_clicks = 0;
    EXPECT_LT(wait_while([h] { qt::post_click(h, POINT{40, 30}); }), long_bound_ms);
    EXPECT_EQ(g_clicks, 0);  // a loop that does not pump may be the one waiting
    drive::pump_until_idle();
    EXPECT_EQ(g_clicks, 1);
    destroy_window(h);
}

}  // namespace

namespace {

TEST_F(QtRealTimeWait, AClosedPortsDescriptorIsNotPolledByQt) {
    auto line = std::make_unique<watched_pipe>();
    clock::idle_wait(1);  // Qt now watches it
    ::testing::internal::CaptureStderr();  // before the close: its file must not take the closed number
    line.reset();
    drive::pump_until_idle();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");  // no complaint about an invalid descriptor
}

}  // namespace
