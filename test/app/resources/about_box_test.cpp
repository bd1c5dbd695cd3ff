// The About box made from its template, with the program icon drawn in it,
// and the program's pictures: the icon and the black fields at their sizes.
#include <QImage>

#include "platform/gdi/gdi.h"
#include "resources_fixture.h"

using namespace win;
namespace drive = win::testing;

namespace {

class AboutBox : public resources_test::resources_fixture {};

TEST_F(AboutBox, HoldsItsTextsAndShowsTheProgramIcon) {
    HWND about = open(resource_name::about_box);
    ASSERT_NE(about, 0);
    show_window(about, SW_SHOW);  // a modal box shows itself; made modeless here, the test does
    char text[64];
    get_window_text(about, text, sizeof text);
    EXPECT_STREQ(text, "About VRAX Setup Software");
    for (int id : {about_id::title, about_id::version, about_id::build_number, about_id::build_date, IDOK})
        EXPECT_NE(get_dlg_item(about, id), 0) << id;

    // The icon's dark blue field shows where its static is.
    HWND icon = get_dlg_item(about, about_id::icon);
    ASSERT_NE(icon, 0);
    QImage image = drive::grab(about);
    RECT r;
    get_window_rect(icon, &r);
    POINT origin{0, 0};
    client_to_screen(about, &origin);
    EXPECT_EQ(image.pixel(r.left - origin.x + 3, r.top - origin.y + 20), qRgb(20, 40, 110));
}

TEST_F(AboutBox, ProgramPicturesLoadAtTheirSizes) {
    HICON icon = load_icon(module, resource_name::program_icon);
    ASSERT_NE(icon, 0);
    QImage icon_image = detail::icon_image(icon);
    EXPECT_EQ(icon_image.size(), QSize(32, 32));
    // Drawn over red: the rounded corners let the red through, the field is dark blue.
    HDC screen = get_dc(0);
    HDC dc = create_compatible_dc(screen);
    HBITMAP under = create_compatible_bitmap(screen, 32, 32);
    release_dc(0, screen);
    HGDIOBJ first = select_object(dc, under);
    HBRUSH red = create_solid_brush(RGB(255, 0, 0));
    RECT all{0, 0, 32, 32};
    fill_rect(dc, &all, red);
    draw_icon(dc, 0, 0, icon);
    EXPECT_EQ(get_pixel(dc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(get_pixel(dc, 31, 31), RGB(255, 0, 0));
    EXPECT_EQ(get_pixel(dc, 16, 0), RGB(0, 0, 0)) << "the outline";
    EXPECT_EQ(get_pixel(dc, 3, 20), RGB(20, 40, 110));
    select_object(dc, first);
    delete_dc(dc);
    delete_object(under);
    delete_object(red);

    struct field {
        const char* name;
        int width, height;
    };
    for (field f : {field{"BLACK_BITMAP", 640, 480}, field{"BLACK_OSCOPE_BITMAP", 362, 259},
                    field{"BLACK_RTA_BITMAP", 452, 266}, field{"BLACK_MIC_SPEAKER_BITMAP", 320, 240}}) {
        HBITMAP bitmap = load_bitmap(module, f.name);
        ASSERT_NE(bitmap, 0) << f.name;
        BITMAP bm;
        get_object(bitmap, sizeof bm, &bm);
        EXPECT_EQ(bm.bmWidth, f.width) << f.name;
        EXPECT_EQ(bm.bmHeight, f.height) << f.name;
        HDC dc = create_compatible_dc(0);
        HGDIOBJ old = select_object(dc, bitmap);
        EXPECT_EQ(get_pixel(dc, f.width - 1, f.height - 1), RGB(0, 0, 0)) << f.name;
        select_object(dc, old);
        delete_dc(dc);
        delete_object(bitmap);
    }
}

}  // namespace
