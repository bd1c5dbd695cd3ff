// Dialog templates and the dialog manager: modal dialogs with their own
// nested loops (to any depth; the owner is disabled; other windows' timers and
// posted messages keep flowing; the end takes effect once the current dispatch
// has unwound and the last result given wins), modeless dialogs, dialog
// keyboard handling, and the dialog-item helpers.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

namespace win {

// One control of a template, in dialog units.
struct control_template {
    std::string class_name;  // "BUTTON", "STATIC", "EDIT", "LISTBOX", "COMBOBOX", "SCROLLBAR"
    std::string text;
    int id = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    DWORD style = 0;      // WS_CHILD is added
    bool visible = true;  // the resource script's default; false starts the control hidden
};

struct dialog_template {
    std::string name;
    std::string caption;
    DWORD style = 0;
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    std::string font_name = "Helv";
    int font_points = 8;
    std::string menu;  // name of a menu resource of the same module, or empty
    std::vector<control_template> controls;
};

// The resource script's control statements, so templates read like one.
namespace dlg {
control_template ltext(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0);
control_template ctext(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0);
control_template rtext(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0);
control_template push_button(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0);
control_template def_push_button(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0);
control_template check_box(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0);
control_template auto_check_box(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0);
control_template radio_button(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0);
control_template group_box(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0);
control_template edit_text(int id, int x, int y, int cx, int cy, DWORD style = 0);
control_template list_box(int id, int x, int y, int cx, int cy, DWORD style = 0);
control_template combo_box(int id, int x, int y, int cx, int cy, DWORD style = 0);
control_template scroll_bar(int id, int x, int y, int cx, int cy, DWORD style = 0);
control_template control(const char* text, int id, const char* class_name, DWORD style, int x, int y,
                         int cx, int cy);
}  // namespace dlg

int dialog_box(HINSTANCE instance, resource_id name, HWND owner, DLGPROC proc);
int dialog_box_param(HINSTANCE instance, resource_id name, HWND owner, DLGPROC proc, LPARAM param);
int dialog_box_indirect_param(HINSTANCE instance, const dialog_template& tpl, HWND owner, DLGPROC proc,
                              LPARAM param);
HWND create_dialog(HINSTANCE instance, resource_id name, HWND owner, DLGPROC proc);
HWND create_dialog_param(HINSTANCE instance, resource_id name, HWND owner, DLGPROC proc, LPARAM param);
HWND create_dialog_indirect_param(HINSTANCE instance, const dialog_template& tpl, HWND owner, DLGPROC proc,
                                  LPARAM param);
void end_dialog(HWND dialog, int result);
BOOL is_dialog_message(HWND dialog, MSG* msg);
LRESULT def_dlg_proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
HWND get_next_dlg_tab_item(HWND dialog, HWND control, BOOL previous);
HWND get_next_dlg_group_item(HWND dialog, HWND control, BOOL previous);
void map_dialog_rect(HWND dialog, RECT* rect);
DWORD get_dialog_base_units();

// Instance thunks did nothing but keep a data segment; here they are the procedure itself.
template <typename P>
P make_proc_instance(P proc, HINSTANCE) { return proc; }
template <typename P>
void free_proc_instance(P) {}

void set_dlg_item_text(HWND dialog, int id, const char* text);
int get_dlg_item_text(HWND dialog, int id, char* buffer, int size);
void set_dlg_item_int(HWND dialog, int id, UINT value, BOOL is_signed);
UINT get_dlg_item_int(HWND dialog, int id, BOOL* translated, BOOL is_signed);
LRESULT send_dlg_item_message(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam);
void check_dlg_button(HWND dialog, int id, UINT check);
void check_radio_button(HWND dialog, int first_id, int last_id, int check_id);
UINT is_dlg_button_checked(HWND dialog, int id);

}  // namespace win
