// Pictures of what a view shows: its front buffer read back and written as an RGB PNG with libpng.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include "view_state.h"

namespace mayasim {
namespace detail {

namespace {

// Fills rgb with width * height * 3 bytes, bottom row first and without padding, the layout
// writePng relies on. The context that was current before is restored whether or not the read
// succeeds.
bool readFront(View& v, std::vector<unsigned char>& rgb, std::string& error) {
    SavedContext saved;
    if (!makeViewCurrent(v, &saved)) {
        error = "cannot make the GL context of " + v.panel + " current";
        return false;
    }
    rgb.assign(static_cast<size_t>(v.width) * v.height * 3, 0);
    // The pixel mode group holds the read buffer and the client group the pack settings, so both
    // changes below are undone by the pops.
    glPushAttrib(GL_PIXEL_MODE_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glReadBuffer(GL_FRONT);
    // The default alignment of 4 would pad rows: at width 5 a row is 15 bytes but would take 16,
    // skewing the picture and overrunning rgb.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadPixels(0, 0, v.width, v.height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    glPopClientAttrib();
    glPopAttrib();
    // Errors belong to the current context, so this must come before restoreContext.
    GLenum e = glGetError();
    restoreContext(saved);
    if (e != GL_NO_ERROR) {
        error = "reading the front buffer of " + v.panel + " failed (GL error " + std::to_string(e) + ")";
        return false;
    }
    return true;
}

// GL's rows run bottom up; the PNG's top down.
bool writePng(const std::string& file, int width, int height, const std::vector<unsigned char>& rgb,
              std::string& error) {
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        error = "cannot write " + file;
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, nullptr);
        std::fclose(out);
        error = "libpng could not start";
        return false;
    }
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    // Row 0 of the PNG points at the last row read: with height 480, r = 0 gives row 479. The
    // pointers go into rgb, so no pixels are copied.
    for (int r = 0; r < height; ++r)
        rows[r] = const_cast<png_bytep>(&rgb[static_cast<size_t>(height - 1 - r) * width * 3]);
    // With no error handlers given, libpng reports a failure in the calls below by jumping back
    // here. The rows vector is built earlier so that the jump skips no constructor or destructor.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
        error = "libpng failed writing " + file;
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes what stdio still buffers, so a full disk may show only here.
    if (std::fclose(out) != 0) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

// Renders nothing: the picture is the one last swapped to the front. The file is opened only after
// a successful read, so a failed read leaves an existing file as it was. A null error drops the
// reason.
bool saveViewPng(View* v, const std::string& file, std::string* error) {
    std::string reason;
    std::vector<unsigned char> rgb;
    bool ok = false;
    if (!v)
        reason = "no such model panel";
    else if (!v->context)
        reason = "the view " + v->panel + " has no window (batch mode, or a host without OpenGL)";
    else
        ok = readFront(*v, rgb, reason) && writePng(file, v->width, v->height, rgb, reason);
    if (!ok && error) *error = reason;
    return ok;
}

}  // namespace

}  // namespace detail

bool savePng(const std::string& file, std::string* error) {
    return detail::saveViewPng(detail::activeView(), file, error);
}

bool savePanelPng(const std::string& panel, const std::string& file, std::string* error) {
    // Stays null when no panel matches, which saveViewPng reports.
    detail::View* v = nullptr;
    for (auto& view : detail::viewList())
        if (view->panel == panel) v = view.get();
    return detail::saveViewPng(v, file, error);
}

}  // namespace mayasim
