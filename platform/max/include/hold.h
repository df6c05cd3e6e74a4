// The undo system's hold: a plug-in brackets changes into one undo record, or drops them.
#pragma once

#include "maxtypes.h"

#pragma GCC visibility push(default)

class Hold {
  public:
    void Begin();
    void Accept(const MCHAR* name);
    void Cancel();
    int Holding();
};

extern Hold theHold;

#pragma GCC visibility pop
