// Modules and their resources: dialog templates, menus, accelerators, string
// tables, TEXT resources, bitmaps and icons, looked up by name (without regard
// to case) or number in the module that owns them. Each library and program
// registers its own module and resources when it starts.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"
#include "platform/user/dialog.h"
#include "platform/user/menus/menu.h"

class QImage;

namespace win {

HINSTANCE register_module(const char* module_name);  // the same name gives the same handle
HINSTANCE get_module_handle(const char* module_name);

void register_dialog(HINSTANCE module, const dialog_template& tpl);
void register_menu(HINSTANCE module, resource_id name, const menu_template& tpl);
void register_accelerators(HINSTANCE module, resource_id name, const std::vector<ACCEL>& table);
void register_string(HINSTANCE module, UINT id, const std::string& text);
void register_text(HINSTANCE module, resource_id name, const std::string& text);
// Bitmaps and icons are drawn by their module into bitmaps of its own; the
// module keeps a copy of their pixels and the caller still owns the bitmaps.
void register_bitmap(HINSTANCE module, resource_id name, HBITMAP bitmap);
// An icon's picture and its monochrome mask of the same size: white where the
// icon lets what is under it show through, black where the picture shows.
void register_icon(HINSTANCE module, resource_id name, HBITMAP picture, HBITMAP mask);

HBITMAP load_bitmap(HINSTANCE module, resource_id name);  // module 0: the stock bitmaps (OBM_*)
HICON load_icon(HINSTANCE module, resource_id name);      // module 0: the stock icons (IDI_*)
BOOL destroy_icon(HICON icon);                            // shared icons stay
BOOL draw_icon(HDC hdc, int x, int y, HICON icon);
int load_string(HINSTANCE module, UINT id, char* buffer, int size);
// The TEXT resource itself (FindResource/LoadResource/LockResource in one), or null.
const std::string* find_text_resource(HINSTANCE module, resource_id name);

}  // namespace win

namespace win::detail {

const dialog_template* find_dialog_template(HINSTANCE module, const resource_id& name);
const menu_template* find_menu_template(HINSTANCE module, const resource_id& name);
const std::vector<ACCEL>* find_accelerator_table(HINSTANCE module, const resource_id& name);
QImage icon_image(HICON icon);

}  // namespace win::detail
