// The name, frequency and level tables and their checked look-ups.
#include "app/shell/records/tables.h"

#include <algorithm>
#include <cstdio>

// Turns indexes and level steps into names, frequencies and decibel values, and answers an index
// outside its table with a fixed substitute. The text tables check their own index; the filter
// tables share one bounds check, and their text functions build on the numeric look-ups, so both
// agree on what counts as off. The low-pass table is the only one that changes at run time:
// reset_lpf_frequency_table must run for the connected processor before low-pass indexes are read
// for it.
constexpr text_table<4, 60> status_text_table{{"Connected to the ZVR", "Not Connected to the ZVR",
                                           "Reading ZVR system settings", "Initializing ZVR with project settings"}};
constexpr text_table<4, 14> test_signal_name_table{{"PINK", "100 Hz", "1 KHz", "10 KHz"}};
constexpr text_table<4, 22> film_state_name_table{
    {"Film is not running", "Film is running", "VRAX is running", "System is in ACM Mode"}};
constexpr text_table<8, 16> channel_name_table{
    {"Left", "Left Center", "Center", "Right Center", "Right", "Subwoofer", "Left Surround", "Right Surround"}};
constexpr text_table<28, 6> geq_band_label_table{{"31.5", "40",   "50",   "63",    "80",   "100",  "125",
                                              "160",  "200",  "250",  "315",   "400",  "500",  "630",
                                              "800",  "1K",   "1.25K", "1.6K", "2.0K", "2.5K", "3.15K",
                                              "4.0K", "5.0K", "6.3K", "8.0K",  "10.0K", "12.5K", "16.0K"}};
constexpr text_table<12, 6> peq_frequency_label_table{
    {"10", "20", "25", "31.5", "40", "50", "63", "80", "100", "125", "160", "200"}};
constexpr text_table<7, 4> day_name_table{{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}};
constexpr text_table<16, 32> matrix_name_table{{
    "Mode  1: VRAX 8 channel", "Mode  2: VRAX 7.1 channel", "Mode  3: VRAX 6 channel", "Mode  4: VRAX 5.1 channel",
    "Mode  5: VRAX 4 channel", "Mode  6: Surround wide", "Mode  7: Surround narrow", "Mode  8: Stereo wide",
    "Mode  9: Stereo narrow", "Mode 10: Mono", "Mode 11: Normal", "Mode 12: Normal narrow",
    "Mode 13: Matrix decode W", "Mode 14: Matrix decode N", "Mode 15: Surround", "Mode 16: LRS"}};
constexpr text_table<5, 40> mic_route_name_table{
    {"Router  1: Left/Right Surround", "Router  2: Left and Right", "Router  3: Center", "Router  4: L,LC,C,RC,R",
     "Router  5: All (L,LC,C,RC,R,SL,SR)"}};

// Stops the build when a text outgrows its slot: "12.5K" has 5 characters and fills 6 bytes with
// its NUL, so one more would fail. An entry left out would be a null pointer, which cannot be
// measured at compile time and fails too.
static_assert(status_text_table.fits() && test_signal_name_table.fits() && film_state_name_table.fits() &&
              channel_name_table.fits() && geq_band_label_table.fits() && peq_frequency_label_table.fits() &&
              day_name_table.fits() && matrix_name_table.fits() && mic_route_name_table.fits());

// A model other than 2 or 3, even an unknown number, gets the VRAX extension.
const char* project_file_extension(int model) { return model == 2 || model == 3 ? zvr_file_extension : vrax_file_extension; }

// ---- Filters -----------------------------------------------------------------------

constexpr std::array<std::int16_t, 8> hpf_frequency_table{0, 0, 47, 68, 100, 150, 180, 220};
// Holds the same values as lpf_start_up, so keep the two alike. Entries 1 and 2 are both 17000, so
// a frequency does not lead back to one index.
std::array<std::int16_t, 8> lpf_frequency_table{0, 17000, 17000, 15000, 12000, 10000, 8200, 8200};
constexpr std::array<std::int16_t, 7> sub_lpf_frequency_table{80, 100, 125, 160, 200, 250, 330};

