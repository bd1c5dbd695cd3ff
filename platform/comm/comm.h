// The communications driver: COM1..COM9 with the Windows 3.1 comm calls and
// their results, over termios on a serial device or pseudo-terminal, or over
// an in-process loopback line whose far end is a peer object.
//
// Which device a port is depends on the port map, read at each open:
// ZVR_COMn in the environment (ZVR_COM2=/dev/pts/7), else the line
// "COM2=/dev/ttyUSB0" in <prefix>/ports. The device "loopback", or a peer
// attached to the port with comm::attach_loopback, makes it a loopback line.
//
// Reads never block. In real time, a poll of a program polling in a loop
// that finds no new input sleeps until a byte arrives on any port, input
// comes or a short bound passes, so the loop costs almost no CPU and sees
// a byte the moment it arrives; under the virtual clock nothing ever waits.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/types.h"

namespace win {

// OpenComm and SetCommState failures.
constexpr int IE_BADID = -1;     // no such port (also: not mapped to a device)
constexpr int IE_OPEN = -2;      // already open in this program (the port, or another on its line)
constexpr int IE_NOPEN = -3;     // the port is not open; at open: its device is missing or unusable
constexpr int IE_MEMORY = -4;    // queue sizes unusable
constexpr int IE_DEFAULT = -5;   // parity or stop bits out of range
constexpr int IE_HARDWARE = -10; // the device is held by another program, or cannot be set
constexpr int IE_BYTESIZE = -11;
constexpr int IE_BAUDRATE = -12;

constexpr BYTE NOPARITY = 0;
constexpr BYTE ODDPARITY = 1;
constexpr BYTE EVENPARITY = 2;
constexpr BYTE MARKPARITY = 3;
constexpr BYTE SPACEPARITY = 4;

constexpr BYTE ONESTOPBIT = 0;
constexpr BYTE ONE5STOPBITS = 1;  // runs as two stop bits (see set_comm_state)
constexpr BYTE TWOSTOPBITS = 2;

// GetCommError bits.
constexpr int CE_RXOVER = 0x0001;   // receive queue full, bytes dropped
constexpr int CE_OVERRUN = 0x0002;
constexpr int CE_RXPARITY = 0x0004;
constexpr int CE_FRAME = 0x0008;
constexpr int CE_BREAK = 0x0010;
constexpr int CE_CTSTO = 0x0020;
constexpr int CE_DSRTO = 0x0040;
constexpr int CE_RLSDTO = 0x0080;
constexpr int CE_TXFULL = 0x0100;   // a write did not fit
constexpr int CE_PTO = 0x0200;
constexpr int CE_IOE = 0x0400;
constexpr int CE_DNS = 0x0800;
constexpr int CE_OOP = 0x1000;
constexpr int CE_MODE = 0x8000;     // the port id is not open

// COMSTAT status byte.
constexpr BYTE CSTF_CTSHOLD = 0x01;
constexpr BYTE CSTF_DSRHOLD = 0x02;
constexpr BYTE CSTF_RLSDHOLD = 0x04;
constexpr BYTE CSTF_XOFFHOLD = 0x08;
constexpr BYTE CSTF_XOFFSENT = 0x10;
constexpr BYTE CSTF_EOF = 0x20;
constexpr BYTE CSTF_TXIM = 0x40;

// Event word bits (GetCommEventMask).
constexpr UINT EV_RXCHAR = 0x0001;

// EscapeCommFunction.
constexpr int SETXOFF = 1;
constexpr int SETXON = 2;
constexpr int SETRTS = 3;
constexpr int CLRRTS = 4;
constexpr int SETDTR = 5;
constexpr int CLRDTR = 6;
constexpr int RESETDEV = 7;
constexpr int GETMAXCOM = 9;

// The device control block. BaudRate is the rate itself. The flags are plain
// members (0 or 1).
struct DCB {
    BYTE Id = 0;
    DWORD BaudRate = 9600;
    BYTE ByteSize = 8;
    BYTE Parity = NOPARITY;
    BYTE StopBits = ONESTOPBIT;
    UINT RlsTimeout = 0;  // non-zero: transmission waits for RLSD (carrier)
    UINT CtsTimeout = 0;
    UINT DsrTimeout = 0;
    BYTE fBinary = 1;
    BYTE fRtsDisable = 0;
    BYTE fParity = 0;
    BYTE fOutxCtsFlow = 0;
    BYTE fOutxDsrFlow = 0;
    BYTE fDtrDisable = 0;
    BYTE fOutX = 0;
    BYTE fInX = 0;
    BYTE fPeChar = 0;
    BYTE fNull = 0;
    BYTE fChEvt = 0;
    BYTE fDtrflow = 0;
    BYTE fRtsflow = 0;
    char XonChar = 0x11;
    char XoffChar = 0x13;
    UINT XonLim = 0;
    UINT XoffLim = 0;
    char PeChar = 0;
    char EofChar = 0;
    char EvtChar = 0;
    UINT TxDelay = 0;
};

struct COMSTAT {
    BYTE status = 0;  // CSTF_ bits
    UINT cbInQue = 0;
    UINT cbOutQue = 0;
};

// "COM1".."COM9", with or without a colon, any case. Returns the port id
// (COM1 is 0) or an IE_ code; queue sizes must be above 0. The port starts
// at 9600 baud, no parity, 8 data bits, 1 stop bit, raw, with DTR and RTS on.
int open_comm(const std::string& name, int rx_queue, int tx_queue);
// 0, or -1 (quietly) for an id that is not open, -1 included.
int close_comm(int id);
// "COM1:19200,n,8,1" (parity also as NONE/ODD/EVEN/MARK/SPACE, stop bits
// 1, 1.5 or 2, an optional fifth field x or p for XON/XOFF or hardware flow
// control). Fills Id, BaudRate, ByteSize, Parity, StopBits and the flow
// flags; 0, or -1 when the text is not valid.
int build_comm_dcb(const std::string& def, DCB* dcb);
// Applies the block to the port dcb->Id: 0 or an IE_ code. 1.5 stop bits run
// as two, as a UART does for words of 6 to 8 bits.
int set_comm_state(const DCB* dcb);
int get_comm_state(int id, DCB* dcb);  // 0, or -1 when not open
// Up to n of the queued bytes, at once: the count, or -1 when not open.
int read_comm(int id, void* buffer, int n);
// Hands at most the transmit queue's size to the line: the count taken (less
// when the line is full, with CE_TXFULL), or negative on a line failure.
int write_comm(int id, const void* buffer, int n);
int transmit_comm_char(int id, char c);  // 0, or -1 when it cannot go out now
// Returns and clears the CE_ bits; fills the status byte and the queue
// counts. Hold flags show only for the flow control the DCB asks for.
int get_comm_error(int id, COMSTAT* stat);
// Returns the event word and clears the bits given. EV_RXCHAR is the one
// event there is: it is kept whatever the mask, as no program sets one.
UINT get_comm_event_mask(int id, int clear);
int flush_comm(int id, int queue);  // 0 = transmit, 1 = receive
int set_comm_break(int id);
int clear_comm_break(int id);
LONG escape_comm_function(int id, int function);

}  // namespace win

