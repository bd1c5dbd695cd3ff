// The steps the send-and-wait routines share.
#include "devlink/frame/send_steps.h"

#include <string>

#include "devlink/port/notice.h"
#include "platform/core/journal.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"

namespace devlink {
namespace {

// Lets callers leave out parts of the connection context: both link words may be null and the
// status window may be 0. The link words stay in the caller's memory, so a value set here is what
// the caller reads back.
constexpr const char* failure_tail =
    " It appears that a"
    " problem exists with the comm port in"
    " the computer.  Exit the software and"
    " confirm the integrity of the hardware.";

}  // namespace

void connection::set_link_status(std::int16_t value) const {
    if (link_status) *link_status = value;
}

// A null link word matches no value, not even 0.
bool connection::link_status_is(std::int16_t value) const { return link_status && *link_status == value; }

void connection::set_link_lost(std::int16_t value) const {
    if (link_lost) *link_lost = value;
}

void connection::show_status(const char* text) const {
    win::journal::record("status", {std::to_string(status_id), text});
    if (status_window) win::set_dlg_item_text(status_window, status_id, text);
}

bool send_frame(const connection& c, const exchange& x, port_writer write, const write_failure& failure) {
    // The frame's size counts its zero, so a size of 8 sends 7 bytes. Any result other than 1 is a
    // failure.
    if (write(c.port, c.settings, x.frame, x.frame_size - 1) == 1) return true;
    warn((std::string(failure.first_piece) + failure_tail).c_str(), failure.caption);
    return false;
}

void beep(int times) {
    for (int i = 0; i < times; ++i) win::message_beep(0);
}

}  // namespace devlink
