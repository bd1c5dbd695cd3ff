// The frames of the link's opening, shared by the connect and the re-connect:
// the model acknowledgement that answers the start message, the unlock frame
// that carries the processor's serial number, and the unlock's answer.
#pragma once

#include <optional>
#include <string_view>

#include "app/shell/records/records.h"
#include "devlink/frame/frame_bytes.h"

inline constexpr char ack = static_cast<char>(devlink::ack);
inline constexpr char nak = static_cast<char>(devlink::nak);
inline constexpr int start_message_length = 7;
inline constexpr int unlock_frame_length = 12;

// The model byte of an acknowledgement whose check digits (over its first
// two bytes, the two hex digits after them) agree; none otherwise.
std::optional<unsigned char> acknowledged_model(const char* answer, int received);

// Puts the serial number's five characters into the unlock frame and its
// check digits after them.
void build_unlock_frame(std::string_view serial);

enum class unlock_answer { accepted, bad_check, wrong_serial, check_error, refused };

// What an answer to the unlock frame says. An ACK's length field must lie
// within the bytes received (and leave room for its check digits) before the
// digits are checked; one that does not counts as a bad check.
unlock_answer read_unlock_answer(const char* answer, int received);
