// The Config sequence: the port opened at 9600 baud, 7 data bits, even
// parity, 1 stop bit; the modem hung up, reset to its factory settings, set
// to no echo and to answer on the first ring, and given the technician's
// save command; each step confirmed by the modem's reply. Every wait is a
// loop on the tick count that pumps no messages.
#include <cstring>
#include <string>

#include "platform/comm/comm.h"
#include "platform/kernel/clock.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"
#include "ringpick/answer.h"
#include "ringpick/comm.h"
#include "ringpick/comm4.h"

namespace {

constexpr std::size_t collected_reply_size = 1000;
constexpr std::size_t hangup_reply_size = 200;
constexpr std::size_t status_text_size = 100;
constexpr std::int32_t hangup_wait_ms = 5000;
constexpr std::int32_t fixed_wait_ms = 10000;
constexpr std::int32_t dot_period_ms = 1000;

constexpr char port_problem[] =
    " It appears that a problem exists with the comm port in the computer.  Exit the software and confirm the "
    "integrity of the hardware.";
constexpr char try_again[] = "Exit the software, reboot the system, and\ntry again.";

// The modem's replies of one wait. When more come than the buffer holds, the
// oldest give way, so an "OK" at the end is still seen.
class reply_text {
public:
    explicit reply_text(std::size_t size) : limit_(size - 1) {}
    void clear() { text_.clear(); }
    void append(const char* bytes, std::size_t n) {
        text_.append(bytes, n);
        if (text_.size() > limit_) text_.erase(0, text_.size() - limit_);
    }
    bool any() const { return !text_.empty(); }
    bool has_ok() const { return text_.find("OK") != std::string::npos; }

private:
    std::size_t limit_;  // the buffer's size less the NUL
    std::string text_;
};

// Status line 108: a step's text, and the dots that its waits add to it.
class status_line {
public:
    explicit status_line(win::HWND dialog) : dialog_(dialog) {}
    void show(const char* text) {
        text_ = text;
        win::set_dlg_item_text(dialog_, answer_id::status_line, text_.c_str());
    }
    void add_dot() {
        if (text_.size() + 1 >= status_text_size) return;
        text_ += '.';
        win::set_dlg_item_text(dialog_, answer_id::status_line, text_.c_str());
    }

private:
    win::HWND dialog_;
    std::string text_;
};

enum class reply_wait { none, any, ok };

std::int32_t since(win::DWORD start) { return static_cast<std::int32_t>(win::get_tick_count() - start); }

// Collects replies until the wait is met (true) or limit_ms have passed; with
// `dots`, one dot each time another whole second has gone. A read error
// counts as no reply. `none` only lets the time pass.
bool wait_for_reply(reply_text* replies, reply_wait kind, std::int32_t limit_ms, status_line* dots) {
    if (replies) replies->clear();
    win::DWORD start = win::get_tick_count();
    std::int32_t next_dot = dot_period_ms;
    for (;;) {
        std::int32_t elapsed = since(start);
        if (dots && elapsed >= next_dot) {
            dots->add_dot();
            next_dot += dot_period_ms;
        }
        if (elapsed >= limit_ms) return false;
        if (kind == reply_wait::none) {
            win::idle_rest();
            continue;
        }
        char chunk[read_chunk_size + 1];
        std::int16_t count = 0;
        if (read_modem_response(chunk, &count) == 1) replies->append(chunk, static_cast<std::size_t>(count));
        if (kind == reply_wait::any ? replies->any() : replies->has_ok()) return true;
    }
}

// One modem command and the wait for its reply, with the texts of each outcome.
struct command_step {
    const char* status;
    const char* command;  // null: the technician's save command
    const char* write_box;  // followed by port_problem
    const char* write_caption;
    const char* write_final;
    const char* wait_status;
    bool fixed_wait_first;  // 10 s with dots before the wait for "OK"
    reply_wait wait;
    std::int32_t wait_ms;
    const char* wait_box;  // followed by try_again
    const char* wait_caption;
    const char* wait_final;
};

constexpr command_step command_steps[] = {
    {" Setting modem to factory defaults...", "ATZ\r", "Not Able to initialize the Modem.", "Connect to Modem",
     " Not able to set modem to factory defaults...see modem manual",
     " Waiting for initialization reply from modem...", false, reply_wait::any, 5000,
     "Not able to initialize the modem.\n", "Initializing the modem",
     " Did not receive a reply from modem - power modem off and on and try again"},
    {" Setting modem to no echo...", "ATE\r", "Not Able to send NO ECHO command to modem.", "Connect to ZVR",
     " Not able to set modem to no echo mode...try again", " Waiting for no echo reply from modem", true,
     reply_wait::ok, 10000, "Not able to initialize the modem.\n", "Initializing the modem",
     " Did not receive no echo reply from modem - try again"},
    {" Setting modem to auto answer (set to answer on one ring)...", "ATS0=1\r",
     "Not Able to send AUTO ANSWER command to modem.", "Connect to ZVR", " Not able to set auto answer mode - try again",
     " Waiting for auto answer reply from modem", true, reply_wait::ok, 10000,
     "Not able to set the modem to auto answer.\n", "Initializing the modem to auto answer",
     " Did not receive a auto answer reply from modem - try again"},
    {" Sending modem save configuration command...", nullptr, "Not Able to send user command to modem.",
     "Connect to ZVR", " Not able to send command to modem - try again",
     " Waiting for save configuration reply from modem...", false, reply_wait::ok, 5000,
     "Not able to set the modem to user command.\n", "Sending user command to modem",
     " Did not receive a reply from modem - try again"},
};

void close_modem_port() {
    win::close_comm(g_serial_comm);
    g_serial_comm = -1;
}

// Tells of a failed step and leaves the port closed.
void fail_step(win::HWND dialog, status_line& status, const std::string& box, const char* caption,
               const char* final_text) {
    win::message_box(dialog, box.c_str(), caption, win::MB_OK | win::MB_ICONEXCLAMATION);
    close_modem_port();
    status.show(final_text);
}

bool open_modem_port(win::HWND dialog, status_line& status) {
    status.show(" Opening the specified serial port...");
    g_serial_comm = static_cast<std::int16_t>(InitCommPort(&g_port_settings));
    if (g_serial_comm >= 0) return true;
    fail_step(dialog, status,
              "Not Able to connect to the modem serial port. Verify that a valid modem port was selected. There is a "
              "possibility that the selected port is not recognized by the system.  Exit the software and check the "
              "port configuration of the computer.",
              "Connecting to the Modem", " Not able to open the specified serial port...try another port");
    return false;
}

// The save command goes with one CR of its own each time it is sent.
std::string command_text(const command_step& step) {
    if (step.command) return step.command;
    return std::string(g_save_command) + "\r";
}

bool run_step(win::HWND dialog, status_line& status, const command_step& step) {
    status.show(step.status);
    if (WriteString(g_serial_comm, &g_port_settings, command_text(step).c_str()) != 1) {
        fail_step(dialog, status, std::string(step.write_box) + port_problem, step.write_caption, step.write_final);
        return false;
    }
    status.show(step.wait_status);
    status_line* dots = step.fixed_wait_first ? &status : nullptr;
    if (step.fixed_wait_first) wait_for_reply(nullptr, reply_wait::none, fixed_wait_ms, dots);
    reply_text replies(collected_reply_size);
    if (wait_for_reply(&replies, step.wait, step.wait_ms, dots)) return true;
    fail_step(dialog, status, std::string(step.wait_box) + try_again, step.wait_caption, step.wait_final);
    return false;
}

bool run_command_steps(win::HWND dialog, status_line& status) {
    for (const command_step& step : command_steps) {
        if (!step.command && g_save_command[0] == '\0') break;
        if (!run_step(dialog, status, step)) return false;
    }
    return true;
}

void tell_success(win::HWND dialog, status_line& status) {
    status.show(" Modem is configured for auto answer");
    win::message_box(dialog, "Modem is now configured for AUTO answer", "Configuring Modem", win::MB_OK);
    close_modem_port();
}

}  // namespace

int read_modem_response(char* buffer, std::int16_t* count) {
    return ReadString(g_serial_comm, buffer, count) == 1 ? 1 : -1;
}

void hangup_modem() {
    WriteString(g_serial_comm, &g_port_settings, "ATH0\r");
    reply_text replies(hangup_reply_size);
    wait_for_reply(&replies, reply_wait::ok, hangup_wait_ms, nullptr);
}

void configure_modem(win::HWND dialog) {
    win::HCURSOR before = win::set_cursor(win::load_cursor(0, win::IDC_WAIT));
    status_line status(dialog);
    bool configured = false;
    if (open_modem_port(dialog, status)) {
        status.show(" Hanging modem up if already connected...");
        hangup_modem();
        configured = run_command_steps(dialog, status);
        if (configured) tell_success(dialog, status);
    }
    win::set_cursor(before);
    if (configured) win::send_message(dialog, win::WM_COMMAND, win::IDCANCEL, 0);
}
