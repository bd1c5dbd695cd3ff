// Fuzz target of DEVLINK's answer decoding. The input's first byte picks a
// read of the command table, its second the library's model and firmware,
// and the rest is what the processor answers, on the platform's loopback
// line, to every frame the read sends. The same bytes go to
// classify_answer, which the library keeps to itself and this target
// compiles in from its source, in a block of exactly their length.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "devlink/frame/answer.h"
#include "devlink/frame/check_digits.h"
#include "devlink/frame/frame_bytes.h"
#include "fuzz/fuzz_platform.h"
#include "fuzz/sense_commands.h"
#include "platform/comm/comm.h"
#include "platform/core/journal.h"

namespace {

// The far end: answers every write with the input's bytes.
class answering_peer : public win::comm::loopback_peer {
public:
    void on_bytes(std::span<const win::BYTE>) override {
        if (!answer.empty()) send(answer);
    }
    std::string answer;
};

// Never destroyed: the platform's clock keeps the line, and with it the
// peer, until the very end of the process.
answering_peer& peer = *new answering_peer;
fuzz::link_context line;

// An ACK is judged by its length field only when that field lies inside the
// bytes that came: the long form's length within the smallest frame and the
// count.
void check_classification(const std::string& bytes) {
    auto copy = std::make_unique<char[]>(bytes.size());
    bytes.copy(copy.get(), bytes.size());
    int count = static_cast<int>(bytes.size());
    for (auto forms : {devlink::ack_forms::long_and_short, devlink::ack_forms::long_only}) {
        devlink::answer_kind kind = devlink::classify_answer(copy.get(), count, forms);
        bool judged = kind == devlink::answer_kind::good_ack || kind == devlink::answer_kind::bad_check_ack;
        bool short_form = forms == devlink::ack_forms::long_and_short && count > 1 &&
                          static_cast<unsigned char>(bytes[1]) == devlink::short_ack_mark;
        if (!judged || short_form) continue;
        fuzz::check_fields("classify_answer", {{"length field", devlink::hex_pair(bytes[1], bytes[2]),
                                                {devlink::smallest_frame, count}}});
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    win::journal::clear();  // the boxes of the last input
    auto commands = fuzz::sense_commands();
    auto layouts = fuzz::link_layouts();
    const fuzz::sense_command& command = commands[data[0] % commands.size()];
    const fuzz::link_layout& layout = layouts[data[1] % layouts.size()];
    static bool attached = win::comm::attach_loopback("COM1", &peer);
    if (!attached) std::abort();
    peer.answer.assign(reinterpret_cast<const char*>(data + 2), size - 2);
    check_classification(peer.answer);

    g_link_model = layout.model;
    g_link_firmware = layout.firmware;
    line.port = INITCOMMPORT(&line.settings);
    if (line.port < 0) std::abort();
    fuzz::sense_outputs outputs;
    if (fuzz::read_succeeded(command.call(line, outputs))) fuzz::check_fields(command.name, command.rows(outputs));
    win::close_comm(line.port);
    fuzz::drain_messages();
    return 0;
}
