// PASSWORD_CONTROL_DIALOG: the password prompt. No buttons: Enter accepts,
// Escape cancels; the caption is always replaced by the request's title.
#include "app/resources/registration.h"
#include "app/shell/service/service_rights.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/resources.h"

using namespace win;

namespace {

dialog_template password_prompt() {
    dialog_template t = modal_dialog(password_prompt_template, "+4dBu Output Password Control", 183, 39);
    t.x = 60;
    t.y = 60;
    t.controls = {
        dlg::ltext("Access Password:", -1, 8, 14, 62, 8),
        dlg::edit_text(password_edit_id, 72, 12, 100, 12, ES_PASSWORD | ES_AUTOHSCROLL | WS_TABSTOP),
    };
    return t;
}

}  // namespace

void register_password_dialog(HINSTANCE module) { register_dialog(module, password_prompt()); }
