// Fonts: LOGFONTs, the faces that stand in for the Windows 3.1 ones, and their
// realisation as QFonts with the Win16 height rules. Text is drawn without
// antialiasing, like the bitmap fonts of the time, which also keeps the
// pixels the same from run to run. Widths and escapements are kept in the
// LOGFONT but not used: the programs leave them 0.
#include <QFontMetrics>
#include <algorithm>
#include <cstring>

#include "platform/gdi/draw_helpers.h"
#include "platform/gdi/gdi_impl.h"

namespace win::detail {
namespace {

constexpr const char* sans = "DejaVu Sans";
constexpr const char* serif = "DejaVu Serif";
constexpr const char* mono = "DejaVu Sans Mono";

// The height a font of height 0 gets: the cell of the VGA system font.
constexpr int default_cell_height = 16;

QString family_for(const LOGFONT& lf) {
    struct face {
        const char* name;
        const char* family;
    };
    static constexpr face faces[] = {
        {"system", sans},   {"helv", sans},        {"helvetica", sans}, {"ms sans serif", sans},
        {"arial", sans},    {"small fonts", sans}, {"courier", mono},   {"courier new", mono},
        {"terminal", mono}, {"fixedsys", mono},    {"tms rmn", serif},  {"times new roman", serif},
        {"times", serif},   {"ms serif", serif},
    };
    int length = static_cast<int>(strnlen(lf.lfFaceName, sizeof lf.lfFaceName));
    QByteArray name = QByteArray(lf.lfFaceName, length).trimmed().toLower();
    for (const face& f : faces)
        if (name == f.name) return f.family;
    if ((lf.lfPitchAndFamily & 0x03) == FIXED_PITCH || (lf.lfPitchAndFamily & 0xF0) == FF_MODERN) return mono;
    if ((lf.lfPitchAndFamily & 0xF0) == FF_ROMAN) return serif;
    return sans;
}

QFont base_font(const LOGFONT& lf) {
    QFont f(family_for(lf));
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setWeight(static_cast<QFont::Weight>(lf.lfWeight ? std::clamp(lf.lfWeight, 100, 900) : FW_NORMAL));
    f.setItalic(lf.lfItalic);
    f.setUnderline(lf.lfUnderline);
    f.setStrikeOut(lf.lfStrikeOut);
    return f;
}

// Win16 heights: negative is the character (em) height, positive the cell
// height (ascent + descent), 0 the default.
QFont realize(const LOGFONT& lf, int height) {
    ensure_gui_application();
    QFont f = base_font(lf);
    if (height == 0) height = default_cell_height;
    if (height < 0) {
        f.setPixelSize(-height);
        return f;
    }
    for (int px = height; px > 1; --px) {
        f.setPixelSize(px);
        if (QFontMetrics(f).height() <= height) return f;
    }
    f.setPixelSize(1);
    return f;
}

const QFont& font_at(font_object& font, int height) {
    auto it = font.realized.find(height);
    if (it == font.realized.end()) it = font.realized.emplace(height, realize(font.lf, height)).first;
    return it->second;
}

font_object& font_or_system(HFONT font) {
    font_object* f = lookup<font_object>(font);
    return f ? *f : *lookup<font_object>(get_stock_object(SYSTEM_FONT));
}

}  // namespace

// Heights are logical units; the stock fonts keep their device size, as the
// raster fonts they stand for did.
QFont device_font(const dc_object& dc) {
    font_object& font = dc_font(dc);
    int h = font.lf.lfHeight;
    if (!font.stock && h != 0) h = (h < 0 ? -1 : 1) * std::max(1, device_size_y(dc.state, std::abs(h)));
    return font_at(font, h);
}

QFont font_qfont(HFONT font) {
    font_object& f = font_or_system(font);
    return font_at(f, f.lf.lfHeight);
}

SIZE dialog_base_units(HFONT font) {
    QFontMetrics fm(font_qfont(font));
    int letters = fm.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return SIZE{(letters / 26 + 1) / 2, fm.height()};
}

}  // namespace win::detail

namespace win {

using namespace detail;

HFONT create_font(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                  BYTE underline, BYTE strikeout, BYTE charset, BYTE out_precision, BYTE clip_precision,
                  BYTE quality, BYTE pitch_and_family, const char* face) {
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeout;
    lf.lfCharSet = charset;
    lf.lfOutPrecision = out_precision;
    lf.lfClipPrecision = clip_precision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitch_and_family;
    if (face) std::strncpy(lf.lfFaceName, face, sizeof lf.lfFaceName - 1);
    return create_font_indirect(&lf);
}

HFONT create_font_indirect(const LOGFONT* lf) {
    if (!lf) return 0;
    auto f = std::make_unique<font_object>();
    f->lf = *lf;
    f->lf.lfFaceName[sizeof f->lf.lfFaceName - 1] = '\0';
    return add_object(std::move(f));
}

}  // namespace win
