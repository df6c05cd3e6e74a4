// What zemCtx writes on the tool context and the connect mode that those do not offer yet; each
// function is the one place that reaches the other side.
#pragma once

// The connect mode's values that undo and redo of a connect edit write back.
struct zemConnectOptions {
    double slide = 0;
    double pinch = 0;
    int segments = 0;
};
extern zemConnectOptions connectOptions;

// The context's manipHidden, its multi-component mode and its selection mode; called only while the
// tool is active.
void setContextManipHidden(bool hidden);
void setContextMultiComponentMode(bool on);
void setContextSelectionMode(const char* mode);
