// The C run-time's 15-bit random numbers, from the same generator as the
// Microsoft C run-time (seed * 214013 + 2531011, bits 16 to 30), so that a
// seeded sequence is the one the programs were written against. Without a
// call to srand the sequence is that of srand(1).
#pragma once

namespace win {

int rand();  // 0 .. 32767
void srand(unsigned seed);

}  // namespace win
