// The installer's module and its dialog templates: INSTALL_DIALOG,
// UPGRADE_OPTIONS and its own PATHNAME_DIALOG.
#pragma once
#include "platform/types.h"

// Control ids of INSTALL_DIALOG.
constexpr int IDC_TARGET = 101, IDC_STATUS = 102, IDC_PROGRESS = 103, IDC_INSTALL = 104, IDC_CHANGE_SOURCE = 105,
              IDC_TARGET_CHECK = 106, IDC_FILE = 110, IDC_CHANGE_TARGET = 111, IDC_VERSION = 112, IDC_BUILD = 113,
              IDC_BUILD_DATE = 114, IDC_BUILD_BUTTON = 115, IDC_BUILD_LABEL = 117, IDC_DATE_LABEL = 118,
              IDC_SOURCE = 120, IDC_WELCOME = 121, IDC_HELP = 4, IDC_DETECT = 200;
// UPGRADE_OPTIONS: the buttons are the choices; the texts beside them.
constexpr int IDC_DETECTED = 110, IDC_OLD_DIRECTORY = 104, IDC_DEINSTALL_TEXT = 111, IDC_UPGRADE_TEXT = 112,
              IDC_FULL_TEXT = 113, IDC_ABORT_TEXT = 114;
// PATHNAME_DIALOG.
constexpr int IDC_NEW_NAME = 400, IDC_CURRENT_DIR = 401, IDC_RESULT_PATH = 402, IDC_NAME_MESSAGE = 403;

// Registers the module "INSTALL" with its templates; the instance handle.
win::HINSTANCE register_install_module();
