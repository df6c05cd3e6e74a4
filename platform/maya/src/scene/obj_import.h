// Wavefront OBJ import: every face of the file goes into one mesh under one new transform.
#pragma once

#include <string>

namespace mayasim {
namespace detail {

struct SceneNode;

// Reads "v x y z" and "f a b c ..." lines (indices 1-based, negative ones relative to the end, "a/t/n"
// forms read as a); the first "o" or "g" name names the transform (else polySurface1 ...). Faces with an
// index out of range or fewer than 3 vertices fail the import. Null with the reason in `error`.
SceneNode* importObj(const std::string& path, std::string& error);

}  // namespace detail
}  // namespace mayasim
