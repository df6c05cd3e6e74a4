// The class descriptor through which 3ds Max finds and creates the plug-in.
#pragma once

#include <iparamb2.h>

// Describes the plug-in to 3ds Max as one public global utility class, whose object Create makes,
// and hands over its single action table.
class VorlundMaxClassDesc : public ClassDesc2 {
  public:
    int IsPublic() override { return 1; }
    void* Create(BOOL loading = FALSE) override;
    const MCHAR* ClassName() override;
    SClass_ID SuperClassID() override { return GUP_CLASS_ID; }
    // 3ds Max tells classes apart by this pair, so it must stay unique and unchanged.
    Class_ID ClassID() override { return Class_ID(0x6D43E91D, 0x2B7F634C); }
    const MCHAR* Category() override;
    int NumActionTables() override { return 1; }
    ActionTable* GetActionTable(int i) override;
    const MCHAR* InternalName() override { return "VorlundMax"; }
    HINSTANCE HInstance() override;
};

VorlundMaxClassDesc* vorlundMaxClassDesc();
