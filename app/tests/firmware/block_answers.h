// How the upload judges the processor's answer to a firmware block: accepted,
// send the same block again (an error answer or an answer with bad check
// digits), the file is corrupt, no answer, or another failure.
#pragma once

#include <cstddef>

enum class block_outcome { accepted, send_again, bad_check_digits, corrupt, no_answer, failed };

struct block_answer {
    block_outcome outcome = block_outcome::failed;
    int error = 0;  // 1 to 5: the flash or data error an 'E' answer names; 0 otherwise
};

// A block whose answer had bad check digits is sent again, at most this
// many times in a row.
inline constexpr int max_check_digit_repeats = 3;

// send_result: SEND_ZVR_MESSAGE's result; answer: its answer buffer, zeroed
// before the send. Byte 3 is judged only when byte 0 is a NAK.
block_answer judge_block_answer(int send_result, const char* answer, std::size_t size);

// The status text and radio button of an 'E' answer's error (1 to 5); any
// other digit gets a text of its own and no button (0).
const char* flash_error_text(int error);
int flash_error_button(int error);
