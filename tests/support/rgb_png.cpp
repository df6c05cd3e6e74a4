/*
 * Decodes a PNG through libpng into one contiguous buffer of three bytes per pixel, turning
 * libpng's errors into a false return.
 */
#include "rgb_png.h"

#include <png.h>

#include <cstdio>

namespace testsupport {

bool readRgbPng(const std::string& file, RgbPicture& out) {
    FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Declared before setjmp, so a jump back from a libpng error does not bypass its construction.
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(in);
        return false;
    }
    png_init_io(png, in);
    png_read_info(png, info);
    // png_error does not return: it jumps to the setjmp branch, which frees and closes.
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_RGB || png_get_bit_depth(png, info) != 8)
        png_error(png, "not 8-bit RGB");
    out.width = static_cast<int>(png_get_image_width(png, info));
    out.height = static_cast<int>(png_get_image_height(png, info));
    out.rgb.assign(static_cast<size_t>(out.width) * out.height * 3, 0);
    rows.resize(static_cast<size_t>(out.height));
    // At width 400, row 1 starts at byte 1200.
    for (int r = 0; r < out.height; ++r) rows[r] = &out.rgb[static_cast<size_t>(r) * out.width * 3];
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(in);
    return true;
}

}  // namespace testsupport
