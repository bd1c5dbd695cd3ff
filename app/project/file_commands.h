// The File menu: New, Open, Close, Save and Save As of the project file.
#pragma once

#include "app/shell/records/records.h"
#include "platform/types.h"

void create_new_project(win::HWND hwnd);
void open_project_file(win::HWND hwnd);
void close_project_file(win::HWND hwnd);
void save_project_file(win::HWND hwnd);
void save_project_as(win::HWND hwnd);
