// What the common dialog tests share: a fresh prefix with drive C: and the
// current directory at C:\, virtual time with the driver's scheduled actions,
// an owner window whose timer keeps ticking (and notes whether it was
// disabled), and the journal's common dialog entries.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/commdlg/dialog_script.h"
#include "platform/core/journal.h"
#include "platform/kernel/files/directory.h"
#include "platform/kernel/files/dos_path.h"
#include "platform/testing/driver.h"
#include "platform/user/constants.h"
#include "platform/user/message_box.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"
#include "platform/user/window_impl.h"

class commdlg_test : public ::testing::Test {
protected:
    static inline int ticks = 0;
    static inline int ticks_while_disabled = 0;
    win::HWND owner = 0;

    static win::LRESULT owner_proc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
        if (msg == win::WM_TIMER) {
            ++ticks;
            ticks_while_disabled += !win::is_window_enabled(hwnd);
        }
        return win::def_window_proc(hwnd, msg, wParam, lParam);
    }

    void SetUp() override {
        temp.emplace();
        std::filesystem::create_directories(temp->host("drive_c"));
        win::detail::reset_dos_directories();
        win::testing::use_virtual_time();
        win::journal::clear();
        static const bool registered = [] {
            win::WNDCLASS wc;
            wc.lpfnWndProc = owner_proc;
            wc.lpszClassName = "CommdlgOwner";
            return win::register_class(&wc) != win::FALSE;
        }();
        ASSERT_TRUE(registered);
        owner = win::create_window("CommdlgOwner", "owner", win::WS_OVERLAPPED | win::WS_VISIBLE, 50, 50, 600, 400,
                                   0, 0, 0, nullptr);
        win::set_timer(owner, 1, 50, nullptr);
        ticks = ticks_while_disabled = 0;
    }

    void TearDown() override {
        EXPECT_EQ(win::detail::color_dialog_script().left(), 0);
        EXPECT_EQ(win::detail::file_dialog_script().left(), 0);
        EXPECT_EQ(win::detail::scripted_answers_left(), 0);
        win::detail::color_dialog_script().clear();
        win::detail::file_dialog_script().clear();
        win::detail::clear_message_box_script();
        win::testing::cancel_scheduled();
        win::destroy_window(owner);
        win::detail::reset_dos_directories();
        temp.reset();
    }

    // The one common dialog entry of the journal, checked to be the only one.
    static std::vector<std::string> dialog_entry() {
        auto entries = win::journal::entries_of("common_dialog");
        EXPECT_EQ(entries.size(), 1u);
        return entries.empty() ? std::vector<std::string>{} : entries.back().fields;
    }

    // A pixel of a window's client area as a person sees it now.
    static win::COLORREF pixel(win::HWND hwnd, int x, int y) {
        win::testing::grab(hwnd);
        auto view = win::detail::client_surface(hwnd);
        if (!view) return 0xFFFFFFFF;
        QRgb c = view->image->pixel(view->origin_x + x, view->origin_y + y);
        return win::RGB(qRed(c), qGreen(c), qBlue(c));
    }
    static win::COLORREF centre_pixel(win::HWND control) {
        win::RECT rc;
        win::get_client_rect(control, &rc);
        return pixel(control, rc.right / 2, rc.bottom / 2);
    }

    std::optional<win::testing::temp_prefix> temp;
};
