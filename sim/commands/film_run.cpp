// The running film of the performance figures: sixteen frames a foot, the
// error classes present on each track (the first always, all four with a DCM).
#include "sim/commands/film_run.h"

namespace sim {
namespace {

constexpr int film_running_bit = 0x10;  // of the status byte the PC keeps as its byte 22
constexpr int reader_status_byte = 4;
constexpr int vrax_reproduced = 2;
constexpr int frames_per_foot = 16;
constexpr int present = 11136;

bool dcm_now(int reads, int every) { return every > 0 && reads % every == 0; }

// error_values[0..3] the P track, [4..7] the S track.
void set_track(regular_state& r, int track, bool dcm) {
    r.dcm_flags[static_cast<std::size_t>(track)] = dcm ? 1 : 0;
    for (int i = 0; i < 4; ++i) r.error_values[static_cast<std::size_t>(4 * track + i)] = i == 0 || dcm ? present : 0;
}

}  // namespace

void start_film(processor_state& state) {
    state.film = film_run_state{.running = true,
                                .frames_per_read = state.film.frames_per_read,
                                .p_dcm_every = state.film.p_dcm_every,
                                .s_dcm_every = state.film.s_dcm_every};
    state.program_frames.film_state = vrax_reproduced;
    state.program_frames.status_bytes[reader_status_byte] |= film_running_bit;
    state.regular.reel = 1;
    state.regular.feet = 0;
    state.regular.frames = 0;
}

void stop_film(processor_state& state) {
    state.film.running = false;
    state.program_frames.film_state = 0;
    state.program_frames.status_bytes[reader_status_byte] &= ~film_running_bit;
}

void advance_film(processor_state& state) {
    film_run_state& film = state.film;
    if (!film.running) return;
    regular_state& r = state.regular;
    int position = r.feet * frames_per_foot + r.frames + film.frames_per_read;
    r.feet = position / frames_per_foot % 10000;
    r.frames = position % frames_per_foot;
    ++film.reads;
    set_track(r, 0, dcm_now(film.reads, film.p_dcm_every));
    set_track(r, 1, dcm_now(film.reads, film.s_dcm_every));
}

}  // namespace sim
