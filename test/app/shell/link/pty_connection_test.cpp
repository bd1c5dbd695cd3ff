// A technician's connection end to end, in real time: the program's main
// dialog connects through the connect dialog to the zvrsim program on a
// pseudo-terminal mapped to COM1, retrieves everything, polls the processor,
// and loses it. zvrsim logs the frames it hears and the answers it sends; the
// test reads that log to see what crossed the line.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "app/shell/transfer/recovery_snapshot.h"
#include "test/app/shell/link/pty_fixture.h"

namespace {

using pty_connection = link_test::pty_fixture;

// The connect and the retrieve of a ZVR-K7100 at firmware 2.96 take 281
// frames; the processor answers thirty polls more and then goes dead, as a
// processor does when its cable is pulled.
constexpr int frames_to_connect = 281;
constexpr int frames_served = frames_to_connect + 30;

TEST_F(pty_connection, ConnectsRetrievesAndPollsThenGivesUpWhenTheProcessorFallsSilent) {
    start_processor({"--serial", "54321", "--firmware", "296", "--drop-after", std::to_string(frames_served)});
    connect_through_dialog("54321");

    // Connected at 19200 8N1, unlocked with the serial number typed, everything retrieved.
    std::vector<std::string> heard = logged("<-");
    ASSERT_LT(static_cast<int>(heard.size()), frames_served) << "the connect now takes more frames than it did";
    ASSERT_EQ(g_connect_state, 1);
    ASSERT_NE(g_port->port_id, -1);
    win::DCB line{};
    ASSERT_EQ(win::get_comm_state(g_port->port_id, &line), 0);
    EXPECT_EQ(line.BaudRate, 19200u);
    EXPECT_EQ(line.Parity, win::NOPARITY);
    EXPECT_EQ(line.ByteSize, 8);
    EXPECT_EQ(line.StopBits, win::ONESTOPBIT);
    EXPECT_EQ(start_messages_heard(), 1);
    auto unlock_frame = [](const std::string& f) { return f.starts_with("<02>0C 154321"); };
    EXPECT_EQ(std::count_if(heard.begin(), heard.end(), unlock_frame), 1);
    EXPECT_EQ(text_view(g_system_info->serial_number), "54321");
    EXPECT_EQ(text_view(g_system_info->firmware), "296");
    EXPECT_EQ(g_firmware_number, 296);
    EXPECT_EQ(g_model, model_k7100);
    // The answer's first two counters change places: hours on comes first in the record.
    EXPECT_EQ(g_system_info->hours, (std::array<word, 4>{1234, 7, 456, 78}));
    EXPECT_EQ(text_view(g_presets[7].name), "  Preset 8  ");
    EXPECT_EQ(text_of(eq_id::connection_field), "Connected");
    EXPECT_EQ(check_recovery_snapshot().match, snapshot_match::usable);
    EXPECT_GT(std::filesystem::file_size(prefix.host("drive_c/ZVR/recover.tmp")), 0u);
    EXPECT_TRUE(box_captions().empty());

    // The poll: one read of its cycle of six at each tick of its timer, each answered.
    std::size_t heard_at_connect = heard.size();
    for (int i = 0; i < 100 && logged("<-").size() < heard_at_connect + 12; ++i) win::testing::advance(100);
    heard = logged("<-");
    std::set<std::string> polled(heard.begin() + static_cast<std::ptrdiff_t>(heard_at_connect), heard.end());
    EXPECT_EQ(polled.size(), 6u);
    EXPECT_GE(logged("->").size(), heard.size() - 1);  // the last answer may still be on its way
    EXPECT_EQ(g_connect_state, 1);
    EXPECT_EQ(g_connection_lost, 0);
    EXPECT_TRUE(box_captions().empty());

    // The processor falls silent: the poll times out, the re-connect tries
    // five times and gives up, and the person is told.
    win::testing::answer_next_message_box(win::IDOK, 100);
    for (int i = 0; i < 600 && box_captions().empty(); ++i) win::testing::advance(100);
    EXPECT_EQ(box_captions(), std::vector<std::string>{"Hardware Communications Failure"});
    EXPECT_EQ(start_messages_heard(), 1 + 5);
    EXPECT_EQ(text_of(eq_id::connection_field), "Disconnected");
    EXPECT_EQ(text_of(eq_id::status_line), "Not Connected to the ZVR");
    EXPECT_EQ(connect_item(), "&Connect to ZVR-K7100...");
    EXPECT_EQ(g_connect_state, 0);
    EXPECT_EQ(g_port->port_id, -1);
    EXPECT_EQ(win::get_capture(), 0);
    EXPECT_FALSE(win::detail::has_timer(g_main_dialog, status_poll_timer));
    // The line is free again: the program no longer holds the device.
    int again = win::open_comm("COM1", 256, 256);
    EXPECT_GE(again, 0);
    win::close_comm(again);
}

// The processor's end of the line vanishes (the zvrsim program ends): the
// poll's write fails at once, the re-connect cannot open the port again, and
// each failure is told, the last the failure box. A ZVR-K5400 behind a
// program set for the ZVR-K7100, so the model acknowledgement switches it;
// answering at once, as the pacing is not what this case is about.
TEST_F(pty_connection, AProcessorWhoseLineVanishesIsGivenUpAtOnce) {
    start_processor({"--model", "5400", "--serial", "23456", "--latency", "0"});
    connect_through_dialog("23456");
    ASSERT_EQ(g_connect_state, 1);
    EXPECT_EQ(g_model, model_k5400);
    EXPECT_EQ(text_view(g_system_info->serial_number), "23456");
    win::testing::advance(500);
    std::size_t polls = logged("<-").size();
    win::testing::advance(500);
    EXPECT_GT(logged("<-").size(), polls);

    sim_.reset();
    for (int i = 0; i < 300 && box_captions().size() < 5; ++i) win::testing::advance(100);
    EXPECT_EQ(box_captions(), (std::vector<std::string>{"PORT COMMUNICATIONS", "Sending Messages to the ZVR",
                                                        "Opening Communications Port", "Reconnecting to Hardware",
                                                        "Hardware Communications Failure"}));
    EXPECT_EQ(text_of(eq_id::connection_field), "Disconnected");
    EXPECT_EQ(connect_item(), "&Connect to ZVR-K5400...");
    EXPECT_EQ(g_connect_state, 0);
    EXPECT_EQ(g_port->port_id, -1);
    EXPECT_EQ(win::get_capture(), 0);
}

}  // namespace
