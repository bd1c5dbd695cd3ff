// SENDERPROC: the DDE client that asks Program Manager for the group.
#include "install/sender.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "install/install_state.h"
#include "install/message_pump.h"
#include "platform/kernel/atoms.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/global_memory.h"
#include "platform/progman/progman.h"
#include "platform/user/constants.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"

using namespace win;

// Holds a DDE conversation with Program Manager to create or delete the program group. Creating
// the window broadcasts the request, and the acknowledgement gives the server's handle.
// wait_for_group then sends the window a command message, SENDERPROC posts the DDE commands, and
// on_ack sets the flag being waited for while the pump keeps messages moving. Without a server no
// command is posted.
sender_flags g_sender;
HWND g_sender_window = 0;
DWORD g_group_wait_ms = 5000;

namespace {

char g_create_command[101];
char g_delete_command[101];

// Posts one command in its own shareable block (101 bytes, or the
// command's size when it is longer).
void post_execute(HWND hwnd, const std::string& command) {
    HGLOBAL block = global_alloc(GMEM_MOVEABLE | GMEM_DDESHARE, std::max<DWORD>(101, command.size() + 1));
    if (!block) return;
    std::strcpy(static_cast<char*>(global_lock(block)), command.c_str());
    global_unlock(block);
    // A posted block comes back with the acknowledgement and is freed in on_ack; one that could
    // not be posted has to be freed here.
    if (!post_message(g_sender.server, WM_DDE_EXECUTE, hwnd, MAKELPARAM(0, block))) global_free(block);
}

void on_create(HWND hwnd) {
    g_sender = {};
    std::snprintf(g_create_command, sizeof g_create_command, "[CreateGroup(%s)][ShowGroup(%s,1)]", "ZVR-7100",
                  "ZVR-7100");
    std::snprintf(g_delete_command, sizeof g_delete_command, "[DeleteGroup(%s)]", "ZVR-7100");
    ATOM app = global_add_atom("PROGMAN"), topic = global_add_atom("PROGMAN");
    // The broadcast is sent, so answers reach on_ack before it returns. That is why initiating is
    // set around it and the atoms can be deleted straight after.
    g_sender.initiating = true;
    send_message(HWND_BROADCAST, WM_DDE_INITIATE, hwnd, MAKELPARAM(app, topic));
    g_sender.initiating = false;
    global_delete_atom(app);
    global_delete_atom(topic);
}

void on_ack(HWND hwnd, WPARAM from, LPARAM lParam) {
    HGLOBAL block = HIWORD(lParam);
    // The same message has two meanings: during the broadcast lParam carries two atoms, later its
    // high word is a command block.
    if (g_sender.initiating) {
        g_sender.initiating = false;
        global_delete_atom(LOWORD(lParam));
        global_delete_atom(HIWORD(lParam));
        g_sender.server = from;
        return;
    }
    if (block) global_free(block);  // every command block comes back once
    if (g_sender.create_pending) {
        g_sender.create_pending = false;
        g_sender.group_done = true;
        send_message(g_sender.server, WM_DDE_TERMINATE, hwnd, 0);
    } else if (g_sender.delete_pending) {
        g_sender.delete_pending = false;
        g_sender.group_deleted = true;
        // A full installation keeps the conversation open, so the group can still be created after
        // the old one is deleted.
        if (g_install.choice != CHOICE_FULL) send_message(g_sender.server, WM_DDE_TERMINATE, hwnd, 0);
    }
}

void on_create_group(HWND hwnd) {
    char path[257];
    std::snprintf(path, sizeof path, "%s", g_install.target_path.c_str());
    auto items = item_commands(path);
    // item_commands has put the path into capitals in place, so the state takes over that form.
    g_install.target_path = path;
    g_sender.create_pending = true;
    post_execute(hwnd, g_create_command);
    for (const auto& item : items) post_execute(hwnd, item);
}

}  // namespace

std::array<std::string, 4> item_commands(char* path) {
    upcase_path(path);
    // A path ending in '\' must not get a second one: "C:\ZVR" gives "C:\ZVR\ZVR7100.EXE" and
    // "C:\" gives "C:\ZVR7100.EXE". The second set also has shorter titles.
    bool root = *path && path[std::strlen(path) - 1] == '\\';
    const char* formats_long[4] = {"[AddItem(%s\\ZVR7100.EXE,ZVR-7100 Setup)]",
                                   "[AddItem(%s\\INSTALL.EXE,Install & De-install)]",
                                   "[AddItem(%s\\README.TXT,Read Me)]", "[AddItem(%s\\ZVR.HLP,Help)]"};
    const char* formats_root[4] = {"[AddItem(%sZVR7100.EXE,ZVR)]", "[AddItem(%sINSTALL.EXE,Install)]",
                                   "[AddItem(%sREADME.TXT,Read Me)]", "[AddItem(%sZVR.HLP,Help)]"};
    std::array<std::string, 4> commands;
    for (int i = 0; i < 4; ++i) {
        const char* format = root ? formats_root[i] : formats_long[i];
        // The first call only measures; the second writes the text and its closing null.
        commands[i].resize(std::snprintf(nullptr, 0, format, path));
        std::snprintf(commands[i].data(), commands[i].size() + 1, format, path);
    }
    return commands;
}

LRESULT SENDERPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE:
        on_create(hwnd);
        return 0;
    case WM_DDE_ACK:
        on_ack(hwnd, wParam, lParam);
        return 0;
    case SENDER_CREATE_GROUP:
        if (g_sender.server) on_create_group(hwnd);
        return 0;
    case SENDER_DELETE_GROUP:
        if (!g_sender.server) return 0;
        g_sender.delete_pending = true;
        post_execute(hwnd, g_delete_command);
        return 0;
    }
    return def_window_proc(hwnd, msg, wParam, lParam);
}

// Returns the flag's final value, so a timeout or a quit message gives false unless the
// acknowledgement has come.
bool wait_for_group(UINT message, bool sender_flags::* flag) {
    if (!g_sender_window || !g_sender.server) return false;
    send_message(g_sender_window, message, 0, 0);
    DWORD start = get_tick_count();
    // Subtracting first keeps the wait right when the tick count wraps: from 0xFFFFFF00 to
    // 0x00000100 is 512 ms.
    while (!(g_sender.*flag) && static_cast<LONG>(get_tick_count() - start) < static_cast<LONG>(g_group_wait_ms))
        if (!handle_waiting_messages()) break;
    return g_sender.*flag;
}
