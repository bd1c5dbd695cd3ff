// GDI: device contexts on windows, controls and memory bitmaps; pens, brushes,
// fonts and regions; lines, shapes, text and blits. Everything draws with
// QPainter onto the surface of the window (or the bitmap) the DC is on.
#pragma once

#include "platform/types.h"

namespace win {

// Pens, brushes, stock objects.
constexpr int PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5,
              PS_INSIDEFRAME = 6;
constexpr int WHITE_BRUSH = 0, LTGRAY_BRUSH = 1, GRAY_BRUSH = 2, DKGRAY_BRUSH = 3, BLACK_BRUSH = 4,
              NULL_BRUSH = 5, HOLLOW_BRUSH = 5, WHITE_PEN = 6, BLACK_PEN = 7, NULL_PEN = 8,
              OEM_FIXED_FONT = 10, ANSI_FIXED_FONT = 11, ANSI_VAR_FONT = 12, SYSTEM_FONT = 13,
              DEVICE_DEFAULT_FONT = 14, SYSTEM_FIXED_FONT = 16;

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Text and background.
constexpr int TRANSPARENT = 1, OPAQUE = 2;
constexpr UINT TA_NOUPDATECP = 0, TA_UPDATECP = 1, TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6, TA_TOP = 0,
               TA_BOTTOM = 8, TA_BASELINE = 24;
constexpr UINT DT_TOP = 0x0, DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_VCENTER = 0x4,
               DT_BOTTOM = 0x8, DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20, DT_EXPANDTABS = 0x40,
               DT_NOCLIP = 0x100, DT_CALCRECT = 0x400, DT_NOPREFIX = 0x800;
constexpr int FW_DONTCARE = 0, FW_THIN = 100, FW_LIGHT = 300, FW_NORMAL = 400, FW_MEDIUM = 500,
              FW_SEMIBOLD = 600, FW_BOLD = 700, FW_HEAVY = 900;
constexpr BYTE ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, OEM_CHARSET = 255;
constexpr BYTE OUT_DEFAULT_PRECIS = 0, CLIP_DEFAULT_PRECIS = 0, DEFAULT_QUALITY = 0, PROOF_QUALITY = 2;
constexpr BYTE DEFAULT_PITCH = 0, FIXED_PITCH = 1, VARIABLE_PITCH = 2, FF_DONTCARE = 0x00,
               FF_ROMAN = 0x10, FF_SWISS = 0x20, FF_MODERN = 0x30;

// Mapping modes.
constexpr int MM_TEXT = 1, MM_LOMETRIC = 2, MM_HIMETRIC = 3, MM_LOENGLISH = 4, MM_HIENGLISH = 5,
              MM_TWIPS = 6, MM_ISOTROPIC = 7, MM_ANISOTROPIC = 8;

// Raster operations.
constexpr DWORD SRCCOPY = 0x00CC0020, SRCPAINT = 0x00EE0086, SRCAND = 0x008800C6,
                SRCINVERT = 0x00660046, SRCERASE = 0x00440328, NOTSRCCOPY = 0x00330008,
                NOTSRCERASE = 0x001100A6, MERGECOPY = 0x00C000CA, MERGEPAINT = 0x00BB0226,
                PATCOPY = 0x00F00021, PATPAINT = 0x00FB0A09, PATINVERT = 0x005A0049,
                DSTINVERT = 0x00550009, BLACKNESS = 0x00000042, WHITENESS = 0x00FF0062;
constexpr int R2_BLACK = 1, R2_NOT = 6, R2_XORPEN = 7, R2_NOP = 11, R2_COPYPEN = 13, R2_WHITE = 16;
constexpr int BLACKONWHITE = 1, WHITEONBLACK = 2, COLORONCOLOR = 3;

// Regions.
constexpr int RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5;
constexpr int ERROR = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3;

// Device capabilities.
constexpr int HORZRES = 8, VERTRES = 10, BITSPIXEL = 12, PLANES = 14, LOGPIXELSX = 88, LOGPIXELSY = 90;

struct TEXTMETRIC {
    int tmHeight = 0, tmAscent = 0, tmDescent = 0, tmInternalLeading = 0, tmExternalLeading = 0;
    int tmAveCharWidth = 0, tmMaxCharWidth = 0, tmWeight = 0;
    BYTE tmItalic = 0, tmUnderlined = 0, tmStruckOut = 0, tmFirstChar = 32, tmLastChar = 255,
         tmDefaultChar = '?', tmBreakChar = ' ', tmPitchAndFamily = 0, tmCharSet = 0;
    int tmOverhang = 0, tmDigitizedAspectX = 96, tmDigitizedAspectY = 96;
};

struct BITMAP {
    int bmType = 0, bmWidth = 0, bmHeight = 0, bmWidthBytes = 0;
    BYTE bmPlanes = 1, bmBitsPixel = 32;
    void* bmBits = nullptr;
};

struct LOGFONT {
    int lfHeight = 0, lfWidth = 0, lfEscapement = 0, lfOrientation = 0, lfWeight = 0;
    BYTE lfItalic = 0, lfUnderline = 0, lfStrikeOut = 0, lfCharSet = 0, lfOutPrecision = 0,
         lfClipPrecision = 0, lfQuality = 0, lfPitchAndFamily = 0;
    char lfFaceName[32] = {};
};

// Objects.
HPEN create_pen(int style, int width, COLORREF color);
HBRUSH create_solid_brush(COLORREF color);
HFONT create_font(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                  BYTE underline, BYTE strikeout, BYTE charset, BYTE out_precision, BYTE clip_precision,
                  BYTE quality, BYTE pitch_and_family, const char* face);
HFONT create_font_indirect(const LOGFONT* lf);
HGDIOBJ get_stock_object(int index);
HGDIOBJ select_object(HDC hdc, HGDIOBJ obj);  // a region selects as the clip region
BOOL delete_object(HGDIOBJ obj);              // stock objects and selected objects are kept
int get_object(HGDIOBJ obj, int size, void* out);  // BITMAP for bitmaps, LOGFONT for fonts

// Device contexts.
HDC get_dc(HWND hwnd);  // client area of the window (0: the whole screen)
int release_dc(HWND hwnd, HDC hdc);
HDC create_compatible_dc(HDC hdc);
BOOL delete_dc(HDC hdc);
int save_dc(HDC hdc);
BOOL restore_dc(HDC hdc, int saved);
int get_device_caps(HDC hdc, int index);

// Bitmaps.
HBITMAP create_compatible_bitmap(HDC hdc, int width, int height);
HBITMAP create_bitmap(int width, int height, UINT planes, UINT bits_per_pixel, const void* bits);

// Attributes.
COLORREF set_text_color(HDC hdc, COLORREF color);
COLORREF get_text_color(HDC hdc);
COLORREF set_bk_color(HDC hdc, COLORREF color);
COLORREF get_bk_color(HDC hdc);
int set_bk_mode(HDC hdc, int mode);
UINT set_text_align(HDC hdc, UINT align);
int set_rop2(HDC hdc, int mode);
int set_stretch_blt_mode(HDC hdc, int mode);
int set_map_mode(HDC hdc, int mode);
int get_map_mode(HDC hdc);
DWORD set_window_ext(HDC hdc, int x, int y);    // returns the previous extent, packed
DWORD set_viewport_ext(HDC hdc, int x, int y);
DWORD set_window_org(HDC hdc, int x, int y);
DWORD set_viewport_org(HDC hdc, int x, int y);
BOOL dp_to_lp(HDC hdc, POINT* points, int count);
BOOL lp_to_dp(HDC hdc, POINT* points, int count);

// Lines and shapes (logical coordinates).
DWORD move_to(HDC hdc, int x, int y);  // returns the previous position, packed
BOOL line_to(HDC hdc, int x, int y);
BOOL polyline(HDC hdc, const POINT* points, int count);
BOOL polygon(HDC hdc, const POINT* points, int count);
BOOL rectangle(HDC hdc, int left, int top, int right, int bottom);
BOOL round_rect(HDC hdc, int left, int top, int right, int bottom, int ew, int eh);
BOOL ellipse(HDC hdc, int left, int top, int right, int bottom);
// The outline of the ellipse in the box, counterclockwise from where the ray
// from its centre through the start point meets it to where the ray through
// the end point does; the whole outline when the two rays are the same.
BOOL arc(HDC hdc, int left, int top, int right, int bottom, int x_start, int y_start, int x_end, int y_end);
COLORREF set_pixel(HDC hdc, int x, int y, COLORREF color);
COLORREF get_pixel(HDC hdc, int x, int y);
int fill_rect(HDC hdc, const RECT* rect, HBRUSH brush);
int frame_rect(HDC hdc, const RECT* rect, HBRUSH brush);
void invert_rect(HDC hdc, const RECT* rect);

// Text.
BOOL text_out(HDC hdc, int x, int y, const char* text, int count);
int draw_text(HDC hdc, const char* text, int count, RECT* rect, UINT format);  // count -1: to the NUL
DWORD get_text_extent(HDC hdc, const char* text, int count);                  // packed cx, cy
BOOL get_text_extent_point(HDC hdc, const char* text, int count, SIZE* size);
BOOL get_text_metrics(HDC hdc, TEXTMETRIC* tm);

// Blits.
BOOL bit_blt(HDC dst, int x, int y, int width, int height, HDC src, int src_x, int src_y, DWORD rop);
BOOL stretch_blt(HDC dst, int x, int y, int width, int height, HDC src, int src_x, int src_y,
                 int src_width, int src_height, DWORD rop);
BOOL pat_blt(HDC hdc, int x, int y, int width, int height, DWORD rop);

// Regions and clipping.
HRGN create_rect_rgn(int left, int top, int right, int bottom);
HRGN create_rect_rgn_indirect(const RECT* rect);
HRGN create_elliptic_rgn(int left, int top, int right, int bottom);
int combine_rgn(HRGN dst, HRGN a, HRGN b, int mode);
int select_clip_rgn(HDC hdc, HRGN rgn);  // 0: no clip beyond the window's
int intersect_clip_rect(HDC hdc, int left, int top, int right, int bottom);
int get_clip_box(HDC hdc, RECT* rect);
BOOL pt_in_region(HRGN rgn, int x, int y);

}  // namespace win
