// Wavefront OBJ import: every face of the file goes into one mesh under one new transform.
#pragma once

#include <string>

namespace mayasim {
namespace detail {

struct SceneNode;

// Reads "v x y z" and "f a b c ..." lines (indices 1-based, negative ones relative to the end, "a/t/n"
// forms read as a); the first "o" or "g" name, made a valid node name, names the transform (else
// polySurface1 ...). A UTF-8 byte-order mark at the start is skipped. Binary or UTF-16 data, a
// coordinate that is missing or not a finite number, an index out of range, a face of fewer than 3
// vertices or one that repeats a vertex, and a file without a face fail the import with nothing
// created. Null with "FILE:LINE: reason" in `error`.
SceneNode* importObj(const std::string& path, std::string& error);

// Text as a node name: characters other than letters, digits and '_' become '_', and a leading digit
// gets a '_' before it. Uniqueness is the scene's business.
std::string objNodeName(const std::string& text);

}  // namespace detail
}  // namespace mayasim
