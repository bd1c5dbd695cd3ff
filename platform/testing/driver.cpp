// The test driver: a person's mouse and keys through the layer's input entry
// points, pumping as a program's loop does, scheduled actions on window-less
// timers, and the pixels and journal a person would see.
#include "platform/testing/driver.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <fstream>
#include <map>
#include <stdexcept>

#include "platform/commdlg/choose_color.h"
#include "platform/commdlg/dialog_script.h"
#include "platform/commdlg/file_dialogs.h"
#include "platform/kernel/clock.h"
#include "platform/qt/key_strokes.h"
#include "platform/user/constants.h"
#include "platform/user/controls/controls_impl.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/menus/menu.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"
#include "platform/user/window_impl.h"

namespace win::testing {
namespace {

struct scheduled_action {
    DWORD due = 0;
    std::function<void()> action;
};

// Scheduled actions by the id of their window-less timer.
std::map<UINT, scheduled_action>& scheduled() {
    static std::map<UINT, scheduled_action> s;
    return s;
}

std::optional<int>& quit_code() {
    static std::optional<int> q;
    return q;
}

// How many scheduled actions are running right now (they may nest).
int& actions_running() {
    static int n = 0;
    return n;
}

void run_scheduled(UINT id) {
    kill_timer(0, id);
    auto it = scheduled().find(id);
    if (it == scheduled().end()) return;
    std::function<void()> action = std::move(it->second.action);
    scheduled().erase(it);
    ++actions_running();
    action();
    --actions_running();
}

void scheduled_timer_proc(HWND, UINT, UINT id, DWORD) { run_scheduled(id); }

// A loop in virtual time with nothing left to wait for: if scheduled actions
// remain, the earliest runs now (the clock jumping to it), and a null message
// wakes the loop to look at what it did.
bool run_earliest_when_starved() {
    auto& s = scheduled();
    if (s.empty()) return false;
    DWORD now = clock::now();
    auto earliest = std::min_element(s.begin(), s.end(), [now](const auto& a, const auto& b) {
        return static_cast<std::int32_t>(a.second.due - now) < static_cast<std::int32_t>(b.second.due - now);
    });
    std::int32_t until = static_cast<std::int32_t>(earliest->second.due - now);
    if (until > 0) clock::advance(static_cast<DWORD>(until));
    run_scheduled(earliest->first);
    post_message(0, WM_NULL, 0, 0);
    return true;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The newest top-level window that passes the test.
template <typename Pred>
HWND newest_top_level(Pred pred) {
    auto tops = detail::top_level_windows();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        detail::window* w = detail::find_window(*it);
        if (w && pred(*w)) return *it;
    }
    return 0;
}

// The dialog a message belongs to, so it goes through is_dialog_message.
HWND dialog_of(HWND hwnd) {
    HWND top = detail::top_level_of(hwnd);
    detail::window* w = detail::find_window(top);
    return w && w->cls && w->cls->name == "#32770" ? top : 0;
}

HWND control_of(HWND dialog, int id) {
    HWND c = get_dlg_item(dialog, id);
    if (!c) throw std::invalid_argument("no control with id " + std::to_string(id));
    return c;
}

POINT centre_of(HWND hwnd) {
    RECT r;
    get_window_rect(hwnd, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// One mouse event as the backend would hand it in, then the program's turn.
void mouse(UINT msg, POINT screen_pt) {
    detail::input_mouse(msg, screen_pt);
    pump_until_idle();
}

void press_and_release(POINT screen_pt, bool right_button, bool twice) {
    UINT down = right_button ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
    mouse(WM_MOUSEMOVE, screen_pt);
    mouse(down, screen_pt);
    mouse(down + 1, screen_pt);
    if (!twice) return;
    mouse(down + 2, screen_pt);  // the double-click message
    mouse(down + 1, screen_pt);
}

void key(int vk, bool down, bool alt_held, bool pump = true) {
    detail::input_key(keyboard::key_message(vk, down, alt_held), vk);
    if (pump) pump_until_idle();
}

void strokes(int vk, bool shift, bool ctrl, bool alt, bool pump) {
    std::vector<int> held;
    if (shift) held.push_back(VK_SHIFT);
    if (ctrl) held.push_back(VK_CONTROL);
    if (alt) held.push_back(VK_MENU);
    // Alt goes down last and up first, so only the key itself is pressed while it is held.
    for (int m : held) key(m, true, false, pump);
    key(vk, true, alt, pump);
    key(vk, false, alt, pump);
    for (auto it = held.rbegin(); it != held.rend(); ++it) key(*it, false, false, pump);
}

// Pending WM_PAINTs, and nothing else, so a grab shows what a person would see.
void paint_pending() {
    for (int guard = 0; guard < 1000; ++guard) {
        HWND h = detail::next_window_to_paint(0);
        if (!h) return;
        MSG m{h, WM_PAINT, 0, 0, clock::now(), POINT{}};
        dispatch_message(&m);
    }
}

}  // namespace

void use_virtual_time(DWORD start_tick, std::time_t start_time) {
    clock::use_virtual(true, start_tick, start_time);
    detail::set_starved_hook(run_earliest_when_starved);
}

temp_prefix::temp_prefix() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zvr-prefix-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary prefix directory");
    path_ = pattern;
    if (const char* old = std::getenv("ZVR_PREFIX")) old_ = old;
    setenv("ZVR_PREFIX", path_.c_str(), 1);
}

temp_prefix::~temp_prefix() {
    if (old_) setenv("ZVR_PREFIX", old_->c_str(), 1);
    else unsetenv("ZVR_PREFIX");
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void temp_prefix::write_file(const std::string& below, const std::string& bytes) const {
    std::filesystem::create_directories(std::filesystem::path(host(below)).parent_path());
    std::ofstream(host(below), std::ios::binary) << bytes;
}

std::string temp_prefix::read_file(const std::string& below) const {
    std::ifstream in(host(below), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

HWND find_top_level(const std::string& caption) {
    return newest_top_level([&](const detail::window& w) { return w.text == caption; });
}

HWND find_dialog(const std::string& template_name) {
    std::string wanted = lower(template_name);
    return newest_top_level([&](const detail::window& w) { return lower(w.template_name) == wanted; });
}

void click(HWND dialog, int id) { press_and_release(centre_of(control_of(dialog, id)), false, false); }
void right_click(HWND dialog, int id) { press_and_release(centre_of(control_of(dialog, id)), true, false); }
void double_click(HWND dialog, int id) { press_and_release(centre_of(control_of(dialog, id)), false, true); }

void click_at(HWND hwnd, POINT client_pt, bool right_button) {
    client_to_screen(hwnd, &client_pt);
    press_and_release(client_pt, right_button, false);
}

void type_text(HWND control, const std::string& text) {
    std::vector<keyboard::stroke> strokes;
    for (char c : text) {
        auto s = keyboard::us_stroke(c);
        if (!s) throw std::invalid_argument(std::string("no key types '") + c + "'");
        strokes.push_back(*s);
    }
    if (get_focus() != control) set_focus(control);
    for (const keyboard::stroke& s : strokes) press_key(s.vk, s.shift);
}

void press_key(int vk, bool shift, bool ctrl, bool alt) { strokes(vk, shift, ctrl, alt, true); }

void queue_key(int vk, bool shift, bool ctrl, bool alt) { strokes(vk, shift, ctrl, alt, false); }

void choose_list_entry(HWND dialog, int id, int index) {
    HWND list = control_of(dialog, id);
    char cls[16];
    get_class_name(list, cls, sizeof cls);
    bool combo = lower(cls) == "combobox";
    if (get_focus() != list) set_focus(list);  // as the click would
    send_message(list, combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // A person's choice notifies the owner; the program's own LB_SETCURSEL does not.
    if (combo) detail::notify_parent(list, CBN_SELCHANGE);
    else if (get_window_long(list, GWL_STYLE) & LBS_NOTIFY) detail::notify_parent(list, LBN_SELCHANGE);
    pump_until_idle();
}

bool choose_menu(HWND hwnd, UINT id) {
    bool chosen = detail::choose_menu_command(hwnd, id);
    pump_until_idle();
    return chosen;
}

void choose_next_popup(UINT id) { detail::script_popup_choice(id); }

void answer_next_message_box(int answer, DWORD after_ms) { detail::script_message_box_answer(answer, after_ms); }

void answer_next_color_dialog(COLORREF color, DWORD after_ms) { detail::script_color_answer(color, after_ms); }
void cancel_next_color_dialog(DWORD after_ms) { detail::script_color_cancel(after_ms); }

void answer_next_file_dialog(const std::string& typed, DWORD after_ms) { detail::script_file_typed(typed, after_ms); }
void press_in_next_file_dialog(int id, DWORD after_ms) { detail::script_file_press(id, after_ms); }
void cancel_next_file_dialog(DWORD after_ms) { detail::script_file_press(IDCANCEL, after_ms); }

void schedule(DWORD after_ms, std::function<void()> action) {
    // A common dialog waits for these before it gives up for want of an answer.
    detail::set_pending_actions_probe([] { return !scheduled().empty() || actions_running() > 0; });
    UINT id = set_timer(0, 0, after_ms, scheduled_timer_proc);
    DWORD period = std::max<DWORD>(after_ms, detail::minimum_timer_period);
    scheduled()[id] = scheduled_action{clock::now() + period, std::move(action)};
}

int scheduled_left() { return static_cast<int>(scheduled().size()); }

void cancel_scheduled() {
    for (const auto& [id, s] : scheduled()) kill_timer(0, id);
    scheduled().clear();
}

bool pump_until_idle() {
    MSG m;
    while (peek_message(&m, 0, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
            quit_code() = static_cast<int>(m.wParam);
            return false;
        }
        HWND dialog = dialog_of(m.hwnd);
        if (dialog && is_dialog_message(dialog, &m)) continue;
        translate_message(&m);
        dispatch_message(&m);
    }
    return true;
}

void advance(DWORD ms) {
    DWORD target = clock::now() + ms;
    for (;;) {
        if (!pump_until_idle()) return;
        DWORD now = clock::now();
        if (clock::reached(now, target)) return;
        // Virtual time jumps to the next thing due (or the target); real time
        // sleeps a little and gives the backend its turn in the next pump.
        DWORD left = target - now;
        clock::idle_wait(clock::is_virtual() ? left : std::min<DWORD>(left, 5));
        if (clock::is_virtual() && clock::now() == now) clock::advance(1);
    }
}

std::optional<int> take_quit_code() { return std::exchange(quit_code(), std::nullopt); }

QImage grab(HWND hwnd) {
    paint_pending();
    detail::window* top = detail::find_window(detail::top_level_of(hwnd));
    return top ? top->surface.copy() : QImage();
}

bool save_png(HWND hwnd, const std::string& file) {
    QImage image = grab(hwnd);
    return !image.isNull() && image.save(QString::fromStdString(file), "PNG");
}

std::vector<journal::entry> message_boxes_shown() { return journal::entries_of("message_box"); }

int beeps_heard() { return static_cast<int>(journal::entries_of("beep").size()); }

}  // namespace win::testing
