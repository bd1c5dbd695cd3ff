// Judging the answers to firmware blocks.
#include "app/tests/firmware/block_answers.h"

namespace {

// Reduces a send result and the answer's bytes to one outcome. The send result decides first, and
// the bytes are looked at only if it is none of the three codes below. An error digit is then
// turned into a text and a button through one table.
constexpr unsigned char nak = 0x15;
constexpr int accepted = 3, silence = 5, bad_check_digits = 6;

struct flash_error_row {
    int button;
    const char* text;
};

// Row order matters: error n is row n - 1, so error 3 gives button 414.
const flash_error_row flash_errors[] = {
    {412, "Error erasing Flash RAM for program data - resending packet..."},
    {413, "Error writing Flash RAM for program data - resending packet..."},
    {414, "Error erasing Flash RAM for coefficient data - resending packet..."},
    {415, "Error writing Flash RAM for coefficient data - resending packet..."},
    {416, "Data Error (Checksum failure, illegal character, etc.) - resending packet..."},
};

bool known_error(int error) { return error >= 1 && error <= 5; }

}  // namespace

block_answer judge_block_answer(int send_result, const char* answer, std::size_t size) {
    if (send_result == accepted) return {block_outcome::accepted, 0};
    if (send_result == silence) return {block_outcome::no_answer, 0};
    if (send_result == bad_check_digits) return {block_outcome::bad_check_digits, 0};
    // The size test comes first, so that bytes 0 and 3 exist before they are read.
    if (size < 4 || static_cast<unsigned char>(answer[0]) != nak) return {block_outcome::failed, 0};
    char kind = answer[3];
    if (kind == 'E') {
        // A missing byte 5, a non-digit or a digit outside 1 to 5 gives error 0, yet the block is
        // still sent again.
        int error = size > 5 && answer[5] >= '0' && answer[5] <= '9' ? answer[5] - '0' : 0;
        return {block_outcome::send_again, known_error(error) ? error : 0};
    }
    if (kind == 'C' || kind == 'A') return {block_outcome::corrupt, 0};
    return {block_outcome::failed, 0};
}

const char* flash_error_text(int error) {
    return known_error(error) ? flash_errors[error - 1].text : "Error answer from the ZVR - resending packet...";
}

int flash_error_button(int error) { return known_error(error) ? flash_errors[error - 1].button : 0; }
