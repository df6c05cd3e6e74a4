// The queue of scripted dialog answers.
#include "dialog_answers.h"

#include <mayasim/input.h>

#include <deque>

namespace mayasim {
namespace detail {

namespace {
// Created on first use and never deleted, so the queue stays valid even while other statics are
// destroyed at exit.
std::deque<DialogAnswer>& answers() {
    static auto* queue = new std::deque<DialogAnswer>;
    return *queue;
}
}  // namespace

// Leaves `answer` untouched when the queue is empty, so callers must test the return value.
bool takeDialogAnswer(DialogAnswer& answer) {
    if (answers().empty()) return false;
    answer = answers().front();
    answers().pop_front();
    return true;
}

}  // namespace detail

void pushDialogAnswer(const std::string& button, const std::string& text) {
    detail::answers().push_back({button, text});
}

void clearDialogAnswers() {
    detail::answers().clear();
}

}  // namespace mayasim
