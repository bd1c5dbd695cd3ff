// How the libraries export their operations: C linkage, default visibility,
// so that a program in another language can call them by name.
#pragma once

#define ZVR_EXPORT extern "C" __attribute__((visibility("default")))
