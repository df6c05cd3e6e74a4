// Pictures the tests read back from the PNG files that the hosts write of a view.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

// An 8-bit RGB picture, rows top down as the PNG holds them.
struct RgbPicture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

// False for a missing file or one that is not 8-bit RGB (what the hosts write); `out` is then undefined.
bool readRgbPng(const std::string& file, RgbPicture& out);

}  // namespace testsupport
