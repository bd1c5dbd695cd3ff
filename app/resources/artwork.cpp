// The program's pictures: the icon "ZVRPgmIcon" (a loudspeaker sending sound
// waves, over three equaliser bars) and the black fields that the displays
// draw over, at the sizes the displays expect.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "app/resources/registration.h"
#include "app/resources/resources.h"
#include "platform/user/resources.h"

using namespace win;

namespace {

constexpr int icon_size = 32;

void draw_speaker(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5, 10, 5, 8));
    p.drawPolygon(QPolygonF({QPointF(10, 10), QPointF(16, 5), QPointF(16, 23), QPointF(10, 18)}));
}

void draw_waves(QPainter& p) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 220, 0), 2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        double r = 4 + 4 * i;
        p.drawArc(QRectF(16 - r, 14 - r, 2 * r, 2 * r), -45 * 16, 90 * 16);  // the right-hand quarter
    }
}

void draw_equaliser_bars(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 200, 120));
    static constexpr int heights[] = {3, 5, 2};
    for (int i = 0; i < 3; ++i) p.drawRect(QRectF(6 + 8 * i, 29 - heights[i], 5, heights[i]));
}

QImage program_icon() {
    QImage image(icon_size, icon_size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 0), 1));
    p.setBrush(QColor(20, 40, 110));
    p.drawRoundedRect(QRectF(0.5, 0.5, icon_size - 1, icon_size - 1), 5, 5);
    draw_speaker(p);
    draw_waves(p);
    draw_equaliser_bars(p);
    return image;
}

// A black field of 8 bits per pixel.
QImage black_field(int width, int height) {
    QImage image(width, height, QImage::Format_Indexed8);
    image.setColorTable({qRgb(0, 0, 0)});
    image.fill(0);
    return image;
}

}  // namespace

void register_artwork(HINSTANCE module) {
    register_icon(module, resource_name::program_icon, program_icon());
    struct field {
        const char* name;
        int width, height;
    };
    static constexpr field fields[] = {
        {resource_name::black_bitmap, 640, 480},         // full redraws and the level meters
        {resource_name::black_oscope_bitmap, 362, 259},  // repaint of a stopped oscilloscope
        {resource_name::black_rta_bitmap, 452, 266},     // quick repaint of the analyser
        {resource_name::black_mic_speaker_bitmap, 320, 240},
    };
    for (const field& f : fields) register_bitmap(module, f.name, black_field(f.width, f.height));
}
