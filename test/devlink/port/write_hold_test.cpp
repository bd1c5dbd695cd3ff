// A write on a line whose far end holds CTS low while the port asks for CTS
// flow control: the wait for the hold flags gives up, and the write is told
// as a failure instead of hanging the program.
//
// The loopback line has no modem inputs, so this file stands in for them: it
// puts its own get_comm_error in front of the platform's (the library's call
// binds to the program's definition first) and adds the CTS hold while the
// test lowers CTS, only for a port whose control block asks for CTS flow.
#include <dlfcn.h>

#include "test/devlink/link_fixture.h"

namespace {

bool g_cts_low = false;

using get_comm_error_fn = int (*)(int, win::COMSTAT*);

get_comm_error_fn platform_get_comm_error() {
    static auto fn = reinterpret_cast<get_comm_error_fn>(dlsym(RTLD_NEXT, "_ZN3win14get_comm_errorEiPNS_7COMSTATE"));
    return fn;
}

}  // namespace

int win::get_comm_error(int id, COMSTAT* stat) {
    int errors = platform_get_comm_error()(id, stat);
    DCB dcb;
    if (g_cts_low && stat && get_comm_state(id, &dcb) == 0 && dcb.fOutxCtsFlow) stat->status |= CSTF_CTSHOLD;
    return errors;
}

namespace {

using link_test::link_fixture;
using link_test::scripted_peer;

class write_hold : public link_fixture {
protected:
    void SetUp() override {
        ASSERT_NE(platform_get_comm_error(), nullptr);
        open(peer);
        win::DCB dcb;
        ASSERT_EQ(win::get_comm_state(port, &dcb), 0);
        dcb.fOutxCtsFlow = 1;
        ASSERT_EQ(win::set_comm_state(&dcb), 0);
    }
    void TearDown() override { g_cts_low = false; }

    std::int16_t write_unlock() {
        std::string frame = link_test::unlock_frame();
        return WRITESTRING(port, &settings, frame.c_str(), static_cast<std::int32_t>(frame.size()));
    }

    scripted_peer peer;
};

TEST_F(write_hold, HeldCtsEndsTheWriteAfterTwoSeconds) {
    g_cts_low = true;
    win::DWORD start = win::clock::now();
    EXPECT_EQ(write_unlock(), -1);
    auto waited = static_cast<std::int32_t>(win::clock::now() - start);
    EXPECT_GE(waited, 2000);
    EXPECT_LT(waited, 2100);
    EXPECT_EQ(box_texts(), std::vector<std::string>{"WriteString(): Message was not sent down over the port"});
}

TEST_F(write_hold, RaisedCtsLetsTheWriteThrough) {
    EXPECT_EQ(write_unlock(), 1);
    EXPECT_TRUE(box_texts().empty());
}

}  // namespace
