// The processor's own settings.
#include "app/resources/registration.h"

void register_processor_dialogs(win::HINSTANCE) {}
