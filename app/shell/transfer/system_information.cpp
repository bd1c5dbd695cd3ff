// Reading the processor's system information, and the wrong-serial box.
#include "app/shell/transfer/system_information.h"

#include <cstdio>

#include "app/shell/link/main_link.h"
#include "app/shell/records/globals.h"
#include "platform/user/constants.h"
#include "platform/user/message_box.h"

using namespace win;

// Fills the live system record by handing the link the addresses of its own fields, and passes the
// link's result back unchecked, so a caller has to test it before using them. The wrong-serial box
// names the number from the communication settings, not the one read here.
word get_system_info() {
    system_info_record& info = *g_system_info;
    return main_link(GET_SYSTEM_INFO, info.serial_number.data(), info.firmware.data(), &info.hours[0], &info.hours[1],
                     &info.hours[2], &info.hours[3]);
}

void show_wrong_serial_box(HWND owner) {
    char text[300];
    std::snprintf(text, sizeof text,
                  "Not able to establish communications with %s number %s. "
                  "Try reconnecting using a differenct serial number. ",
                  "ZVR", g_comm_settings->serial_number.data());
    message_box(owner, text, "Incorrect Serial Number", MB_ICONEXCLAMATION | MB_OK);
}
