// Device commands: the regular family: one table row for each command, one path that builds, sends and decodes them.
#pragma once

#include <cstdint>

#include "devlink/port/port_settings.h"
#include "platform/export.h"
