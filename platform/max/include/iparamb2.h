// Class descriptors of the second generation, the base of descriptors that plug-ins write.
#pragma once

#include "max.h"

#pragma GCC visibility push(default)

class ClassDesc2 : public ClassDesc {
  public:
    const MCHAR* InternalName() override { return nullptr; }
    HINSTANCE HInstance() override { return nullptr; }
};

#pragma GCC visibility pop
