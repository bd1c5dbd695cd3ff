// Modules and the resources each one registers, found by name or number.
#include "platform/user/resources.h"

#include <QPainter>
#include <QPolygon>
#include <cctype>
#include <cstring>
#include <map>

#include "platform/core/handles.h"
#include "platform/gdi/draw_helpers.h"
#include "platform/gdi/gdi.h"
#include "platform/user/constants.h"

namespace win::detail {
namespace {

// Holds what each module registers, such as dialogs, menus, strings and pictures, in maps reached
// through the module's handle. register_module must come first, because the other register
// functions ignore a handle it did not give out. Apart from strings, which go by their number,
// resources are stored and looked up under the text key that key_of makes, so both sides agree on
// case and numbers. Bitmaps and icons are kept as images and turned into handles when loaded: a
// bitmap anew each time, an icon once and then shared. With a zero module the load functions draw
// stock pictures instead.
struct module_object : object {
    static constexpr object_kind static_kind = object_kind::module;
    object_kind kind() const override { return static_kind; }
};

// The object behind an HICON. It carries its own picture, so drawing needs no lookup in the
// module.
struct icon_object : object {
    static constexpr object_kind static_kind = object_kind::icon;
    object_kind kind() const override { return static_kind; }
    QImage image;
};

// Resource names match without regard to case; numbers match as numbers.
std::string key_of(const resource_id& id) {
    if (id.is_number()) return "#" + std::to_string(id.number);
    std::string k = id.name;
    // The cast to unsigned char matters: toupper is undefined for the negative values a plain char
    // can hold.
    for (char& c : k) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // A name such as "#12" means the number 12 and gets the same key; "#012" does too, as the
    // digits go through atoi. A lone "#", or one followed by something other than a digit, stays
    // an ordinary name.
    if (k.size() > 1 && k[0] == '#' && std::isdigit(static_cast<unsigned char>(k[1])))
        return "#" + std::to_string(std::atoi(k.c_str() + 1));
    return k;
}

// All resources of one module. Each kind has its own map, so a dialog and a menu may share a name.
struct module_resources {
    std::map<std::string, dialog_template> dialogs;
    std::map<std::string, menu_template> menus;
    std::map<std::string, std::vector<ACCEL>> accelerators;
    std::map<UINT, std::string> strings;
    std::map<std::string, std::string> texts;
    std::map<std::string, QImage> bitmaps;
    std::map<std::string, QImage> icons;
    std::map<std::string, HICON> loaded_icons;  // icons are shared, as in Windows
};

// Module names, in the form key_of gives them, to handles; the resources themselves are in
// modules().
std::map<std::string, HINSTANCE>& module_names() {
    static std::map<std::string, HINSTANCE> m;
    return m;
}

std::map<HINSTANCE, module_resources>& modules() {
    static std::map<HINSTANCE, module_resources> m;
    return m;
}

module_resources* find_module(HINSTANCE h) {
    auto it = modules().find(h);
    return it == modules().end() ? nullptr : &it->second;
}

// Returns a pointer into the map, or null when the name is not there. Entries of a std::map do not
// move, so the pointer outlives later registrations; registering the same name again changes what
// it points to.
template <typename Map>
const typename Map::mapped_type* find_in(const Map& m, const resource_id& id) {
    auto it = m.find(key_of(id));
    return it == m.end() ? nullptr : &it->second;
}

// A black triangle on a light grey square. The left arrow has its tip at x 4 and its base at x 10.
// A number that is not the left, right or up arrow gets the down arrow.
QImage stock_arrow(int which) {
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(QColor(192, 192, 192));
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    QPolygon tri;
    switch (which) {
    case OBM_LFARROW: tri << QPoint(4, 8) << QPoint(10, 2) << QPoint(10, 14); break;
    case OBM_RGARROW: tri << QPoint(11, 8) << QPoint(5, 2) << QPoint(5, 14); break;
    case OBM_UPARROW: tri << QPoint(8, 4) << QPoint(2, 10) << QPoint(14, 10); break;
    default: tri << QPoint(8, 11) << QPoint(2, 5) << QPoint(14, 5); break;
    }
    p.drawPolygon(tri);
    return img;
}

// Draws a disc with a mark on an opaque grey square, so the corners are not transparent. A number
// without a case of its own gets the blue disc and "!".
QImage stock_icon(int which) {
    ensure_gui_application();  // text drawing needs the font database
    QImage img(32, 32, QImage::Format_RGB32);
    img.fill(QColor(192, 192, 192));
    QPainter p(&img);
    QColor c = which == IDI_HAND ? Qt::red : which == IDI_EXCLAMATION ? Qt::yellow : QColor(0, 0, 160);
    p.setBrush(c);
    p.setPen(Qt::black);
    p.drawEllipse(2, 2, 27, 27);
    // The pen drew the black outline and now takes the colour of the mark: black on yellow, white
    // on red or blue.
    p.setPen(which == IDI_EXCLAMATION ? Qt::black : Qt::white);
    QFont f = p.font();
    f.setPixelSize(20);
    f.setBold(true);
    p.setFont(f);
    const char* mark = which == IDI_QUESTION ? "?" : which == IDI_HAND ? "X" : which == IDI_ASTERISK ? "i" : "!";
    p.drawText(QRect(2, 2, 28, 28), Qt::AlignCenter, mark);
    return img;
}

// The picture with its alpha taken from the mask: clear where the mask is white.
QImage masked_image(const QImage& picture, const QImage& mask) {
    // An empty picture, or a mask of another size, gives a null image, which register_icon takes
    // as a reason to register nothing.
    if (picture.isNull() || picture.size() != mask.size()) return QImage();
    // The loop below writes whole QRgb values with alpha into the rows, which needs this 32-bit
    // format.
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if (qGray(mask.pixel(x, y)) >= 128) row[x] = qRgba(0, 0, 0, 0);
    }
    return out;
}

// The object table takes ownership of the icon; the caller holds only the handle.
HICON make_icon(const QImage& image) {
    auto icon = std::make_unique<icon_object>();
    icon->image = image;
    return add_object(std::move(icon));
}

}  // namespace

