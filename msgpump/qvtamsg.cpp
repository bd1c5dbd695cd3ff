// QVTAMSG: CHECK_MESSAGE and the library's start-up.
#include "msgpump/qvtamsg.h"

#include "platform/types.h"
#include "platform/user/constants.h"
#include "platform/user/message_queue.h"
#include "platform/user/resources.h"

namespace {

// The library's instance handle, kept at load time as the library entry did.
win::HINSTANCE g_qvtamsg_instance = 0;

__attribute__((constructor)) void library_start() { g_qvtamsg_instance = win::register_module("QVTAMSG"); }

}  // namespace

ZVR_EXPORT std::int16_t CHECK_MESSAGE() {
    win::MSG msg;
    if (!win::peek_message(&msg, 0, 0, 0, win::PM_REMOVE)) return 0;
    win::translate_message(&msg);
    return static_cast<std::int16_t>(win::dispatch_message(&msg) & 0xFFFF);
}
