// The Program Manager stand-in: the conversation on the layer's messages,
// atoms and shared blocks, its commands as desktop entries, and the
// configured absences.
#include "platform/progman/progman.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <optional>

#include "platform/core/journal.h"
#include "platform/kernel/atoms.h"
#include "platform/kernel/files/dos_path.h"
#include "platform/kernel/global_memory.h"
#include "platform/testing/driver.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"

using namespace win;
namespace drive = win::testing;

namespace {

// What the client window heard.
HWND g_server = 0;
// Counts the answer to the initiate as well as those to commands, so a mute partner leaves it at
// 1.
int g_acks = 0;
std::vector<HGLOBAL> g_acked_blocks;

// g_server doubles as the state of the conversation. While it is 0, an acknowledgement answers the
// initiate: wParam is the partner's window and lParam holds two atoms. After that, the high word
// of lParam is the command block being acknowledged.
LRESULT client_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_DDE_ACK) return def_window_proc(hwnd, msg, wParam, lParam);
    ++g_acks;
    if (!g_server) {
        g_server = wParam;
        // The atoms in the answer are the receiver's to delete; keeping them would leave PROGMAN
        // findable after the conversation opened.
        global_delete_atom(LOWORD(lParam));
        global_delete_atom(HIWORD(lParam));
    } else {
        g_acked_blocks.push_back(HIWORD(lParam));
    }
    return 0;
}

class progman_test : public ::testing::Test {
protected:
    // The prefix is made first because the other steps put files and paths in it. XDG_DATA_HOME
    // points there too, so the desktop entries stay out of the user's own data folder.
    void SetUp() override {
        temp.emplace();
        std::filesystem::create_directories(temp->host("drive_c/ZVR"));
        temp->write_file("drive_c/ZVR/readme.txt", "text");
        detail::reset_dos_directories();
        ::setenv("XDG_DATA_HOME", temp->host("xdg").c_str(), 1);
        journal::clear();
        g_server = 0;
        g_acks = 0;
        g_acked_blocks.clear();
        // googletest builds a new fixture for each test, but the window class lasts for the
        // process, so it is registered once.
        static bool registered = false;
        if (!registered) {
            WNDCLASS wc;
            wc.lpfnWndProc = client_proc;
            wc.lpszClassName = "client";
            registered = register_class(&wc);
        }
    }
    // The windows go before the prefix they work in, and the variables are unset so that "off" or
    // "mute" does not reach the next test.
    void TearDown() override {
        for (HWND w : windows) destroy_window(w);
        ::unsetenv("ZVR_PROGMAN");
        ::unsetenv("XDG_DATA_HOME");
        detail::reset_dos_directories();
        temp.reset();
    }

    // Starts the stand-in and a client that opens the conversation.
    HWND open_conversation() {
        if (HWND pm = start_program_manager()) windows.push_back(pm);
        HWND client = create_window("client", "", 0, 0, 0, 0, 0, 0, 0, 0, nullptr);
        windows.push_back(client);
        ATOM app = global_add_atom("PROGMAN"), topic = global_add_atom("PROGMAN");
        // Sent, not posted: the answer has reached client_proc by the time this returns, so tests
        // look at g_server without pumping. The client's own two atoms can be deleted right after.
        send_message(HWND_BROADCAST, WM_DDE_INITIATE, client, MAKELPARAM(app, topic));
        global_delete_atom(app);
        global_delete_atom(topic);
        return client;
    }

    // The block holds 100 characters and the ending zero, and strcpy does not check that; the
    // longest text here has 46.
    static HGLOBAL block_of(const char* text) {
        HGLOBAL block = global_alloc(GMEM_MOVEABLE | GMEM_DDESHARE, 101);
        std::strcpy(static_cast<char*>(global_lock(block)), text);
        global_unlock(block);
        return block;
    }

    std::string entry(const std::string& below) const { return temp->read_file("xdg/" + below); }

    // Optional, so that SetUp and TearDown decide when the prefix appears and goes, instead of the
    // fixture's constructor and destructor.
    std::optional<drive::temp_prefix> temp;
    std::vector<HWND> windows;
};

