// A tool's mouse cursor, made from a Windows cursor handle; MPxContext::setCursor shows it.
#pragma once

#include <windows.h>

#include <maya/MTypes.h>

class OPENMAYA_EXPORT MCursor {
  public:
    MCursor(HCURSOR cursor);
    MCursor(const MCursor& other);
    ~MCursor();
    MCursor& operator=(const MCursor& other);
    bool operator==(const MCursor& other) const;
    bool operator!=(const MCursor& other) const;

    // Maya's standard arrow (the system arrow), every tool's cursor until it sets its own.
    static MCursor defaultCursor;

  private:
    friend class MPxContext;
    HCURSOR cursor_;
};
