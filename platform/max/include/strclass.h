// The SDK's string class, as far as plug-ins pass names through it.
#pragma once

#include "maxtypes.h"

#include <string>

#pragma GCC visibility push(default)

class CStr {
  public:
    CStr() = default;
    CStr(const char* text) : text_(text ? text : "") {}
    const char* data() const { return text_.c_str(); }
    operator const char*() const { return text_.c_str(); }
    int Length() const { return static_cast<int>(text_.size()); }
    CStr& operator=(const char* text) {
        text_ = text ? text : "";
        return *this;
    }

  private:
    std::string text_;
};
typedef CStr TSTR;
typedef CStr MSTR;

#pragma GCC visibility pop
