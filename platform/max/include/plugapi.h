// Class descriptors: how 3ds Max learns a plug-in's classes, their names and action tables.
#pragma once

#include "maxtypes.h"

#define GUP_CLASS_ID 0x000010E0

#pragma GCC visibility push(default)

class ActionTable;

class ClassDesc {
  public:
    virtual ~ClassDesc() = default;
    virtual int IsPublic() = 0;
    virtual void* Create(BOOL loading = FALSE) = 0;
    virtual const MCHAR* ClassName() = 0;
    virtual SClass_ID SuperClassID() = 0;
    virtual Class_ID ClassID() = 0;
    virtual const MCHAR* Category() = 0;
    virtual int NumActionTables() { return 0; }
    virtual ActionTable* GetActionTable(int i) { return nullptr; }
    virtual const MCHAR* InternalName() { return nullptr; }
    virtual HINSTANCE HInstance() { return nullptr; }
};

#pragma GCC visibility pop
