// Check digits: two hex digits after a frame's bytes whose value, added to
// the bytes' sum, gives 0 modulo 256.
#pragma once

namespace devlink {

// The check value of n bytes, 0..255.
int check_value(const char* bytes, int n);
// The value of two hex digits (either case), or -1 when they are not.
int hex_pair(char high, char low);

}  // namespace devlink
