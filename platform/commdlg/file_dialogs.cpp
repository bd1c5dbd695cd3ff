// The Open and Save dialogs: the stock template, the listing of the current
// directory, navigation (which moves the process's current directory), the
// checks on the name taken, and the hook procedure in front of it all.
#include "platform/commdlg/file_dialogs.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/commdlg/dialog_script.h"
#include "platform/core/journal.h"
#include "platform/kernel/files/ascii_case.h"
#include "platform/kernel/files/directory.h"
#include "platform/kernel/files/dos_path.h"
#include "platform/kernel/files/find_file.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"

namespace win::detail {
namespace {

// One file type offered in the dialog. The pattern may hold several wildcards joined by
// semicolons, which list_files takes apart.
struct filter {
    std::string description, pattern;
};

// One open dialog.
struct file_dialog {
    // The caller's own structure, not a copy: set_up reads it, take_file writes the results into
    // it, and hook_of looks at its Flags afresh for each message.
    OPENFILENAME* ofn = nullptr;
    bool save = false;
    std::string title;
    std::vector<filter> filters;
    // Starts from the chosen filter and is replaced by a typed wildcard or a new file type.
    std::string pattern;  // what the file list shows
    std::string taken;    // the full path of the file taken, for the journal
    bool hooked = false;  // the hook has had its WM_INITDIALOG and hears the rest
};

// Finds the state behind a dialog handle. The pointers lead to a local of run_file_dialog, so an
// entry must not outlive the dialog: WM_INITDIALOG adds it and WM_DESTROY removes it.
std::map<HWND, file_dialog*>& open_dialogs() {
    static std::map<HWND, file_dialog*> m;
    return m;
}

// Reads pairs of zero-terminated strings up to an empty one: "Hex\0*.hex\0All\0*.*\0\0" gives two
// filters. A null pointer gives none.
std::vector<filter> parse_filters(const char* p) {
    std::vector<filter> out;
    while (p && *p) {
        const char* pattern = p + std::strlen(p) + 1;
        // A description with no pattern after it ends the list and is dropped; going on would step
        // past the final terminator.
        if (!*pattern) break;
        out.push_back(filter{p, pattern});
        p = pattern + std::strlen(pattern) + 1;
    }
    return out;
}

bool has_wildcards(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

// A typed text split into its directory part ("C:\ZVR\", "C:", "" ...) and its name.
std::pair<std::string, std::string> split_path(const std::string& s) {
    auto cut = s.find_last_of("\\/:");
    if (cut == std::string::npos) return {"", s};
    // The separator stays with the directory, so the length of the first part is also the offset
    // of the name. take_file relies on this for nFileOffset.
    return {s.substr(0, cut + 1), s.substr(cut + 1)};
}

// False also when the path has no host counterpart or the host reports an error, since the
// error_code overloads do not throw.
bool host_is(const std::string& dos_path, bool directory) {
    auto host = dos_to_host(dos_path);
    std::error_code ec;
    return host && (directory ? std::filesystem::is_directory(*host, ec) : std::filesystem::is_regular_file(*host, ec));
}

// Makes a directory the current drive and directory, as moving to it in the dialog does.
bool enter_directory(const std::string& dos_dir) {
    // The target is checked on the host before anything moves, so a wrong path returns false with
    // the current drive and directory as they were.
    auto r = resolve_dos_path(dos_dir);
    std::error_code ec;
    if (!r || !std::filesystem::is_directory(r->host, ec)) return false;
    return _chdir(r->dos().c_str()) == 0 && _chdrive(r->drive) == 0;
}

std::string current_directory() {
    char buf[260];
    return _getcwd(buf, sizeof buf) ? buf : "";
}

// The file list is sorted, but the directory list must not be: open_listed_directory works out the
// target from a row's position.
dialog_template make_template(const file_dialog& d) {
    DWORD flags = d.ofn->Flags;
    dialog_template t;
    t.name = d.save ? "FILE_SAVE" : "FILE_OPEN";
    t.caption = d.title;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t.x = 16;
    t.y = 16;
    t.cx = 264;
    t.cy = 134;
    t.controls = {
        dlg::ltext("File &Name:", stc3, 6, 6, 90, 9),
        dlg::edit_text(edt1, 6, 16, 90, 12, ES_AUTOHSCROLL),
        dlg::list_box(lst1, 6, 32, 90, 68, LBS_SORT),
        dlg::ltext("&Directories:", -1, 110, 6, 92, 9),
        dlg::ltext("", stc1, 110, 18, 92, 9, SS_NOPREFIX),
        dlg::list_box(lst2, 110, 32, 92, 68),
        dlg::ltext("List Files of &Type:", stc2, 6, 104, 90, 9),
        dlg::combo_box(cmb1, 6, 114, 90, 48, CBS_DROPDOWNLIST | WS_VSCROLL),
        dlg::ltext("Dri&ves:", stc4, 110, 104, 92, 9),
        dlg::combo_box(cmb2, 110, 114, 92, 68, CBS_DROPDOWNLIST | WS_VSCROLL),
        dlg::def_push_button("OK", IDOK, 208, 6, 50, 14),
        dlg::push_button("Cancel", IDCANCEL, 208, 24, 50, 14),
        dlg::push_button("&Help", pshHelp, 208, 46, 50, 14),
        dlg::auto_check_box("&Read Only", chx1, 208, 68, 50, 12),
    };
    // Hidden controls are still created, so the read-only box keeps the state set_up gives it and
    // take_file can read it back even under OFN_HIDEREADONLY.
    for (control_template& c : t.controls) {
        if (c.id == pshHelp) c.visible = (flags & OFN_SHOWHELP) != 0;
        if (c.id == chx1) c.visible = (flags & OFN_HIDEREADONLY) == 0;
    }
    return t;
}

// --- Listing ---

// Every entry of the current directory that matches, in name order.
template <typename Found>
void for_each_found(const std::string& pattern, unsigned attrib, Found found) {
    // The one record is reused for every match, so the callback must use or copy the name before
    // it returns.
    find_t f;
    for (unsigned rc = _dos_findfirst(pattern.c_str(), attrib, &f); rc == 0; rc = _dos_findnext(&f)) found(f);
}

// The files of every pattern of the list ("*.hex;*.bin"), each name once.
void list_files(HWND dlg, const file_dialog& d) {
    send_dlg_item_message(dlg, lst1, LB_RESETCONTENT, 0, 0);
    // With "*.hex;*.bin" (11 characters) the first part is 0 to 5 and the next starts at 6. No
    // further semicolon is found there, so min turns npos into 11, and start becomes 12, which
    // ends the loop.
    for (std::size_t start = 0; start < d.pattern.size();) {
        std::size_t end = std::min(d.pattern.find(';', start), d.pattern.size());
        std::string one = trim(std::string_view(d.pattern).substr(start, end - start));
        start = end + 1;
        if (one.empty()) continue;
        for_each_found(one, _A_NORMAL, [dlg](const find_t& f) {
            auto name = reinterpret_cast<LPARAM>(f.name);
            // A file can match more than one pattern, as with "*.hex;a*.*". Searching from -1
            // covers the whole list.
            if (send_dlg_item_message(dlg, lst1, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), name) == LB_ERR)
                send_dlg_item_message(dlg, lst1, LB_ADDSTRING, 0, name);
        });
    }
}

// The drive's root, the directories down to the current one, then its
// sub-directories; the current directory is selected.
void list_directories(HWND dlg) {
    // In C:\ZVR\DATA row 0 is "C:\", row 1 ZVR and row 2 DATA, which is selected because there are
    // two parts; sub-directories start at row 3. open_listed_directory depends on this order.
    int drive = current_drive();
    const std::vector<std::string>& parts = current_parts(drive);
    auto add = [dlg](const std::string& s) {
        send_dlg_item_message(dlg, lst2, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
    };
    send_dlg_item_message(dlg, lst2, LB_RESETCONTENT, 0, 0);
    add(std::string(1, static_cast<char>('A' + drive - 1)) + ":\\");
    for (const std::string& p : parts) add(p);
    for_each_found("*.*", _A_SUBDIR, [&add](const find_t& f) {
        // _A_SUBDIR adds directories to the ordinary files found rather than asking for
        // directories alone, so the files are filtered out here.
        if (f.attrib & _A_SUBDIR) add(f.name);
    });
    send_dlg_item_message(dlg, lst2, LB_SETCURSEL, static_cast<WPARAM>(parts.size()), 0);
    set_dlg_item_text(dlg, stc1, current_directory().c_str());
}

// Every mapped drive whose directory is there, with the current one selected.
void list_drives(HWND dlg) {
    send_dlg_item_message(dlg, cmb2, CB_RESETCONTENT, 0, 0);
    for (int drive = 1; drive <= 26; ++drive) {
        auto host = drive_host_dir(drive);
        std::error_code ec;
        if (!host || !std::filesystem::is_directory(*host, ec)) continue;
        std::string name = std::string(1, static_cast<char>('A' + drive - 1)) + ":";
        auto at = send_dlg_item_message(dlg, cmb2, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        // The drive number (1 is A) travels with the row, so change_drive need not read it back
        // from the text.
        send_dlg_item_message(dlg, cmb2, CB_SETITEMDATA, static_cast<WPARAM>(at), drive);
        if (drive == current_drive()) send_dlg_item_message(dlg, cmb2, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
    }
}

// The lists are filled from the process's current drive and directory, so any move must come
// before this call.
void relist(HWND dlg, const file_dialog& d) {
    list_drives(dlg);
    list_directories(dlg);
    list_files(dlg, d);
}

std::string list_text(HWND dlg, int id, int index) {
    char buf[260] = "";
    auto len = send_dlg_item_message(dlg, id, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    // LB_GETTEXT takes no buffer size, so the length is checked first; it excludes the terminator,
    // hence the strict comparison. A bad index or a text too long gives an empty string.
    if (len >= 0 && len < static_cast<LRESULT>(sizeof buf))
        send_dlg_item_message(dlg, id, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buf));
    return buf;
}

// --- Navigation ---

void open_listed_directory(HWND dlg, const file_dialog& d) {
    int index = static_cast<int>(send_dlg_item_message(dlg, lst2, LB_GETCURSEL, 0, 0));
    if (index < 0) return;
    int drive = current_drive();
    std::vector<std::string> target = current_parts(drive);
    // Rows up to the current depth are ancestors or the directory itself. With parts ZVR and DATA,
    // row 0 leaves none (the root), row 1 leaves ZVR and row 2 changes nothing; row 3 or later
    // appends its own text.
    if (static_cast<std::size_t>(index) <= target.size()) target.resize(index);
    else target.push_back(list_text(dlg, lst2, index));
    // The result is not needed: if the move fails, relisting shows the directory still current.
    enter_directory(resolved_path{drive, target, {}}.dos());
    relist(dlg, d);
}

void change_drive(HWND dlg, const file_dialog& d) {
    auto at = send_dlg_item_message(dlg, cmb2, CB_GETCURSEL, 0, 0);
    if (at < 0) return;
    _chdrive(static_cast<int>(send_dlg_item_message(dlg, cmb2, CB_GETITEMDATA, static_cast<WPARAM>(at), 0)));
    relist(dlg, d);
}

void change_file_type(HWND dlg, file_dialog& d) {
    auto at = send_dlg_item_message(dlg, cmb1, CB_GETCURSEL, 0, 0);
    // Also covers a dialog without filters, where the combo box is empty.
    if (at < 0 || at >= static_cast<LRESULT>(d.filters.size())) return;
    d.pattern = d.filters[at].pattern;
    char typed[260];
    get_dlg_item_text(dlg, edt1, typed, sizeof typed);
    // A plain file name the person has typed is kept; an empty box or an old wildcard gives way to
    // the new pattern.
    if (!*typed || has_wildcards(typed)) set_dlg_item_text(dlg, edt1, d.pattern.c_str());
    list_files(dlg, d);
}

// --- Taking a file ---

void tell(HWND dlg, const file_dialog& d, const std::string& text) {
    message_box(dlg, text.c_str(), d.title.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

void tell_no_path(HWND dlg, const file_dialog& d, const std::string& typed) {
    tell(dlg, d, to_upper(typed) + "\nPath does not exist.\nPlease verify the correct path was given.");
}

// The size counts the terminator, so 12 characters need 13 bytes. A text that does not fit leaves
// the buffer untouched; a null buffer means the caller does not want it and counts as success.
bool copy_out(const std::string& text, char* buffer, DWORD size) {
    if (!buffer) return true;
    if (text.size() >= size) return false;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

// The checks the flags ask for, the overwrite question, then the results.
void take_file(HWND dlg, file_dialog& d, std::string typed) {
    OPENFILENAME& o = *d.ofn;
    // The dot is looked for in the name alone, so one in a directory does not count. With "hex" as
    // default, "REPORT" becomes "REPORT.hex".
    if (split_path(typed).second.find('.') == std::string::npos && o.lpstrDefExt && *o.lpstrDefExt)
        typed += std::string(".") + o.lpstrDefExt;
    std::optional<std::string> full = dos_full_path(typed);
    std::string dir = full ? split_path(*full).first : "";
    // Either flag demands that the directory exist; without them the path need only resolve. As
    // with the other refusals below, returning without end_dialog leaves the dialog open for
    // another try.
    if (!full || ((o.Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !host_is(dir, true))) {
        tell_no_path(dlg, d, typed);
        return;
    }
    bool exists = host_is(*full, false);
    std::string name = split_path(*full).second;
    if ((o.Flags & OFN_FILEMUSTEXIST) && !exists) {
        tell(dlg, d, name + "\nFile not found.\nPlease verify the correct filename was given.");
        return;
    }
    if (d.save && (o.Flags & OFN_OVERWRITEPROMPT) && exists &&
        message_box(dlg, (*full + " already exists.\nDo you want to replace it?").c_str(), d.title.c_str(),
                    MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;

    // This comes before any result is stored, so a file buffer too small ends the dialog as FALSE
    // with the caller's structure unchanged.
    if (!copy_out(*full, o.lpstrFile, o.nMaxFile)) {
        end_dialog(dlg, FALSE);
        return;
    }
    // A title that does not fit is skipped without failing the choice.
    copy_out(name, o.lpstrFileTitle, o.nMaxFileTitle);
    auto dot = name.rfind('.');
    // For "C:\ZVR\A.HEX" the directory part is 7 long, so the name is at 7; its dot is at 1 within
    // the name, so the extension is at 7 + 1 + 1 = 9.
    o.nFileOffset = static_cast<UINT>(dir.size());
    o.nFileExtension = dot == std::string::npos ? 0 : static_cast<UINT>(dir.size() + dot + 1);
    // The combo box counts from 0 and the caller from 1. With no filters the selection is -1,
    // which gives 0.
    o.nFilterIndex = static_cast<DWORD>(send_dlg_item_message(dlg, cmb1, CB_GETCURSEL, 0, 0) + 1);
    if (is_dlg_button_checked(dlg, chx1)) o.Flags |= OFN_READONLY;
    else o.Flags &= ~OFN_READONLY;
    d.taken = *full;
    end_dialog(dlg, TRUE);
}

// OK: from the directory list it opens the selected directory; otherwise the
// typed text is a pattern to list, a directory to go to, or the file to take.
void press_ok(HWND dlg, file_dialog& d) {
    // The focus decides, so this is for Enter pressed in the list. press_dialog_button moves the
    // focus to the button first, so a scripted click on OK acts on the typed text.
    if (get_focus() == get_dlg_item(dlg, lst2)) {
        open_listed_directory(dlg, d);
        return;
    }
    char buf[260];
    get_dlg_item_text(dlg, edt1, buf, sizeof buf);
    std::string typed = trim(buf);
    if (typed.empty()) return;
    auto [dir, name] = split_path(typed);
    if (has_wildcards(name)) {
        if (!dir.empty() && !enter_directory(dir)) {
            tell_no_path(dlg, d, typed);
            return;
        }
        d.pattern = name;
    } else if (host_is(typed, true)) {
        enter_directory(typed);
    } else {
        // Skips the relisting below: the dialog has either ended or must keep the typed text for
        // correcting.
        take_file(dlg, d, typed);
        return;
    }
    set_dlg_item_text(dlg, edt1, d.pattern.c_str());
    relist(dlg, d);
}

void file_list_notice(HWND dlg, file_dialog& d, WORD code) {
    if (code != LBN_SELCHANGE && code != LBN_DBLCLK) return;
    int index = static_cast<int>(send_dlg_item_message(dlg, lst1, LB_GETCURSEL, 0, 0));
    if (index < 0) return;
    set_dlg_item_text(dlg, edt1, list_text(dlg, lst1, index).c_str());
    if (code == LBN_DBLCLK) press_ok(dlg, d);
}

void on_command(HWND dlg, file_dialog& d, int id, LPARAM lParam) {
    // The control's id comes in wParam and its notification code in the high word of lParam.
    WORD code = HIWORD(lParam);
    switch (id) {
    case IDOK: press_ok(dlg, d); break;
    case IDCANCEL: end_dialog(dlg, FALSE); break;
    // Lets a hook or the program close the dialog with a result of its own, in the low word.
    // take_file is bypassed, so no file name or other result is stored.
    case IDABORT: end_dialog(dlg, LOWORD(lParam)); break;
    case lst1: file_list_notice(dlg, d, code); break;
    case lst2:
        if (code == LBN_DBLCLK) open_listed_directory(dlg, d);
        break;
    case cmb1:
        if (code == CBN_SELCHANGE) change_file_type(dlg, d);
        break;
    case cmb2:
        if (code == CBN_SELCHANGE) change_drive(dlg, d);
        break;
    default: break;
    }
}

// The start: the file types, the starting directory (lpstrInitialDir, then a
// path in lpstrFile), the name or pattern to show, the lists.
void set_up(HWND dlg, file_dialog& d) {
    OPENFILENAME& o = *d.ofn;
    for (const filter& f : d.filters)
        send_dlg_item_message(dlg, cmb1, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.description.c_str()));
    // The caller's index counts from 1: 2 selects the second filter, while 0 or one past the end
    // falls back to the first.
    std::size_t type = o.nFilterIndex ? o.nFilterIndex - 1 : 0;
    if (type >= d.filters.size()) type = 0;
    send_dlg_item_message(dlg, cmb1, CB_SETCURSEL, static_cast<WPARAM>(type), 0);
    d.pattern = d.filters.empty() ? "*.*" : d.filters[type].pattern;

    // The order matters: a relative path in lpstrFile is taken from the initial directory. A move
    // that fails leaves the current directory as it was.
    if (o.lpstrInitialDir && *o.lpstrInitialDir) enter_directory(o.lpstrInitialDir);
    auto [dir, name] = split_path(o.lpstrFile ? trim(o.lpstrFile) : "");
    if (!dir.empty()) enter_directory(dir);
    if (has_wildcards(name)) d.pattern = name;
    set_dlg_item_text(dlg, edt1, name.empty() ? d.pattern.c_str() : name.c_str());
    check_dlg_button(dlg, chx1, (o.Flags & OFN_READONLY) ? BST_CHECKED : BST_UNCHECKED);
    relist(dlg, d);
}

LPOFNHOOKPROC hook_of(const file_dialog& d) {
    // Until hooked is set, messages caused by set_up itself stay away from the hook.
    return (d.ofn->Flags & OFN_ENABLEHOOK) && d.hooked ? d.ofn->lpfnHook : nullptr;
}

BOOL file_dialog_proc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        auto* d = reinterpret_cast<file_dialog*>(lParam);
        // Registered before set_up, whose changes to the controls may send messages back to this
        // procedure.
        open_dialogs()[dlg] = d;
        set_up(dlg, *d);
        // This just arms a timer; the first step runs later, from the dialog's message loop.
        file_dialog_script().start(dlg);
        d->hooked = true;
        LPOFNHOOKPROC hook = hook_of(*d);
        return hook ? static_cast<BOOL>(hook(dlg, msg, wParam, reinterpret_cast<LPARAM>(d->ofn))) : TRUE;
    }
    auto it = open_dialogs().find(dlg);
    if (it == open_dialogs().end()) return FALSE;
    file_dialog& d = *it->second;
    LPOFNHOOKPROC hook = hook_of(d);
    UINT handled = hook ? hook(dlg, msg, wParam, lParam) : 0;
    // Done before looking at the hook's answer, so a hook that handles WM_DESTROY cannot leave a
    // stale entry. The reference d stays valid, as it names the object and not the map's entry.
    if (msg == WM_DESTROY) open_dialogs().erase(dlg);
    if (handled) return static_cast<BOOL>(handled);
    if (msg != WM_COMMAND) return FALSE;
    on_command(dlg, d, wParam, lParam);
    return TRUE;
}

// The state can live on the stack because the dialog is modal. A cancelled use is journaled too,
// with an empty file name, and the current directory stays wherever the navigation left it.
BOOL run_file_dialog(OPENFILENAME* ofn, bool save) {
    if (!ofn) return FALSE;
    file_dialog d;
    d.ofn = ofn;
    d.save = save;
    d.title = ofn->lpstrTitle ? ofn->lpstrTitle : (save ? "Save As" : "Open");
    d.filters = parse_filters(ofn->lpstrFilter);
    HWND owner = is_window(ofn->hwndOwner) ? ofn->hwndOwner : 0;
    int result = dialog_box_indirect_param(0, make_template(d), owner, file_dialog_proc, reinterpret_cast<LPARAM>(&d));
    if (result < 0) result = 0;  // the dialog could not be shown, or was destroyed
    journal::record("common_dialog", {save ? "save" : "open", d.title, std::to_string(result),
                                      result ? d.taken : "", current_directory()});
    return result ? TRUE : FALSE;
}

}  // namespace

void script_file_typed(const std::string& typed, DWORD after_ms) {
    // The text is captured by copy because the step runs later, from the timer. Enter in the name
    // box leads to press_ok, so a queued directory or wildcard navigates and a later step can name
    // the file.
    file_dialog_script().add(
        [typed](HWND dlg) {
            set_dlg_item_text(dlg, edt1, typed.c_str());
            press_enter_in(dlg, edt1);
        },
        after_ms);
}

void script_file_press(int id, DWORD after_ms) {
    // If the button is hidden or disabled the step is still used up, without effect.
    file_dialog_script().add([id](HWND dlg) { press_dialog_button(dlg, id); }, after_ms);
}

}  // namespace win::detail

namespace win {

BOOL get_open_file_name(OPENFILENAME* ofn) { return detail::run_file_dialog(ofn, false); }
BOOL get_save_file_name(OPENFILENAME* ofn) { return detail::run_file_dialog(ofn, true); }

}  // namespace win
