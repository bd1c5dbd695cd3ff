// The messages a waiting dialog refuses.
#include "app/tests/dialog_work.h"

#include "platform/user/constants.h"

// Lists what dispatch swallows during a wait; WM_DESTROY is absent, so the record's release still
// gets through.
bool refused_while_waiting(win::UINT msg) {
    switch (msg) {
    case win::WM_COMMAND:
    case win::WM_CLOSE:
    case win::WM_HSCROLL:
    case win::WM_VSCROLL:
    case win::WM_TIMER: return true;
    default: return false;
    }
}
