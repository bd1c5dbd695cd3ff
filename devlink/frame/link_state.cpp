// The library's state and its setters, and the library's start.
#include "devlink/frame/link_state.h"

#include "devlink/devlink.h"
#include "platform/user/resources.h"

// Exported as declared in devlink.h; the values the library starts with.
extern "C" {
std::int16_t g_link_model = 1;
std::int16_t g_link_firmware = 297;
std::int16_t g_link_connection_mode = 0;
std::int16_t g_link_byte_time = 100;
}

namespace {

win::HINSTANCE g_instance = 0;
// The main program's status text index; kept, and nothing here depends on it.
std::int16_t g_status_index = 0;

__attribute__((constructor)) void library_start() { g_instance = win::register_module("DEVLINK"); }

}  // namespace

namespace devlink {

win::HINSTANCE instance() { return g_instance; }

}  // namespace devlink

ZVR_EXPORT std::int16_t CHANGE_HARDWARE_FLAG(std::int16_t model) {
    g_link_model = model;
    return g_link_model;
}

ZVR_EXPORT void SET_CONNECTION_MODAL_FLAG(std::int16_t flag) { g_link_connection_mode = flag; }

ZVR_EXPORT void SET_STATUS_POINTER(std::int16_t index) { g_status_index = index; }

ZVR_EXPORT void SET_ABORT_FLAG(std::int16_t /*flag*/) {}