// Null if either the module or the name is unknown. The template stays owned by the module.
const dialog_template* find_dialog_template(HINSTANCE module, const resource_id& name) {
    module_resources* m = find_module(module);
    return m ? find_in(m->dialogs, name) : nullptr;
}

const menu_template* find_menu_template(HINSTANCE module, const resource_id& name) {
    module_resources* m = find_module(module);
    return m ? find_in(m->menus, name) : nullptr;
}

const std::vector<ACCEL>* find_accelerator_table(HINSTANCE module, const resource_id& name) {
    module_resources* m = find_module(module);
    return m ? find_in(m->accelerators, name) : nullptr;
}

// A handle that is not an icon's gives a null image, which draw_icon turns into FALSE.
QImage icon_image(HICON icon) {
    auto* i = lookup<icon_object>(icon);
    return i ? i->image : QImage();
}

}  // namespace win::detail

namespace win {

using detail::find_module;
using detail::key_of;

// Registering a name twice gives the first handle back and keeps its resources. Case does not
// matter, so "Game" and "GAME" are one module.
HINSTANCE register_module(const char* module_name) {
    std::string key = key_of(resource_id(module_name));
    auto& names = detail::module_names();
    if (auto it = names.find(key); it != names.end()) return it->second;
    HINSTANCE h = detail::add_object(std::make_unique<detail::module_object>());
    names[key] = h;
    // Creates the empty entry by which find_module recognises the handle; without it, later
    // registrations would be ignored.
    detail::modules()[h];
    return h;
}

HINSTANCE get_module_handle(const char* module_name) {
    auto& names = detail::module_names();
    auto it = names.find(key_of(resource_id(module_name)));
    return it == names.end() ? 0 : it->second;
}

// The name comes from the template itself here; the other named kinds get it as an argument. A
// template already stored under that name is replaced.
void register_dialog(HINSTANCE module, const dialog_template& tpl) {
    if (auto* m = find_module(module)) m->dialogs[key_of(tpl.name)] = tpl;
}

void register_menu(HINSTANCE module, resource_id name, const menu_template& tpl) {
    if (auto* m = find_module(module)) m->menus[key_of(name)] = tpl;
}

void register_accelerators(HINSTANCE module, resource_id name, const std::vector<ACCEL>& table) {
    if (auto* m = find_module(module)) m->accelerators[key_of(name)] = table;
}

void register_string(HINSTANCE module, UINT id, const std::string& text) {
    if (auto* m = find_module(module)) m->strings[id] = text;
}

void register_text(HINSTANCE module, resource_id name, const std::string& text) {
    if (auto* m = find_module(module)) m->texts[key_of(name)] = text;
}

void register_bitmap(HINSTANCE module, resource_id name, HBITMAP bitmap) {
    auto* m = find_module(module);
    BITMAP bm;
    // The bitmap is asked for its description first, both to reject a bad handle and to learn its
    // depth for the choice below.
    if (!m || !get_object(bitmap, sizeof bm, &bm)) return;
    QImage image = detail::bitmap_image(bitmap);
    // A monochrome image loads as a monochrome bitmap again.
    m->bitmaps[key_of(name)] = bm.bmBitsPixel == 1 ? image.convertToFormat(QImage::Format_Mono) : image;
}

// Picture and mask are merged into one image with alpha at this point, so the two bitmaps are not
// needed to load the icon later.
void register_icon(HINSTANCE module, resource_id name, HBITMAP picture, HBITMAP mask) {
    auto* m = find_module(module);
    if (!m) return;
    QImage image = detail::masked_image(detail::bitmap_image(picture), detail::bitmap_image(mask));
    if (!image.isNull()) m->icons[key_of(name)] = image;
}

HBITMAP load_bitmap(HINSTANCE module, resource_id name) {
    // Without a module only the stock arrows exist, by number; a name or a number outside their
    // range gives 0.
    if (!module) {
        if (!name.is_number() || name.number < OBM_LFARROW || name.number > OBM_UPARROW) return 0;
        return detail::create_bitmap_from_image(detail::stock_arrow(name.number));
    }
    auto* m = find_module(module);
    const QImage* img = m ? detail::find_in(m->bitmaps, name) : nullptr;
    return img ? detail::create_bitmap_from_image(*img) : 0;
}

// Gives the same handle for the same icon each time. Stock icons are cached by number, a module's
// own by key, and the picture is made into an icon only on the first load.
HICON load_icon(HINSTANCE module, resource_id name) {
    static std::map<int, HICON> stock;
    if (!module) {
        if (!name.is_number()) return 0;
        // The reference points at the map's own entry, 0 when new, so filling it in also stores
        // the handle for the next call.
        HICON& h = stock[name.number];
        if (!h) h = detail::make_icon(detail::stock_icon(name.number));
        return h;
    }
    auto* m = find_module(module);
    if (!m) return 0;
    std::string key = key_of(name);
    if (auto it = m->loaded_icons.find(key); it != m->loaded_icons.end()) return it->second;
    const QImage* img = detail::find_in(m->icons, name);
    if (!img) return 0;
    return m->loaded_icons[key] = detail::make_icon(*img);
}

BOOL destroy_icon(HICON icon) {
    // Icons loaded from resources are shared and stay loaded.
    return detail::lookup<detail::icon_object>(icon) ? TRUE : FALSE;
}

BOOL draw_icon(HDC hdc, int x, int y, HICON icon) {
    QImage img = detail::icon_image(icon);
    if (img.isNull()) return FALSE;
    detail::draw_image(hdc, x, y, img);
    return TRUE;
}

// Copies at most size - 1 characters and always ends them with a zero: "Hello" into a buffer of 4
// gives "Hel" and returns 3. An unknown id empties the buffer, while an unknown module leaves it
// untouched; both return 0.
int load_string(HINSTANCE module, UINT id, char* buffer, int size) {
    auto* m = find_module(module);
    if (!m || !buffer || size <= 0) return 0;
    auto it = m->strings.find(id);
    if (it == m->strings.end()) {
        buffer[0] = '\0';
        return 0;
    }
    std::size_t n = std::min<std::size_t>(it->second.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, it->second.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

// The text is not copied: the pointer leads to the module's own string, and is null if the module
// or the name is unknown.
const std::string* find_text_resource(HINSTANCE module, resource_id name) {
    auto* m = find_module(module);
    return m ? detail::find_in(m->texts, name) : nullptr;
}

}  // namespace win
