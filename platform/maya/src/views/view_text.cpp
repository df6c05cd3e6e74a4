// M3dView::drawText's drawing: the X server's "fixed" font as GL display lists (glXUseXFont), made once
// in the host's share group, drawn at the window position the view's camera projects the point to.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include "view_state.h"

namespace mayasim {
namespace detail {

namespace {

const int kFirst = 32, kCount = 95;  // printable ASCII

struct TextFont {
    XFontStruct* font = nullptr;
    GLuint base = 0;
    int advance = 0;
};

TextFont& textFont() {
    static TextFont f;
    return f;
}

bool ensureFont() {
    TextFont& f = textFont();
    if (f.base) return true;
    Display* dpy = xDisplay();
    if (!dpy || !glXGetCurrentContext()) return false;
    if (!f.font) f.font = XLoadQueryFont(dpy, "fixed");
    if (!f.font) return false;
    f.base = glGenLists(kCount);
    if (!f.base) return false;
    glXUseXFont(f.font->fid, kFirst, kCount, static_cast<int>(f.base));
    f.advance = f.font->max_bounds.width;
    return true;
}

}  // namespace

void drawViewText(const View& v, const std::string& text, double x, double y, double z, int position) {
    MMatrix m;
    if (text.empty() || !worldToNdc(v, m) || !ensureFont()) return;
    MPoint c = MPoint(x, y, z) * m;
    if (!(c.w > 0)) return;  // behind the camera
    double wx = (c.x / c.w + 1) / 2 * v.width, wy = (c.y / c.w + 1) / 2 * v.height;
    double width = static_cast<double>(text.size()) * textFont().advance;
    if (position == M3dView::kCenter) wx -= width / 2;
    if (position == M3dView::kRight) wx -= width;
    std::string codes = text;
    for (char& ch : codes)
        if (static_cast<unsigned char>(ch) < kFirst || static_cast<unsigned char>(ch) >= kFirst + kCount)
            ch = '?';
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    // Glyph by glyph at the fixed font's advance: glXUseXFont gives the blank space no advance.
    for (size_t i = 0; i < codes.size(); ++i) {
        glWindowPos2d(wx + static_cast<double>(i) * textFont().advance, wy);
        glCallList(textFont().base + static_cast<unsigned char>(codes[i]) - kFirst);
    }
    glPopAttrib();
}

void releaseTextFont() {
    TextFont& f = textFont();
    if (f.base && glXGetCurrentContext()) glDeleteLists(f.base, kCount);
    if (f.font && xDisplay()) XFreeFont(xDisplay(), f.font);
    f = TextFont();
}

}  // namespace detail
}  // namespace mayasim
