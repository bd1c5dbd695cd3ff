// The Qt backend: each top-level window of ours is shown in a Qt window of its
// own, and a person's mouse and keys in it come back as our input messages.
// A program calls start() once before it creates windows and stop() at the end.
#pragma once

#include "platform/types.h"

class QWidget;

namespace win::qt {

// Creates the QApplication if there is none yet (argc must outlive it) and
// makes this the layer's backend.
void start(int& argc, char** argv);
// Closes every Qt window, leaves the layer headless and deletes the
// QApplication if start() made it.
void stop();

// The Qt window that shows one of our top-level windows, null while it has
// never been shown (for tests and for a program that wants the native window).
QWidget* widget_of(HWND top);

// A person's left click at a point of a top-level window's client area, as
// the windowing system hands one over: callable from any thread, it reaches
// the window the next time Qt handles events. For benchmarks of how soon
// input is seen.
void post_click(HWND top, POINT client);

// The Windows virtual key for a Qt key code (Qt::Key), 0 for keys we do not have.
int virtual_key(int qt_key);

}  // namespace win::qt
