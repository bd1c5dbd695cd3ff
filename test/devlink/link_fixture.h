// What the link tests share: a fresh prefix, virtual time, an empty journal,
// and COM1 on the platform's loopback line with a far end of the test's
// choosing: the substitute processor, or a peer that answers with exact bytes.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "devlink/devlink.h"
#include "platform/comm/comm.h"
#include "platform/core/journal.h"
#include "platform/kernel/clock.h"
#include "platform/testing/driver.h"
#include "platform/user/constants.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "sim/frames.h"
#include "sim/loopback_processor.h"

namespace link_test {

// Bytes of a text, as a std::string, for frames written with escapes.
inline std::string text_of(const sim::bytes& b) { return std::string(b.begin(), b.end()); }

// A frame with its check digits appended, worked out by the processor's code.
inline std::string with_check(const std::string& body) { return body + sim::check_digits(sim::to_bytes(body)); }

// The unlock frame for a serial number; the processor's default is 12345.
inline std::string unlock_frame(const std::string& serial = "12345") { return with_check("\x02" "0C 1" + serial); }

// A far end that records what it is sent and answers each write with the
// next of its scripted answers (the last one again when they run out; an
// empty one is silence).
class scripted_peer : public win::comm::loopback_peer {
public:
    void on_bytes(std::span<const win::BYTE> bytes) override {
        writes.emplace_back(bytes.begin(), bytes.end());
        if (answers.empty()) return;
        std::string a = answers.front();
        if (answers.size() > 1) answers.pop_front();
        if (!a.empty()) send(a);
    }

    std::vector<std::string> writes;
    std::deque<std::string> answers;
};

inline port_settings_record settings_19200_8n1() {
    return port_settings_record{4, 1, 0, 0, 0, 1024, 256};
}

class link_fixture : public ::testing::Test {
protected:
    link_fixture() {
        win::testing::use_virtual_time();
        win::journal::clear();
    }
    ~link_fixture() override {
        g_link_model = saved_model;
        g_link_connection_mode = saved_connection_mode;
        g_link_firmware = saved_firmware;
        if (port >= 0) win::close_comm(port);
        win::comm::detach_loopback("COM1");
        win::detail::clear_message_box_script();
        win::MSG m;
        while (win::peek_message(&m, 0, 0, 0, win::PM_REMOVE)) {}
        win::clock::use_virtual(false);
    }

    // Opens COM1 onto the peer.
    void open(win::comm::loopback_peer& peer, port_settings_record s = settings_19200_8n1()) {
        ASSERT_TRUE(win::comm::attach_loopback("COM1", &peer));
        settings = s;
        port = INITCOMMPORT(&settings);
        ASSERT_EQ(port, 0);
    }

    // The connection context's last four values, as the main program passes them.
    std::int16_t cmd_process(const std::string& frame) {
        return CMD_PROCESS(port, &settings, 0, 1601, &link_status, &link_lost, frame.c_str(),
                           static_cast<std::int16_t>(frame.size() + 1), answer, &answer_length);
    }

    std::string answer_text() const { return std::string(answer, static_cast<std::size_t>(std::max<int>(answer_length, 0))); }

    static std::vector<std::string> status_texts() {
        std::vector<std::string> texts;
        for (const auto& e : win::journal::entries_of("status")) texts.push_back(e.fields.at(1));
        return texts;
    }
    static int beeps() { return win::testing::beeps_heard(); }
    // The texts of the message boxes shown, in order.
    static std::vector<std::string> box_texts() {
        std::vector<std::string> texts;
        for (const auto& e : win::testing::message_boxes_shown()) texts.push_back(e.fields.at(1));
        return texts;
    }
    static std::vector<std::string> box_captions() {
        std::vector<std::string> captions;
        for (const auto& e : win::testing::message_boxes_shown()) captions.push_back(e.fields.at(0));
        return captions;
    }
    static unsigned queued(std::int16_t id) {
        win::COMSTAT st;
        win::get_comm_error(id, &st);
        return st.cbInQue;
    }

    std::int16_t saved_model = g_link_model;
    std::int16_t saved_connection_mode = g_link_connection_mode;
    std::int16_t saved_firmware = g_link_firmware;
    win::testing::temp_prefix prefix;
    port_settings_record settings = settings_19200_8n1();
    std::int16_t port = -1;
    std::int16_t link_status = -99;
    std::int16_t link_lost = -99;
    char answer[300] = {};
    std::int16_t answer_length = -99;
};

}  // namespace link_test
