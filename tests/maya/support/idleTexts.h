// The MEL the plug-in has posted to Maya's idle queue so far, in order.
#pragma once

#include <mayasim/host.h>

#include <string>
#include <vector>

namespace testsupport {

inline std::vector<std::string> idleTexts() {
    std::vector<std::string> texts;
    for (const mayasim::ExecRecord& record : mayasim::execLog())
        if (record.idle) texts.push_back(record.text);
    return texts;
}

}  // namespace testsupport
