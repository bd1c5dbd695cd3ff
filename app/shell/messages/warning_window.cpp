// GENERAL_WARNING_PROC: the warning windows of the numbered slots. Each window
// keeps its own slot number, so two windows open at once never touch each
// other's handle, show flag or remembered place.
#include "app/shell/messages/warning_window.h"

#include <cstring>
#include <string>

#include "app/resources/message_dialogs.h"
#include "app/shell/messages/message_colours.h"
#include "platform/core/journal.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "platform/user/paint.h"
#include "platform/user/resources.h"
#include "platform/user/window.h"

using namespace win;

std::array<HWND, warning_slot_count + 1> g_dialog_windows{};
// Open by default, so the warnings the program raises are seen until the
// person ticks their box.
std::array<std::uint16_t, warning_slot_count + 1> g_warning_show = [] {
    std::array<std::uint16_t, warning_slot_count + 1> flags{};
    flags.fill(1);
    flags[0] = 0;
    return flags;
}();

namespace {

// Where a slot's window was last put: its corner, size and the offset of its
// client area from the corner; set once the slot's first window has opened.
struct warning_place_record {
    int x = 0, y = 0;
    int width = 0, height = 0;
    int dx = 0, dy = 0;
    bool set = false;
};
std::array<warning_place_record, warning_slot_count + 1> g_warning_places;

constexpr char part_separator = '|';

// The part of text from `from` up to the next "|" or its end; `from` moves past it.
std::string next_part(const char*& from) {
    const char* end = std::strchr(from, part_separator);
    std::string part = end ? std::string(from, end) : std::string(from);
    from = end ? end + 1 : from + part.size();
    return part;
}

// The slot a text's first part names, or 0 when it names none.
int slot_named(const std::string& part) {
    if (part.empty() || part.size() > 2) return 0;
    int slot = 0;
    for (char c : part) {
        if (c < '0' || c > '9') return 0;
        slot = slot * 10 + (c - '0');
    }
    return is_warning_slot(slot) ? slot : 0;
}

int slot_of(HWND hwnd) { return get_window_word(hwnd, DWL_USER); }

// A slot's first window sits at the bottom left of its owner's client area.
void first_place(HWND hwnd, warning_place_record& place) {
    RECT r;
    get_window_rect(hwnd, &r);
    place.width = r.right - r.left;
    place.height = r.bottom - r.top;
    POINT client{0, 0};
    client_to_screen(hwnd, &client);
    place.dx = client.x - r.left;
    place.dy = client.y - r.top;
    place.x = r.left;
    place.y = r.top;
    if (HWND owner = get_parent(hwnd)) {
        RECT oc;
        get_client_rect(owner, &oc);
        POINT bottom_left{0, oc.bottom};
        client_to_screen(owner, &bottom_left);
        place.x = bottom_left.x;
        place.y = bottom_left.y - place.height;
    }
    place.set = true;
}

BOOL init_warning(HWND hwnd, const char* text) {
    int slot = slot_named(next_part(text));
    if (!slot) {
        destroy_window(hwnd);  // no slot to keep it in: no window
        return FALSE;
    }
    set_window_word(hwnd, DWL_USER, static_cast<WORD>(slot));
    std::string title = next_part(text), message = next_part(text);
    set_window_text(hwnd, title.c_str());
    set_dlg_item_text(hwnd, warning_text_id, message.c_str());
    journal::record("warning_window", {std::to_string(slot), title, message});
    warning_place_record& place = g_warning_places[slot];
    if (!place.set) first_place(hwnd, place);
    move_window(hwnd, place.x, place.y, place.width, place.height, FALSE);
    for (int i = 0; i < 3; ++i) message_beep(static_cast<UINT>(-1));
    return TRUE;
}

// The client area moved to (x, y): the window's corner is remembered for the slot.
void remember_place(HWND hwnd, LPARAM lParam) {
    int slot = slot_of(hwnd);
    if (!is_warning_slot(slot)) return;
    warning_place_record& place = g_warning_places[slot];
    place.x = static_cast<std::int16_t>(LOWORD(lParam)) - place.dx;
    place.y = static_cast<std::int16_t>(HIWORD(lParam)) - place.dy;
}

// The slot lets go of its window, unless it already holds another one.
void release_slot(HWND hwnd) {
    int slot = slot_of(hwnd);
    if (is_warning_slot(slot) && g_dialog_windows[slot] == hwnd) g_dialog_windows[slot] = 0;
}

void update_text(HWND hwnd, LPARAM lParam) {
    if (!lParam) return;
    const char* text = reinterpret_cast<const char*>(lParam);
    set_dlg_item_text(hwnd, warning_text_id, next_part(text).c_str());
}

// The box's tick is the slot's flag: ticked, its warning stays away.
void note_dont_show(HWND hwnd) {
    int slot = slot_of(hwnd);
    if (!is_warning_slot(slot)) return;
    g_warning_show[slot] = is_dlg_button_checked(hwnd, warning_dont_show_id) == BST_CHECKED ? 0 : 1;
}

BOOL warning_command(HWND hwnd, WPARAM id, LPARAM lParam) {
    switch (id) {
    case warning_close_id: destroy_window(hwnd); return TRUE;
    case warning_update_command: update_text(hwnd, lParam); return TRUE;
    case warning_dont_show_id: note_dont_show(hwnd); return TRUE;
    default: return FALSE;
    }
}

constexpr static_colours warning_statics{yellow_colour, black_colour, black_brush_entry};

}  // namespace

bool is_warning_slot(int slot) { return slot >= 1 && slot <= warning_slot_count; }

BOOL GENERAL_WARNING_PROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG: return init_warning(hwnd, lParam ? reinterpret_cast<const char*>(lParam) : "");
    case WM_MOVE: remember_place(hwnd, lParam); return FALSE;
    case WM_COMMAND: return warning_command(hwnd, wParam, lParam);
    case WM_CLOSE: destroy_window(hwnd); return TRUE;
    case WM_DESTROY: release_slot(hwnd); return FALSE;
    case WM_CTLCOLOR: return answer_box_colours(wParam, HIWORD(lParam), warning_statics);
    default: return FALSE;
    }
}

HWND open_warning_window(HWND owner, const char* text) {
    if (!text) return 0;
    const char* parts = text;
    int slot = slot_named(next_part(parts));
    if (!slot || is_window(g_dialog_windows[slot]) || !g_warning_show[slot]) return 0;
    HWND hwnd = create_dialog_param(get_module_handle(zvr7100_module_name), "TEST_WARNING_MESSAGE", owner,
                                    GENERAL_WARNING_PROC, reinterpret_cast<LPARAM>(text));
    if (!hwnd) return 0;
    g_dialog_windows[slot] = hwnd;
    show_window(hwnd, SW_SHOW);
    update_window(hwnd);
    return hwnd;
}