namespace {

constexpr std::array<std::int16_t, 8> lpf_start_up{0, 17000, 17000, 15000, 12000, 10000, 8200, 8200};
// Runs upwards where the start-up order runs downwards: index 3 is 10000 Hz here and 15000 Hz
// there. Index 7 holds 0 and reads as "OFF".
constexpr std::array<std::int16_t, 8> lpf_before_240{0, 8200, 8200, 10000, 12000, 15000, 17000, 0};

// first is the lowest index that counts, which lets a table exclude an unused entry 0. The range
// is tested before the cast, because a negative index would become a huge unsigned one.
template <std::size_t n>
int checked(const std::array<std::int16_t, n>& table, int index, int first) {
    return index >= first && index < static_cast<int>(n) ? table[static_cast<std::size_t>(index)] : 0;
}

// The pattern must suit value_type (%d for int, %f for double); nothing here checks it. A result
// longer than 31 characters is cut to fit the buffer.
template <class value_type>
std::string format(const char* pattern, value_type value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

std::string hertz_text(int hz) { return hz > 0 ? format("%3d Hz", hz) : "OFF"; }

}  // namespace

// Replaces all eight entries on either branch, so an order left by an earlier processor does not
// linger. Model 2 at firmware 239 gets the upward order, at 240 the start-up one.
void reset_lpf_frequency_table(int model, int firmware) {
    lpf_frequency_table = model == 2 && firmware < 240 ? lpf_before_240 : lpf_start_up;
}

int hpf_frequency(int index) { return checked(hpf_frequency_table, index, 1); }
int lpf_frequency(int index) { return checked(lpf_frequency_table, index, 1); }
// Counts from 0 because entry 0 is a real frequency here, 80 Hz.
int sub_lpf_frequency(int index) { return checked(sub_lpf_frequency_table, index, 0); }

std::string hpf_text(int index) { return hertz_text(hpf_frequency(index)); }
std::string sub_lpf_text(int index) { return hertz_text(sub_lpf_frequency(index)); }
std::string lpf_text(int index) {
    int hz = lpf_frequency(index);
    // The division is by 1000.0 to keep the fraction and to pass the double that %f needs: 8200
    // becomes "  8.2 kHz".
    return hz > 0 ? format("%5.1f kHz", hz / 1000.0) : "OFF";
}

// ---- Level steps ------------------------------------------------------------------------

namespace {

// dB of each master-gain step; steps share values where the processor's own
// steps are coarse.
constexpr std::array<float, level_step_count> level_db_values{
    -999.0f, -78.3f, -78.3f, -72.2f, -72.2f, -72.2f, -72.2f, -68.7f, -68.7f, -66.2f, -66.2f, -64.3f, -62.7f, -61.4f, -60.2f, -59.2f,
    -58.3f, -57.4f, -56.7f, -56.0f, -54.7f, -54.2f, -53.2f, -52.2f, -51.4f, -50.7f, -49.6f, -48.7f, -47.9f, -47.1f, -46.2f, -45.4f,
    -44.5f, -43.6f, -42.7f, -41.9f, -41.0f, -40.1f, -39.8f, -39.5f, -39.2f, -38.8f, -38.5f, -38.2f, -37.8f, -37.5f, -37.2f, -36.9f,
    -36.6f, -36.3f, -35.9f, -35.6f, -35.3f, -35.0f, -34.6f, -34.3f, -34.0f, -33.7f, -33.4f, -33.0f, -32.7f, -32.4f, -32.1f, -31.7f,
    -31.4f, -31.1f, -30.7f, -30.4f, -30.1f, -29.8f, -29.4f, -29.1f, -28.8f, -28.5f, -28.1f, -27.8f, -27.5f, -27.2f, -26.9f, -26.5f,
    -26.2f, -25.9f, -25.6f, -25.2f, -24.9f, -24.6f, -24.3f, -24.0f, -23.6f, -23.3f, -23.0f, -22.7f, -22.3f, -22.0f, -21.7f, -21.4f,
    -21.0f, -20.7f, -20.4f, -20.1f, -19.8f, -19.5f, -19.2f, -18.9f, -18.6f, -18.3f, -18.0f, -17.7f, -17.4f, -17.1f, -16.8f, -16.5f,
    -16.2f, -15.9f, -15.6f, -15.3f, -15.0f, -14.8f, -14.4f, -14.2f, -13.9f, -13.6f, -13.3f, -13.0f, -12.7f, -12.4f, -12.1f, -11.8f,
    -11.5f, -11.2f, -10.9f, -10.6f, -10.3f, -10.0f, -9.9f,  -9.7f,  -9.5f,  -9.4f,  -9.2f,  -9.0f,  -8.8f,  -8.7f,  -8.5f,  -8.4f,
    -8.2f,  -8.0f,  -7.9f,  -7.7f,  -7.5f,  -7.3f,  -7.2f,  -7.0f,  -6.8f,  -6.7f,  -6.5f,  -6.4f,  -6.2f,  -6.0f,  -5.8f,  -5.7f,
    -5.5f,  -5.3f,  -5.2f,  -5.0f,  -4.9f,  -4.7f,  -4.6f,  -4.5f,  -4.3f,  -4.2f,  -4.1f,  -4.0f,  -3.8f,  -3.7f,  -3.6f,  -3.4f,
    -3.3f,  -3.2f,  -3.0f,  -2.9f,  -2.8f,  -2.6f,  -2.5f,  -2.4f,  -2.2f,  -2.1f,  -2.0f,  -1.8f,  -1.7f,  -1.6f,  -1.4f,  -1.3f,
    -1.2f,  -1.0f,  -0.9f,  -0.8f,  -0.6f,  -0.5f,  -0.4f,  -0.2f,  -0.1f,  0.0f,   0.2f,   0.4f,   0.5f,   0.7f,   0.8f,   1.0f,
    1.2f,   1.3f,   1.5f,   1.7f,   1.8f,   2.0f,   2.2f,   2.4f,   2.5f,   2.7f,   2.8f,   3.0f,   3.2f,   3.3f,   3.5f,   3.7f,
    3.9f,   4.0f,   4.2f,   4.4f,   4.5f,   4.7f,   4.8f,   5.0f,   5.2f,   5.4f,   5.6f,   5.9f,   6.1f,   6.3f,   6.5f,   6.7f,
    6.9f,   7.1f,   7.3f,   7.5f,   7.7f,   8.0f,   8.2f,   8.4f,   8.6f,   8.8f,   9.0f,   9.2f,   9.4f,   9.6f,   9.8f,   10.0f};
// Guards the hand-typed list: a value dropped before step 201 would move 0.0 to step 200, and one
// dropped after it would leave the last entry zero-filled instead of 10.0.
static_assert(level_db_values[level_step_unity] == 0.0f && level_db_values[255] == 10.0f);

}  // namespace

// The caller must provide room for 256 floats; no length is passed. Entry 0 receives the -999 off
// marker.
void init_level_db_table(float* table) { std::copy(level_db_values.begin(), level_db_values.end(), table); }

std::string level_db_text(int step) {
    // Keeps the -999 marker of step 0 from being printed as a level; step 1 is the first to show a
    // number, "-78.3".
    if (step <= 0) return "OFF";
    if (step >= level_step_count) return out_of_table_text;
    return format("%5.1f", static_cast<double>(level_db_values[static_cast<std::size_t>(step)]));
}
