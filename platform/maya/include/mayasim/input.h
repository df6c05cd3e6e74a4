// Driver API of the Maya stand-in's input: playing input scripts (a modeller's gestures written down a
// command per line), the same commands one call each, the scripted clock, dialog answers and a test
// double of a tool context.
//
// Script lines (one command a line, '#' starts a comment; coordinates are pixels of the active view,
// origin at the lower left, y up):
//   view NAME W H              the view of that camera or model panel becomes active with a W x H port
//   move X Y                   the mouse moves (a drag while a button is down)
//   press X Y BUTTON [shift] [ctrl] [alt]    BUTTON: left, middle or right
//   drag X Y                   the mouse moves with a button down
//   release X Y [BUTTON]       the button goes up (by default the last one pressed)
//   key NAME down|up [shift] [ctrl] [alt]    NAME: a Maya key name ("w", "Return", "Delete", "F1" ...)
//   idle                       the foreground-idle hooks, then Maya's idle queue, until both are quiet
//   wait MS                    the clock advances by MS milliseconds
//   focus NAME                 the keyboard focus goes to that panel
//   answer BUTTON [TEXT]       the next dialog's answer (quote words with blanks: answer "Yes" "a b")
//   numeric abs|rel FIELD...   typed into the numeric input field, absolute or relative: each FIELD
//                              a number, or "." to leave that one as it is; the current tool gets them
//   mel TEXT                   MEL, as typed in the script editor
//   png FILE                   the active view's front buffer as a PNG
// While a script plays the clock is the script's: every line but `wait` advances it by 16 ms before
// it plays, so double clicks, taps and holds do not depend on the machine's speed.
#pragma once

#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <functional>
#include <istream>
#include <string>
#include <vector>

namespace mayasim {

// Plays the lines of a script. A line that cannot be played (an unknown word, a bad argument, an
// input that cannot happen now) stops the script: false, with "NAME:LINE: reason" in `error`. MEL that
// fails does not stop it; `allCommandsSucceeded` tells afterwards.
OPENMAYA_EXPORT bool playInputFile(const std::string& path, std::string* error = nullptr);  // "-": stdin
OPENMAYA_EXPORT bool playInputStream(std::istream& in, const std::string& name, std::string* error = nullptr);
// One line, as a script line; `error` gets the reason alone.
OPENMAYA_EXPORT bool playInputLine(const std::string& line, std::string* error = nullptr);
// Runs the idle work a script leaves behind; scripts do it themselves at their end.
OPENMAYA_EXPORT void finishInput();
// False once a `mel` line of any script failed since the host started.
OPENMAYA_EXPORT bool allCommandsSucceeded();

// One call per line kind, played as the line would be (the clock advances the same way).
enum class MouseButton { Left, Middle, Right };
struct Modifiers {
    bool shift = false, ctrl = false, alt = false;
};
OPENMAYA_EXPORT bool inputView(const std::string& name, int width, int height, std::string* error = nullptr);
OPENMAYA_EXPORT bool inputMove(int x, int y, std::string* error = nullptr);
OPENMAYA_EXPORT bool inputPress(int x, int y, MouseButton button, Modifiers modifiers = {},
                                std::string* error = nullptr);
OPENMAYA_EXPORT bool inputDrag(int x, int y, std::string* error = nullptr);
OPENMAYA_EXPORT bool inputRelease(int x, int y, std::string* error = nullptr);
OPENMAYA_EXPORT bool inputKey(const std::string& name, bool down, Modifiers modifiers = {},
                              std::string* error = nullptr);
OPENMAYA_EXPORT void inputIdle();
OPENMAYA_EXPORT void inputWait(unsigned int milliseconds);
OPENMAYA_EXPORT bool inputFocus(const std::string& panel, std::string* error = nullptr);
OPENMAYA_EXPORT bool inputNumeric(bool absolute, const std::vector<std::string>& fields,
                                  std::string* error = nullptr);

// The clock scripts drive (what GetTickCount answers); setting it also stops it following real time.
OPENMAYA_EXPORT void setInputClock(unsigned int ticks);
OPENMAYA_EXPORT unsigned int inputClock();

// The answers of the next dialogs, oldest first: the button (for a layout dialog the string it is
// dismissed with) and, for a prompt dialog, its text. With none queued a dialog answers its default.
OPENMAYA_EXPORT void pushDialogAnswer(const std::string& button, const std::string& text = "");
OPENMAYA_EXPORT void clearDialogAnswers();

// The panel with the keyboard focus ("" when none), as `getPanel -withFocus` answers.
OPENMAYA_EXPORT std::string focusedPanel();

// A tool context without a plug-in: `setToolTo NAME` makes it current; it reports every event Maya
// delivers to it and answers what `handler` answers (kFailure is a normal answer).
struct ContextEvent {
    enum Kind { Press, Drag, Release, DoubleClick, Complete, Delete, Abort } kind;
    short x = 0, y = 0;  // view pixels, y up (mouse events only)
    MouseButton button = MouseButton::Left;
    bool shift = false, ctrl = false;
};
OPENMAYA_EXPORT bool registerTestContext(const std::string& name,
                                         std::function<MStatus(const ContextEvent&)> handler);

}  // namespace mayasim
