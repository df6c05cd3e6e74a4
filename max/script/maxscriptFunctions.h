// The MAXScript functions of the library: trackview_isFocused, trackbar_isFocused and vL_zoomExtents as
// primitives, and the text that defines the script function vL_frameView.
#pragma once

#include <maxscript/maxscript.h>

Value* trackview_isFocused_cf(Value** arglist, int count);
Value* trackbar_isFocused_cf(Value** arglist, int count);
Value* vL_zoomExtents_cf(Value** arglist, int count);

const char* frameViewScript();
