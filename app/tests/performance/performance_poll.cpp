// The polling loop of the performance data dialogs (command 102). Each pass
// reads the processor's status, film data and error figures, or, without a
// processor answering, steps the training simulator; then counts the DCMs of
// a footage change, writes its log line and redraws the meters. Messages are
// let through at the end of every pass, so Stop Polling and the other
// buttons are served from inside the loop.
#include <string_view>

#include "app/shell/link/device_frames.h"
#include "app/shell/link/main_link.h"
#include "app/shell/records/globals.h"
#include "app/tests/performance/performance_dialog.h"
#include "app/tests/performance/performance_record.h"
#include "devlink/ui/warning.h"
#include "msgpump/qvtamsg.h"
#include "platform/kernel/clock.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "platform/user/window.h"

namespace {

using namespace performance_id;

constexpr win::DWORD status_every_ms = 200;
constexpr win::DWORD film_data_every_ms = 3000;
// The meters are redrawn at a footage change, else at most every 50 ms: a
// pass that changed nothing would only paint the same picture again.
constexpr win::DWORD meter_every_ms = 50;
constexpr std::uint8_t film_running = 0x10;
constexpr word extended_data_firmware = 272;

bool port_open() { return g_port->port_id != -1; }

void status(win::HWND dialog, const char* text) { win::set_dlg_item_text(dialog, performance_id::status, text); }

void beeps(int count) {
    for (int i = 0; i < count; ++i) win::message_beep(static_cast<win::UINT>(-1));
}

const char* film_state_text(word state) {
    switch (state) {
    case 0: return " Film is running (Non VRAX preset is selected)";
    case 1: return " Film is running...";
    case 2: return " VRAX is reproduced";
    default: return " System is in fallback operation";
    }
}

bool title_blank(std::string_view title) { return title.find_first_not_of(' ') == std::string_view::npos; }

// The film block goes into the log once the processor names the film.
void read_film_data(win::HWND dialog, performance_record& r, win::DWORD now) {
    system_info_record& info = *g_system_info;
    sense_film_user_data();
    if (title_blank(text_view(info.film_title))) set_text(info.film_title, "N/A");
    win::set_dlg_item_text(dialog, film_title, info.film_title.data());
    if (log_is_open(r.log) && text_view(info.film_title) != "N/A") {
        write_error_file(dialog, r,
                         log_film_block(g_model, text_view(info.film_title), info.reel, text_view(info.film_date)));
        r.log.lines = 0;
    }
    r.last_film_data = now;
}

bool reads_extended_data() {
    return g_model == model_k5400 || (g_model == model_k7100 && g_firmware_number >= extended_data_firmware);
}

// False when the film is not running: the pass ends there.
bool processor_pass(win::HWND dialog, performance_record& r) {
    system_info_record& info = *g_system_info;
    win::DWORD now = win::get_tick_count();
    if (now - r.last_status > status_every_ms) {
        sense_system_status();
        if (!(info.status[0] & film_running)) {
            r.last_status = 0;
            status(dialog, " Film is not running...");
            return false;
        }
        r.last_status = now;
        status(dialog, film_state_text(info.film_state));
    }
    if (now - r.last_film_data > film_data_every_ms && text_view(info.film_title).find("N/A") != std::string_view::npos)
        read_film_data(dialog, r, now);
    if (reads_extended_data()) {
        main_link(SENSE_EXTENDED_ERROR_DATA, &info.reel, &info.feet, &info.frames, &info.p_dcm_flag, &info.s_dcm_flag,
                  r.first.data(), r.second.data());
    } else {
        status(dialog, " Need V2.72 or later firmware...");
        beeps(4);
    }
    return true;
}

void simulator_pass(win::HWND dialog, performance_record& r) {
    if (!run_simulator_step(r, *g_system_info, win::get_tick_count())) return;
    status(dialog, port_open() ? " Link lost - Simulator is running..." : " Simulator is running...");
}

// A footage change: DCMs counted (the meters' panel shows the counts) and
// the log line written.
void footage_changed(win::HWND dialog, performance_record& r) {
    const system_info_record& info = *g_system_info;
    r.changed = 1;
    log_figures figures{info.feet, info.frames, info.p_dcm_flag, info.s_dcm_flag, r.first, r.second};
    if (log_is_open(r.log) && log_line_wanted(r.format, figures)) write_error_file_line(dialog, r, figures);
    if (info.p_dcm_flag) ++r.p_count;
    if (info.s_dcm_flag) ++r.s_count;
}

void show_pass(win::HWND dialog, performance_record& r, bool moved) {
    if (moved) footage_changed(dialog, r);
    MOVE_CURSOR();
    win::DWORD now = win::get_tick_count();
    if (moved || now - r.last_meter > meter_every_ms) {
        draw_error_meters(dialog, r);
        r.last_meter = now;
    }
    if (r.has_lamps && moved) set_track_lamps(dialog, r);
}

// A lost link turns the loop to the simulator: the person hears of it.
void choose_source(performance_record& r) {
    bool simulate = !port_open() || g_connection_lost != 0;
    if (simulate && !r.simulating && port_open()) beeps(3);
    r.simulating = simulate;
}

void run_pass(win::HWND dialog, performance_record& r) {
    const system_info_record& info = *g_system_info;
    r.previous_reel = info.reel;
    r.previous_feet = info.feet;
    r.previous_frames = info.frames;
    choose_source(r);
    if (r.simulating) {
        simulator_pass(dialog, r);
    } else {
        r.waiting = true;
        bool running = processor_pass(dialog, r);
        r.waiting = false;
        if (!running) return;
    }
    bool moved = info.reel != r.previous_reel || info.feet != r.previous_feet || info.frames != r.previous_frames;
    show_pass(dialog, r, moved);
}

void start_loop(win::HWND dialog, performance_record& r) {
    win::DWORD now = win::get_tick_count();
    r.last_status = r.last_film_data = r.last_step = now;
    r.changed = 0;
    system_info_record& info = *g_system_info;
    if (port_open() || r.privileged) {
        set_text(info.film_title, "N/A");
        set_text(info.film_version, "N/A");
        set_text(info.film_date, "N/A");
        return;
    }
    set_text(info.film_title, "QVTA Test Film - Simulated Film");
    set_text(info.film_version, "1.3");
    set_text(info.film_date, "01/27/01");  // the field's own eight characters
    win::set_dlg_item_text(dialog, film_title, info.film_title.data());
}

void enable(win::HWND dialog, int id, bool on) { win::enable_window(win::get_dlg_item(dialog, id), on); }

void serve_requests(win::HWND dialog, performance_record& r, void (*serve)(win::HWND, performance_record&, int)) {
    std::vector<int> requests;
    requests.swap(r.requests);
    for (int id : requests) serve(dialog, r, id);
}

}  // namespace

void run_poll_loop(win::HWND dialog, performance_record& r, void (*serve)(win::HWND, performance_record&, int)) {
    if (r.loop_running || !r.polling) return;
    r.loop_running = true;
    start_loop(dialog, r);
    while (r.polling) {
        run_pass(dialog, r);
        CHECK_MESSAGE();
        serve_requests(dialog, r, serve);
        if (r.simulating || !reads_extended_data()) win::idle_rest();  // a pass without an exchange
    }
    serve_requests(dialog, r, serve);
    r.loop_running = false;
    win::set_dlg_item_text(dialog, start_poll, "Start Polling");
    enable(dialog, exit_button, true);
    enable(dialog, help, true);
}
