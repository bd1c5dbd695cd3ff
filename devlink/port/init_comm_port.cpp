// INITCOMMPORT: opens a port from the caller's port_settings_record and sets
// it up, with the tables that turn the record's indexes into line settings.
#include <array>
#include <cstdio>

#include "devlink/devlink.h"
#include "devlink/port/notice.h"
#include "platform/comm/comm.h"

namespace {

// Turns a settings record into an open, configured serial port. The indexes are checked first,
// then a control string built from the text tables fills a DCB; after the queue sizes pass, the
// port is opened and the DCB gets its id and the exact line settings before it is applied. Null
// settings return -1 silently, while the other failures show a message box and return -1. On
// success the caller gets the driver's port id.
struct baud_entry {
    const char* text;
    win::DWORD rate;
};

constexpr std::array<const char*, 4> port_names = {"COM1", "COM2", "COM3", "COM4"};
constexpr std::array<const char*, 4> port_names_with_colon = {"COM1:", "COM2:", "COM3:", "COM4:"};
constexpr std::array<baud_entry, 6> bauds = {{
    {"1200", 1200}, {"2400", 2400}, {"4800", 4800}, {"9600", 9600}, {"19200", 19200}, {"38400", 38400}}};
constexpr std::array<win::BYTE, 2> byte_sizes = {7, 8};
// Entry i must mean the same as entry i of stop_bits_codes, since one index picks both: index 2
// gives "2" for the control string and TWOSTOPBITS for the block. The parity tables are paired the
// same way.
constexpr std::array<const char*, 3> stop_bits_texts = {"1", "1.5", "2"};
constexpr std::array<win::BYTE, 3> stop_bits_codes = {win::ONESTOPBIT, win::ONE5STOPBITS, win::TWOSTOPBITS};
constexpr std::array<const char*, 3> parity_texts = {"NONE", "ODD", "EVEN"};
constexpr std::array<win::BYTE, 3> parity_codes = {win::NOPARITY, win::ODDPARITY, win::EVENPARITY};

// The device control string never asks for more than 19200 baud; the real
// rate goes into the control block afterwards.
constexpr int highest_string_baud = 4;

const char* const status_caption = "COMx: - Status";

// The block of the port opened last, as the driver holds it.
win::DCB g_dcb;

// The settings file is read elsewhere, so an index may be out of its table;
// such a record cannot be turned into a device control string.
bool indexes_valid(const port_settings_record& s) {
    // The later table lookups do no bounds checks of their own, so this has to pass before
    // build_dcb or any other lookup by these indexes.
    return s.baud_index >= 0 && s.baud_index < static_cast<int>(bauds.size()) && s.port_index < port_names.size() &&
           s.byte_size_index < byte_sizes.size() && s.stop_bits_index < stop_bits_texts.size() &&
           s.parity_index < parity_texts.size();
}

bool build_dcb(const port_settings_record& s, win::DCB* dcb) {
    char byte_size[8];
    std::snprintf(byte_size, sizeof byte_size, "%d", byte_sizes[s.byte_size_index]);
    // Index 5 (38400) is lowered to 4, so the string says 19200; indexes 0 to 4 pass unchanged.
    int baud = s.baud_index < highest_string_baud ? s.baud_index : highest_string_baud;
    char control[64];
    // Port index 1, baud index 3, parity index 0, byte size index 1 and stop bits index 0 give
    // "COM2:9600,NONE,8,1".
    std::snprintf(control, sizeof control, "%s%s,%s,%s,%s", port_names_with_colon[s.port_index], bauds[baud].text,
                  parity_texts[s.parity_index], byte_size, stop_bits_texts[s.stop_bits_index]);
    return win::build_comm_dcb(control, dcb) == 0;
}

void report_open_failure(int code) {
    const char* text = nullptr;
    switch (code) {
    case win::IE_BADID: text = "BADID: resource allocation error"; break;
    case win::IE_OPEN: text = "The communications port is already opened"; break;
    case win::IE_NOPEN: text = "Not able to open port - not available"; break;
    case win::IE_MEMORY: text = "Not able to allow memory for port buffers"; break;
    case win::IE_DEFAULT: text = "Default parameters are invalid"; break;
    case win::IE_HARDWARE: text = "Another process has access to Port"; break;
    case win::IE_BYTESIZE: text = "Invalid Byte Size"; break;
    case win::IE_BAUDRATE: text = "Baud rate is not supported"; break;
    // A code without a text of its own gets the warning box and returns here, so text is never
    // null at the call below.
    default: devlink::warn("Error opening the port", status_caption); return;
    }
    devlink::tell(text, "Opening Communications Port");
}

void report_state_failure(const port_settings_record& s, const win::DCB& dcb) {
    char text[160];
    std::snprintf(text, sizeof text, "Initialization error:\n%s Baud=%d,Parity=%d,Byte=%d,Stops=%d",
                  port_names[s.port_index], static_cast<int>(dcb.BaudRate), dcb.Parity, dcb.ByteSize,
                  dcb.StopBits);
    devlink::warn(text, status_caption);
}

}  // namespace

ZVR_EXPORT std::int16_t INITCOMMPORT(const port_settings_record* settings) {
    if (!settings) return -1;
    const port_settings_record& s = *settings;
    win::DCB dcb;
    // The order matters: build_dcb runs only once the indexes are known to be in range.
    if (!indexes_valid(s) || !build_dcb(s, &dcb)) {
        char text[64];
        // The port index may itself be the bad one, so it is tested again before it picks a name.
        std::snprintf(text, sizeof text, "DCB could not be created for %s",
                      s.port_index < port_names.size() ? port_names[s.port_index] : "COM?");
        devlink::warn(text, status_caption);
        return -1;
    }
    // Tested before the port is opened, so this return leaves nothing to close.
    if (s.receive_queue_size <= 0 || s.transmit_queue_size <= 0) {
        char text[96];
        std::snprintf(text, sizeof text, "Receive or send buffer too small\n(RX Buffer: %d, TX Buffer: %d",
                      s.receive_queue_size, s.transmit_queue_size);
        devlink::warn(text, status_caption);
        return -1;
    }
    int id = win::open_comm(port_names[s.port_index], s.receive_queue_size, s.transmit_queue_size);
    if (id < 0) {
        report_open_failure(id);
        return -1;
    }
    dcb.Id = static_cast<win::BYTE>(id);
    // Replaces the rate taken from the string, which is how 38400 reaches the driver.
    dcb.BaudRate = bauds[static_cast<std::size_t>(s.baud_index)].rate;
    dcb.ByteSize = byte_sizes[s.byte_size_index];
    dcb.Parity = parity_codes[s.parity_index];
    dcb.StopBits = stop_bits_codes[s.stop_bits_index];
    // Empties the transmit queue (0) and then the receive queue (1), so the port starts without
    // leftover bytes.
    win::flush_comm(id, 0);
    win::flush_comm(id, 1);
    if (win::set_comm_state(&dcb) != 0) {
        // Closed before the box is shown, so the port is not held while the user reads it and a
        // later call can open it again.
        win::close_comm(id);
        report_state_failure(s, dcb);
        return -1;
    }
    win::get_comm_state(id, &g_dcb);
    return static_cast<std::int16_t>(id);
}
