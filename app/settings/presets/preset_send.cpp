// One preset's configuration sent as the live records hold it.
#include "app/settings/presets/preset_send.h"

#include "app/shell/link/main_link.h"
#include "app/shell/records/globals.h"

word send_preset_configuration(int index) {
    const preset_record& p = g_presets[index];
    text<13> name = p.name;
    return main_link(SET_PRESET_CONFIGURATION, static_cast<word>(index), name.data(), p.input, p.fallback[0],
                     p.fallback[1], p.fallback[2], p.eq_on, p.delay_on, p.trim, p.matrix, p.sub_lpf_index, p.delay);
}
