// The answers scripted for the next dialogs (`answer` lines, mayasim::pushDialogAnswer); the dialog
// commands take them in order.
#pragma once

#include <mel/interpreter.h>

#include <string>

namespace mayasim {
namespace detail {

struct DialogAnswer {
    std::string button;  // for a layout dialog the string it is dismissed with
    std::string text;    // a prompt dialog's field
};
// False when none is queued: the dialog then answers its default button and initial text.
bool takeDialogAnswer(DialogAnswer& answer);

}  // namespace detail
}  // namespace mayasim
