// The backend the layer shows its windows through, if any.
#include "platform/user/backend.h"

namespace win::detail {
namespace {
backend* g_backend = nullptr;
}

void set_backend(backend* b) { g_backend = b; }
backend* current_backend() { return g_backend; }

}  // namespace win::detail
