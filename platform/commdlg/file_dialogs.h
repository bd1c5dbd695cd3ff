// The Open and Save dialogs, as GetOpenFileName and GetSaveFileName were: a
// modal dialog of the layer's own with the stock controls at their stock ids
// (file name edit, file list, directory list, file types, drives, current
// directory), listing through the DOS paths and find-first, so a drive's
// directory is never left. Moving through the directory list changes the
// process's current drive and directory, and the dialog leaves them where the
// person went. Each use is journaled as "common_dialog" with the fields "open"
// or "save", the caption, the result, the file taken ("" for none) and the
// current directory at the end.
//
// A hook procedure (OFN_ENABLEHOOK) gets WM_INITDIALOG, with lParam the
// OPENFILENAME, once the dialog is set up, and then every message of the
// dialog before the dialog itself: a non-zero result means it handled the
// message (and is the result, so a WM_CTLCOLOR brush gets through). A
// WM_COMMAND IDABORT ends the dialog with the low word of its lParam as the
// result. OK with the focus in the directory list opens the selected
// directory, as does a double click on it (LBN_DBLCLK, also when a hook sends
// it): an entry up to the current directory goes back to that level, one
// below it goes into that sub-directory.
#pragma once

#include <string>

#include "platform/types.h"

namespace win {

constexpr DWORD OFN_READONLY = 0x0001, OFN_OVERWRITEPROMPT = 0x0002, OFN_HIDEREADONLY = 0x0004,
                OFN_SHOWHELP = 0x0010, OFN_ENABLEHOOK = 0x0020, OFN_PATHMUSTEXIST = 0x0800,
                OFN_FILEMUSTEXIST = 0x1000;

// The stock controls by the ids hook procedures know them by. The
// "Directories:" label has no id (-1) and is the first such control.
constexpr int pshHelp = 0x040E, chx1 = 0x0410, stc1 = 0x0440, stc2 = 0x0441, stc3 = 0x0442, stc4 = 0x0443,
              lst1 = 0x0460, lst2 = 0x0461, cmb1 = 0x0470, cmb2 = 0x0471, edt1 = 0x0480;

using LPOFNHOOKPROC = UINT (*)(HWND, UINT, WPARAM, LPARAM);

struct OPENFILENAME {
    DWORD lStructSize = 0;
    HWND hwndOwner = 0;
    HINSTANCE hInstance = 0;
    const char* lpstrFilter = nullptr;  // description and pattern pairs, each NUL-ended; an empty one ends them
    DWORD nFilterIndex = 0;             // 1 = the first pair (0 is taken as 1); out: the pair in use
    char* lpstrFile = nullptr;          // in: a name, a pattern or a path to start with; out: the full path
    DWORD nMaxFile = 0;
    char* lpstrFileTitle = nullptr;  // out: the name without its path
    DWORD nMaxFileTitle = 0;
    const char* lpstrInitialDir = nullptr;
    const char* lpstrTitle = nullptr;  // the caption; "Open" or "Save As" when null
    DWORD Flags = 0;
    UINT nFileOffset = 0;     // out: where the name starts in lpstrFile
    UINT nFileExtension = 0;  // out: where its extension starts, 0 for none
    const char* lpstrDefExt = nullptr;  // added to a name typed without an extension
    LPARAM lCustData = 0;
    LPOFNHOOKPROC lpfnHook = nullptr;
};

// TRUE when a file was taken (lpstrFile and the rest filled in) or a hook
// ended the dialog with a non-zero result; FALSE on Cancel, or when the path
// does not fit in nMaxFile.
BOOL get_open_file_name(OPENFILENAME* ofn);
BOOL get_save_file_name(OPENFILENAME* ofn);

}  // namespace win

namespace win::detail {

// The next file dialog's answer: the text typed into its file name box and
// Enter pressed there; or a press of one of its buttons.
void script_file_typed(const std::string& typed, DWORD after_ms = 10);
void script_file_press(int id, DWORD after_ms = 10);

}  // namespace win::detail