namespace win::comm {

// The line as a program set it up.
struct line_settings {
    DWORD baud = 9600;
    BYTE byte_size = 8;
    BYTE parity = NOPARITY;
    BYTE stop_bits = ONESTOPBIT;
    bool operator==(const line_settings&) const = default;
    // Milliseconds that this many characters take on the line, rounded up.
    DWORD ms_for(std::size_t chars) const;
    // The same, exactly (to the nanosecond, rounded down).
    std::chrono::nanoseconds time_for(std::size_t chars) const;
};

namespace detail {
class loopback_line;
}

// The far end of a loopback line. The comm calls on the port reach it as
// these callbacks; it answers with send. It is stepped by the layer's clock
// (every comm call on the port also steps it), so under the virtual clock a
// peer paces itself without any real waiting.
class loopback_peer {
public:
    loopback_peer() = default;
    loopback_peer(const loopback_peer&) = delete;
    loopback_peer& operator=(const loopback_peer&) = delete;
    virtual ~loopback_peer();

    virtual void on_bytes(std::span<const BYTE> bytes) = 0;  // what the program wrote
    virtual void on_open(const line_settings&) {}
    virtual void on_settings(const line_settings&) {}  // after each set_comm_state
    virtual void on_break(bool /*on*/) {}
    virtual void on_control_lines(bool /*dtr*/, bool /*rts*/) {}  // when either changes
    virtual void on_close() {}
    // When the peer wants step to be called; step gets the current tick.
    virtual std::optional<DWORD> next_due() { return std::nullopt; }
    virtual void step(DWORD /*now*/) {}

    // Bytes to the program's receive queue, in order, each not before its
    // tick. Dropped when the port is not open.
    void send(std::span<const BYTE> bytes, std::optional<DWORD> not_before = std::nullopt);
    void send(std::string_view text, std::optional<DWORD> not_before = std::nullopt);
    // Paced at the line's byte rate, after any paced output still under way.
    void send_paced(std::span<const BYTE> bytes);
    void send_paced(std::string_view text);

    // Holds the program's output as flow control would: what it writes stays
    // in its transmit queue until the hold ends, when the peer gets it. A
    // close of the port ends the hold and drops what it held.
    void hold_output(bool on);

    bool port_open() const;
    line_settings settings() const;  // as the program set them last
    bool break_on() const;

private:
    friend class detail::loopback_line;
    detail::loopback_line* line_ = nullptr;
};

// From now on the port opens onto this peer, whatever the map says. A port
// open on a loopback line gets the peer at once; one open on a device keeps
// the device until it is opened again. False for a bad port name, a null
// peer or a peer attached to another port.
bool attach_loopback(const std::string& port_name, loopback_peer* peer);
void detach_loopback(const std::string& port_name);

}  // namespace win::comm
