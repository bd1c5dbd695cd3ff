// DISPLAY_CORRUPT_ERROR: the warning shown when an answer is neither the
// expected acknowledgement nor a known refusal, worded for the cable or the
// modem link.
#include "devlink/devlink.h"
#include "devlink/port/notice.h"

namespace {

constexpr const char* cable_text =
    "CHECKSUM ERROR:  The PC calculated checksum does not match the "
    "checksum supplied in the ACK returned by the ZVR-7100. "
    "If this problem presists, then disconnect from the ZVR-7100,"
    "verify the integrity of the NULL Modem cable connection and try again.";

constexpr const char* modem_text =
    "Communications to and/or from the ZVR are corrupted.  Check "
    "the cable connections between the computer and the modem.  In "
    "addition, check the modem for proper operation.  Once the problem "
    "has been corrected, re-establish communications with "
    "the ZVR (i.e., use the CONFIG menu option).";

}  // namespace

ZVR_EXPORT void DISPLAY_CORRUPT_ERROR() {
    devlink::warn(g_link_connection_mode == 0 ? cable_text : modem_text, "CHECKSUM Error");
}
