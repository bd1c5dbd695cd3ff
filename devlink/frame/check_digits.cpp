// CALCULATECHECKSUM: the check value of a caller's bytes.
#include "devlink/devlink.h"
#include "devlink/frame/check_digits.h"

ZVR_EXPORT std::int16_t CALCULATECHECKSUM(const char* buffer, std::int16_t count) {
    if (!buffer) return 0;
    return static_cast<std::int16_t>(devlink::check_value(buffer, count));
}
