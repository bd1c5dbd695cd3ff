// Opening the modem's port: the tables that turn a port_settings_record into
// line settings, and InitCommPort, which tells of each failure in a box.
#pragma once

#include <array>
#include <string>

#include "platform/comm/comm.h"
#include "ringpick/port_settings.h"

inline constexpr std::array<const char*, 4> CommPort = {"COM1", "COM2", "COM3", "COM4"};
inline constexpr std::array<const char*, 4> sCommPort = {"COM1:", "COM2:", "COM3:", "COM4:"};
inline constexpr std::array<const char*, 5> BaudRate = {"1200", "2400", "4800", "9600", "19200"};
inline constexpr std::array<win::DWORD, 5> wBaudRate = {1200, 2400, 4800, 9600, 19200};
inline constexpr std::array<win::BYTE, 2> ByteSize = {7, 8};
inline constexpr std::array<const char*, 3> cStopBits = {"1", "1.5", "2"};
inline constexpr std::array<win::BYTE, 3> StopBits = {win::ONESTOPBIT, win::ONE5STOPBITS, win::TWOSTOPBITS};
inline constexpr std::array<const char*, 3> cParity = {"NONE", "ODD", "EVEN"};
inline constexpr std::array<win::BYTE, 3> Parity = {win::NOPARITY, win::ODDPARITY, win::EVENPARITY};

extern win::DCB CommDCB;        // the block of the open port
extern char ErrorMsg[80];       // the text of the port routines' last box
extern const char MsgBoxTitle[];  // their caption

// The device control string for the record ("COM3:9600,EVEN,7,1"); empty
// when an index is out of its table.
std::string device_control_string(const port_settings_record& settings);

// Opens and sets up the port: its id (0 or more), or -1 after a box.
int InitCommPort(const port_settings_record* settings);
