// The clipboard's text, as the edits cut, copy and paste it: the person's
// desktop clipboard through the backend, or headless one kept in the process.
#pragma once

#include <string>

namespace win::detail {

std::string clipboard_text();
void set_clipboard_text(const std::string& text);

}  // namespace win::detail
