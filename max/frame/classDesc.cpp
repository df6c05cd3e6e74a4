// The class descriptor: names from the string table and the plug-in's action table.
#include "classDesc.h"

#include "actions/actionTable.h"
#include "frame/maxGlobals.h"
#include "frame/vorlundMax.h"
#include "resources/resource.h"

#include <string>

namespace {

VorlundMaxClassDesc classDescInstance;

// The descriptor's texts outlive the next loadResString call.
const MCHAR* keptText(std::string& store, int id) {
    const char* text = loadResString(id);
    store = text ? text : "";
    return store.c_str();
}

}  // namespace

VorlundMaxClassDesc* vorlundMaxClassDesc() {
    return &classDescInstance;
}

void* VorlundMaxClassDesc::Create(BOOL) {
    return new VorlundMax;
}

const MCHAR* VorlundMaxClassDesc::ClassName() {
    static std::string text;
    return keptText(text, IDS_CLASS_NAME);
}

const MCHAR* VorlundMaxClassDesc::Category() {
    static std::string text;
    return keptText(text, IDS_OPTIONS_SHORT);
}

ActionTable* VorlundMaxClassDesc::GetActionTable(int) {
    return vorlundActionTable();
}

HINSTANCE VorlundMaxClassDesc::HInstance() {
    return hInstance;
}
