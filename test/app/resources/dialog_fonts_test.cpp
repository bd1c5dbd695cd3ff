// The fonts the program's dialog templates are drawn in.
#include <gtest/gtest.h>

#include <string>

#include "app/shell/link/connect.h"
#include "test/app/resources/resources_fixture.h"

namespace {

class DialogFonts : public resources_test::resources_fixture {};

TEST_F(DialogFonts, EachTemplateHasItsOwnFont) {
    struct row {
        const char* name;
        const char* font;
    };
    for (const row& r : {row{existing_project_dialog_name, "MS Sans Serif"}, row{connect_dialog_name, "Helv"}}) {
        // The template is looked up without opening a dialog, so the face name and point size
        // checked are those stored in it. A missing template ends the test before the pointer is
        // read.
        const win::dialog_template* t = win::detail::find_dialog_template(module, r.name);
        ASSERT_NE(t, nullptr) << r.name;
        EXPECT_EQ(t->font_name, r.font) << r.name;
        EXPECT_EQ(t->font_points, 8) << r.name;
    }
}

}  // namespace
