// Starts the Maya stand-in for a test without a display, in gtest's temporary folder, with its
// script-editor lines handed to `output` (none: dropped).
#pragma once

#include <gtest/gtest.h>

#include <mayasim/host.h>

#include <functional>
#include <string>

namespace testsupport {

inline bool startHostWithoutDisplay(std::function<void(const std::string&)> output = {}) {
    mayasim::HostOptions options;
    options.prefsDir = ::testing::TempDir();
    options.openGL = false;
    if (!mayasim::startHost(options)) return false;
    mayasim::setOutput(output ? std::move(output) : [](const std::string&) {});
    return true;
}

}  // namespace testsupport
