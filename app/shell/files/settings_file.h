// The settings file "zvr.ini" in the installation directory: the start-up
// model (a token of the identity line), the serial-port texts, the
// processor's serial number, the dial-up fields and the display colours,
// protected by a check total. Lines end with one LF:
//
//   identity line                  (contains "ZVR_54K": start as the ZVR-K5400)
//   [COMM PORT]
//   port, baud, data bits, stop bits, parity, serial number
//   connection mode (always 0), flag A, [site modem number], flag B, [dial-up program]
//   [COLORS-6]                     (read also: [COLORS] with four colours)
//   six colours, 16 custom colours ("%lu")
//   check total                    ("%ld", no LF)
//
// The check total sums the line check bytes of every value line from the
// port to the last colour.
#pragma once

#include "app/shell/records/records.h"

// Reads the settings file into g_comm_settings, g_settings_identity_line,
// g_model and the colours (at start-up, after the colour defaults). A missing
// or unrecognised file gives the defaults silently, one that is there but
// cannot be read gives them with a word; a failed check or a comm section
// that does not read as laid out repairs the port texts and warns
// (settings_file_corrupt). 1, or -1 when the work buffer cannot be allocated
// (the person has been told).
word read_settings_file();

// Writes the whole file from the current state (the connection mode is reset
// to 0 first). The new file is written beside the old one and renamed into
// place, so a failed save leaves the old file whole; a read-only file, or one
// that cannot be read, is kept as it is. 1 written; 0 not, and the person has
// been told.
word save_settings_file();

// Puts port texts that are not valid back to their defaults and warns that
// the file was corrupted. 255 when a text was changed, else 1.
word settings_file_corrupt();
