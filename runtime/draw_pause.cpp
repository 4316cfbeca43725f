// draw_pause.cpp: the pause, over every screen and under a message box: the desktop dimmed,
// and in its middle the pause's title and how to go on.
#include "draw.h"
#include "pixels.h"

namespace ormal {

namespace {

const Font kPauseTitleFont{"Monotype Corsiva", 40, true, true};
const Font kPauseHintFont{"Arial", 12, false, false};

}  // namespace

std::uint64_t pauseFingerprint(const Application& app) {
    return Hash().add(app.PauseTitle).add(app.PauseHint).h;
}

void paintPause(const Application& app, Painter& painter, cairo_t* cr) {
    setColor(cr, 0x000000, 0.6);
    fillPixels(cr, 0, 0, kDesignWidth, kDesignHeight);
    // A raised plate in the middle, so the words do not sit on the busy screen below.
    constexpr double kWidth = 460, kHeight = 170;
    constexpr Color kPlate = 0x804000;
    cairo_save(cr);
    cairo_translate(cr, (kDesignWidth - kWidth) / 2, (kDesignHeight - kHeight) / 2);
    setColor(cr, kPlate);
    fillPixels(cr, 0, 0, kWidth, kHeight);
    bevel(cr, kWidth, kHeight, true, kPlate);
    TextBox title;
    title.w = kWidth - 32;
    title.h = 84;
    title.centred = title.middle = title.fit = true;
    cairo_save(cr);
    cairo_translate(cr, 16, 16);
    painter.text(cr, kPauseTitleFont, app.PauseTitle, 0xFFFF80, title);
    cairo_restore(cr);
    TextBox hint;
    hint.w = kWidth - 32;
    hint.h = 52;
    hint.centred = hint.middle = hint.wrap = hint.fit = true;
    cairo_save(cr);
    cairo_translate(cr, 16, 104);
    painter.text(cr, kPauseHintFont, app.PauseHint, 0xFFFFFF, hint);
    cairo_restore(cr);
    cairo_restore(cr);
}

}  // namespace ormal
