// The clipboard: the backend's when there is one, else a process-local text
// so that headless programs and tests cut and paste as a person would.
#include "platform/user/controls/clipboard.h"

#include "platform/user/backend.h"

namespace win::detail {
namespace {
std::string g_local_text;
}

std::string backend::clipboard_text() { return g_local_text; }
void backend::set_clipboard_text(const std::string& text) { g_local_text = text; }

std::string clipboard_text() {
    backend* b = current_backend();
    return b ? b->clipboard_text() : g_local_text;
}

void set_clipboard_text(const std::string& text) {
    if (backend* b = current_backend()) return b->set_clipboard_text(text);
    g_local_text = text;
}

}  // namespace win::detail
