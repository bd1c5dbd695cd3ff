// Check digits and CALCULATECHECKSUM.
#include "devlink/frame/check_digits.h"

#include "devlink/devlink.h"

namespace devlink {
namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

int check_value(const char* bytes, int n) {
    unsigned sum = 0;
    for (int i = 0; i < n; ++i) sum += static_cast<unsigned char>(bytes[i]);
    return static_cast<int>((0x100 - (sum & 0xFF)) & 0xFF);
}

int hex_pair(char high, char low) {
    int h = hex_digit(high);
    int l = hex_digit(low);
    return h < 0 || l < 0 ? -1 : h * 16 + l;
}

}  // namespace devlink

ZVR_EXPORT std::int16_t CALCULATECHECKSUM(const char* buffer, std::int16_t count) {
    if (!buffer) return 0;
    return static_cast<std::int16_t>(devlink::check_value(buffer, count));
}
