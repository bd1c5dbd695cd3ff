// The Hayes modem stand-in's own behaviour: echo while E1, ATZ bringing the
// factory settings back, OK to what it knows and ERROR to the rest.
#include <gtest/gtest.h>

#include <string>

#include "sim/modem/hayes_modem.h"

namespace {

// Feeds command lines to a hayes_modem and compares its exact output. say() hands a line over and
// collects what is sent in the next 100000 ms, so delayed and split replies come back whole; to
// see the timing itself, a test calls receive() and advance_to() directly. Each test keeps one
// modem, so a result depends on the echo and settings that earlier lines left.
std::string say(sim::hayes_modem& modem, const std::string& line, win::DWORD at = 1000) {
    modem.receive(std::span(reinterpret_cast<const sim::BYTE*>(line.data()), line.size()), at);
    sim::bytes out = modem.advance_to(at + 100000);
    return std::string(out.begin(), out.end());
}

TEST(HayesModem, EchoesWhileE1AndAnswersWhatItKnows) {
    sim::hayes_modem modem({.save_command = "AT&W"});
    EXPECT_EQ(say(modem, "ATE\r"), "ATE\r\r\nOK\r\n");  // echoed before it turns echo off
    EXPECT_FALSE(modem.echo_on());
    EXPECT_EQ(say(modem, "ats0=1\r"), "\r\nOK\r\n");
    EXPECT_EQ(modem.auto_answer_rings(), 1);
    EXPECT_EQ(say(modem, "AT&W\r"), "\r\nOK\r\n");
    EXPECT_TRUE(modem.profile_saved());
    EXPECT_EQ(say(modem, "AT&F\r"), "\r\nERROR\r\n");
    EXPECT_EQ(say(modem, "ATS0=\r"), "\r\nERROR\r\n");
    EXPECT_EQ(say(modem, "\r"), "");
    // Echo is still off when this line comes in, so only the AT below shows it working again.
    EXPECT_EQ(say(modem, "ATZ\r"), "\r\nOK\r\n");
    EXPECT_TRUE(modem.echo_on());
    EXPECT_EQ(modem.auto_answer_rings(), 0);
    EXPECT_EQ(say(modem, "AT\r"), "AT\r\r\nOK\r\n");
}

TEST(HayesModem, FaultsSilenceRefuseDelayAndSplitReplies) {
    sim::modem_options options;
    options.faults = {.silent_to = {"ATZ"}, .error_to = {"ATH0"}, .reply_delay = {{"ATE", 3000}}, .split_at = 3,
                      .split_gap_ms = 500};
    sim::hayes_modem modem(options);
    EXPECT_EQ(say(modem, "ATZ\r"), "");
    EXPECT_EQ(say(modem, "ATH0\r"), "ATH0\r\r\nERROR\r\n");
    std::string line = "ATE\r";
    modem.receive(std::span(reinterpret_cast<const sim::BYTE*>(line.data()), line.size()), 1000);
    // The delay holds back the reply but not the echo: the line came at 1000, so the first three
    // bytes are due at 4000 and the rest 500 ms later.
    sim::bytes echo = modem.advance_to(3999);
    EXPECT_EQ(std::string(echo.begin(), echo.end()), "ATE\r");
    sim::bytes first = modem.advance_to(4000);
    EXPECT_EQ(std::string(first.begin(), first.end()), "\r\nO");
    sim::bytes rest = modem.advance_to(4500);
    EXPECT_EQ(std::string(rest.begin(), rest.end()), "K\r\n");
}

}  // namespace
