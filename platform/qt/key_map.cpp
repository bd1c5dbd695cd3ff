// Qt key codes to Windows virtual keys. Printable keys share the US keyboard
// table with the test driver: Qt reports them by the character they gave, which
// with Shift held is the shifted one ('!' for the 1 key).
#include <Qt>

#include "platform/qt/backend_qt.h"
#include "platform/qt/key_strokes.h"

namespace win::qt {
namespace {

struct key_pair {
    int qt;
    int vk;
};

constexpr key_pair special_keys[] = {
    {Qt::Key_Escape, VK_ESCAPE},   {Qt::Key_Tab, VK_TAB},       {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Backspace, VK_BACK},  {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Insert, VK_INSERT},   {Qt::Key_Delete, VK_DELETE}, {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_Home, VK_HOME},       {Qt::Key_End, VK_END},       {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},           {Qt::Key_Right, VK_RIGHT},   {Qt::Key_Down, VK_DOWN},
    {Qt::Key_PageUp, VK_PRIOR},    {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},      {Qt::Key_AltGr, VK_MENU},
    {Qt::Key_CapsLock, VK_CAPITAL},
};

}  // namespace

int virtual_key(int qt_key) {
    if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F12) return VK_F1 + (qt_key - Qt::Key_F1);
    for (const key_pair& k : special_keys)
        if (k.qt == qt_key) return k.vk;
    // Qt's codes for printable keys are their (upper-case) ASCII characters.
    if (qt_key > 0x20 && qt_key < 0x7F) {
        if (auto s = keyboard::us_stroke(static_cast<char>(qt_key))) return s->vk;
    }
    if (qt_key == Qt::Key_Space) return VK_SPACE;
    return 0;
}

}  // namespace win::qt
