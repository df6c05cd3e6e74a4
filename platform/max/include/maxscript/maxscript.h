// MAXScript as plug-ins reach it: values, global functions written in C++ (primitives), the Listener and
// the macro recorder.
#pragma once

#include "../max.h"

#pragma GCC visibility push(default)

class Value {
  public:
    virtual ~Value() = default;
};

class Boolean : public Value {
  public:
    explicit Boolean(bool v) : value_(v) {}
    bool to_bool() const { return value_; }

  private:
    bool value_;
};

extern Boolean true_value;
extern Boolean false_value;
extern Value undefined;

typedef Value* (*value_cf)(Value** arglist, int count);

// A global MAXScript function implemented in C++, known by name while the object exists.
class Primitive : public Value {
  public:
    Primitive(const MCHAR* name, value_cf fn, short init_flags = 0);
    ~Primitive() override;
    const MCHAR* name() const { return name_; }
    Value* apply(Value** arglist, int count) { return fn_(arglist, count); }

  private:
    const MCHAR* name_;
    value_cf fn_;
};

// Prints to the MAXScript Listener.
void mprintf(const MCHAR* format, ...);

class MacroRecorder {
  public:
    void Enable();
    void Disable();
    BOOL Enabled();
};

extern MacroRecorder* macroRecorder;

#pragma GCC visibility pop
