// InitCommPort: the device control string from the record's indexes, the
// port opened with the record's queues, the block applied and read back.
#include "ringpick/comm.h"

#include <cstdio>

#include "platform/user/constants.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"

// Turns a settings record into an open, configured port, or into a message box and -1. The
// record's indexes are checked first, since the later table lookups in InitCommPort depend on
// them. CommDCB and ErrorMsg are shared globals, so each call overwrites what the one before left
// in CommDCB.
win::DCB CommDCB;
char ErrorMsg[80] = "";
const char MsgBoxTitle[] = "COMx: - Status";

namespace {

// An index out of its table cannot be turned into a control string.
bool indexes_valid(const port_settings_record& s) {
    return s.baud_index >= 0 && s.baud_index < static_cast<int>(BaudRate.size()) && s.port_index < CommPort.size() &&
           s.byte_size_index < ByteSize.size() && s.stop_bits_index < cStopBits.size() &&
           s.parity_index < cParity.size();
}

}  // namespace

std::string device_control_string(const port_settings_record& s) {
    if (!indexes_valid(s)) return {};
    // Ample room: the longest text, such as "COM4:19200,EVEN,8,1.5", has 21 characters.
    char control[64];
    std::snprintf(control, sizeof control, "%s%s,%s,%d,%s", sCommPort[s.port_index],
                  BaudRate[static_cast<std::size_t>(s.baud_index)], cParity[s.parity_index],
                  ByteSize[s.byte_size_index], cStopBits[s.stop_bits_index]);
    return control;
}

namespace {

// The caller must have written ErrorMsg already; the -1 is passed straight on as InitCommPort's
// result.
int fail() {
    win::message_box(win::get_focus(), ErrorMsg, MsgBoxTitle, win::MB_OK | win::MB_ICONEXCLAMATION);
    return -1;
}

}  // namespace

int InitCommPort(const port_settings_record* settings) {
    const port_settings_record& s = *settings;
    std::string control = device_control_string(s);
    if (control.empty() || win::build_comm_dcb(control, &CommDCB) != 0) {
        // The port index may itself be the bad one, so it is tested again before it selects a
        // name.
        std::snprintf(ErrorMsg, sizeof ErrorMsg, "DCB could not be created for %s",
                      s.port_index < CommPort.size() ? CommPort[s.port_index] : "COM?");
        return fail();
    }
    // Checked before the port is opened, so this failure leaves nothing to close.
    if (s.receive_queue_size <= 0 || s.transmit_queue_size <= 0) {
        std::snprintf(ErrorMsg, sizeof ErrorMsg, "Receive or send buffer too small\n(RX Buffer: %d, TX Buffer: %d",
                      s.receive_queue_size, s.transmit_queue_size);
        return fail();
    }
    int id = win::open_comm(CommPort[s.port_index], s.receive_queue_size, s.transmit_queue_size);
    if (id < 0) {
        std::snprintf(ErrorMsg, sizeof ErrorMsg, "Error opening the port");
        return fail();
    }
    // build_comm_dcb has to come first, as these lines replace its values; set_comm_state finds
    // the port through Id.
    CommDCB.Id = static_cast<win::BYTE>(id);
    CommDCB.BaudRate = wBaudRate[static_cast<std::size_t>(s.baud_index)];
    CommDCB.ByteSize = ByteSize[s.byte_size_index];
    CommDCB.Parity = Parity[s.parity_index];
    CommDCB.StopBits = StopBits[s.stop_bits_index];
    win::flush_comm(id, 0);
    win::flush_comm(id, 1);
    if (win::set_comm_state(&CommDCB) != 0) {
        // The caller gets -1 and no id, so the port must be closed here or it would stay open.
        win::close_comm(id);
        std::snprintf(ErrorMsg, sizeof ErrorMsg, "Initialization error:\n%s Baud=%d,Parity=%d,Byte=%d,Stops=%d",
                      CommPort[s.port_index], static_cast<int>(CommDCB.BaudRate), CommDCB.Parity,
                      CommDCB.ByteSize, CommDCB.StopBits);
        return fail();
    }
    win::get_comm_state(id, &CommDCB);
    return id;
}
