// Device commands: oscilloscope, analyser and training simulator commands.
#pragma once

#include <cstdint>

#include "devlink/port/port_settings.h"
#include "platform/export.h"
