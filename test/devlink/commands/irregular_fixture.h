// What the irregular commands' tests share: a far end that answers each whole
// frame with canned bytes (frames written byte by byte included), answers laid
// out with their length and check digits, and a call helper that passes the
// connection context.
#pragma once

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "test/devlink/link_fixture.h"

namespace irregular_test {

using link_test::text_of;
using link_test::with_check;

// An ACK: length, the bytes given, check digits.
inline std::string acked(const std::string& body) {
    char length[3];
    std::snprintf(length, sizeof length, "%02X", static_cast<unsigned>(body.size() + 5));
    return with_check("\x06" + std::string(length) + body);
}

inline std::string refusal(char code) { return text_of(sim::nak_frame(code)); }

// Collects what the program writes into frames (by their length field; the
// stop frame by its size) and answers each frame with the next canned answer,
// the last one again when they run out; an empty answer is silence.
class canned_peer : public win::comm::loopback_peer {
public:
    void on_bytes(std::span<const win::BYTE> bytes) override {
        pending.append(bytes.begin(), bytes.end());
        while (std::size_t size = complete_frame()) {
            frames.push_back(pending.substr(0, size));
            pending.erase(0, size);
            answer();
        }
    }

    std::vector<std::string> frames;
    std::deque<std::string> answers;
    std::string pending;

private:
    std::size_t complete_frame() const {
        if (pending.empty()) return 0;
        std::size_t size = 7;
        if (pending[0] != '\x04') {
            if (pending.size() < 3) return 0;
            size = std::stoul(pending.substr(1, 2), nullptr, 16);
        }
        return pending.size() >= size ? size : 0;
    }

    void answer() {
        if (answers.empty()) return;
        std::string a = answers.front();
        if (answers.size() > 1) answers.pop_front();
        if (!a.empty()) send(a);
    }
};

class irregular_fixture : public link_test::link_fixture {
protected:
    ~irregular_fixture() override { g_link_firmware = saved_firmware; }

    void use(std::int16_t model, std::int16_t firmware) {
        g_link_model = model;
        g_link_firmware = firmware;
    }

    // A command export with its own arguments, then the main dialog's context.
    template <typename Export, typename... Args>
    std::int16_t call(Export command, Args... args) {
        return command(args..., port, &settings, 0, 1601, &link_status, &link_lost);
    }

    std::int16_t saved_firmware = g_link_firmware;
};

}  // namespace irregular_test
