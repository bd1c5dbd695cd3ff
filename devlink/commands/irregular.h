// Device commands: the commands whose frames follow no common pattern.
#pragma once

#include <cstdint>

#include "devlink/port/port_settings.h"
#include "platform/export.h"
