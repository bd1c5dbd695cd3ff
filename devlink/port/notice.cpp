// The library's message boxes.
#include "devlink/port/notice.h"

#include "platform/user/constants.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"

namespace devlink {

// Both boxes look up the focused window at the moment of the call and differ only in the
// exclamation icon.
void warn(const char* text, const char* caption) {
    win::message_box(win::get_focus(), text, caption, win::MB_OK | win::MB_ICONEXCLAMATION);
}

void tell(const char* text, const char* caption) { win::message_box(win::get_focus(), text, caption, win::MB_OK); }

}  // namespace devlink