TEST_F(progman_test, the_conversation_makes_and_removes_the_group) {
    HWND client = open_conversation();
    ASSERT_NE(g_server, 0);
    EXPECT_EQ(global_find_atom("PROGMAN"), 0) << "every atom added was deleted";

    // Two commands in one block get one acknowledgement, which carries this handle back.
    HGLOBAL create = block_of("[CreateGroup(ZVR-7100)][ShowGroup(ZVR-7100,1)]");
    post_message(g_server, WM_DDE_EXECUTE, client, MAKELPARAM(0, create));
    post_message(g_server, WM_DDE_EXECUTE, client, MAKELPARAM(0, block_of("[AddItem(C:\\ZVR\\ZVR7100.EXE,ZVR-7100 Setup)]")));
    // The client ends the conversation before the item was taken: it is made all the same.
    send_message(g_server, WM_DDE_TERMINATE, client, 0);
    post_message(g_server, WM_DDE_EXECUTE, client, MAKELPARAM(0, block_of("[AddItem(C:\\ZVR\\README.TXT,Read Me)]")));
    drive::pump_until_idle();

    EXPECT_EQ(g_acked_blocks.front(), create);
    EXPECT_EQ(entry("desktop-directories/zvr-7100.directory"), "[Desktop Entry]\nType=Directory\nName=ZVR-7100\n");
    std::string program = entry("applications/zvr-7100/zvr7100.desktop");
    // The command names ZVR7100.EXE, which was not created under drive_c: the entry is made all
    // the same, with the file name in lower case.
    std::string host = temp->host("drive_c/ZVR/zvr7100.exe");
    EXPECT_NE(program.find("Name=ZVR-7100 Setup\n"), std::string::npos);
    // The program is started with the prefix in its environment, so it runs in the same prefix
    // that its entry was made from.
    EXPECT_NE(program.find("Exec=env ZVR_PREFIX=\"" + temp->path() + "\" \"" + host + "\"\n"), std::string::npos)
        << program;
    // A document is opened with xdg-open instead of being run. Its entry also shows that a block
    // posted after the terminate was still carried out.
    EXPECT_NE(entry("applications/zvr-7100/readme.desktop").find("Exec=xdg-open \"" + temp->host("drive_c/ZVR/readme.txt")),
              std::string::npos);
    // One entry for each of the three posted blocks, though the first holds two commands.
    EXPECT_EQ(journal::entries_of("progman").size(), 3u);

    post_message(g_server, WM_DDE_EXECUTE, client, MAKELPARAM(0, block_of("[DeleteGroup(ZVR-7100)]")));
    drive::pump_until_idle();
    EXPECT_FALSE(std::filesystem::exists(temp->host("xdg/applications/zvr-7100")));
    EXPECT_FALSE(std::filesystem::exists(temp->host("xdg/desktop-directories/zvr-7100.directory")));
}

TEST_F(progman_test, off_gives_no_partner_and_mute_never_acknowledges) {
    ::setenv("ZVR_PROGMAN", "off", 1);
    // The setting is read at each start, so one test can try both. Here g_server stays 0, which
    // leaves client_proc ready to take the second conversation's answer as an initiate's.
    open_conversation();
    EXPECT_EQ(g_server, 0);

    ::setenv("ZVR_PROGMAN", "mute", 1);
    HWND client = open_conversation();
    ASSERT_NE(g_server, 0);
    post_message(g_server, WM_DDE_EXECUTE, client, MAKELPARAM(0, block_of("[CreateGroup(ZVR-7100)]")));
    drive::pump_until_idle();
    EXPECT_EQ(g_acks, 1) << "only the initiate was answered";
}

// The command text goes straight to the executor, with no window or messages. The space makes the
// quotes necessary, and inside them $ must carry a backslash or it would be read as the start of a
// variable.
TEST_F(progman_test, an_exec_argument_is_quoted) {
    std::filesystem::create_directories(temp->host("drive_c/A $B"));
    detail::progman_execute("[CreateGroup(G)][AddItem(C:\\A $B\\X.EXE,X)]");
    EXPECT_NE(entry("applications/g/x.desktop").find("\"" + temp->host("drive_c/A \\$B/x.exe") + "\""),
              std::string::npos);
}

}  // namespace
