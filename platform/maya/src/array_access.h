// The host's own way to fill an array it hands out in one pass, without setLength's zero-fill or
// default points first: the mesh queries hand out arrays of every point or corner of a mesh.
#pragma once

#include <maya/MIntArray.h>
#include <maya/MPointArray.h>

#include <cstddef>
#include <iterator>
#include <vector>

namespace mayasim {
namespace detail {

struct ArrayAccess {
    static std::vector<int>& items(MIntArray& array) { return array.items_; }
    static std::vector<MPoint>& items(MPointArray& array) { return array.items_; }
};

// The elements make(0), make(1) ... of a range of known length, made as they are read.
template <class T, class Make>
struct MadeIterator {
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = T;
    const Make* make;
    size_t at;
    T operator*() const { return (*make)(at); }
    MadeIterator& operator++() { return ++at, *this; }
    MadeIterator& operator--() { return --at, *this; }
    MadeIterator& operator+=(difference_type n) { return at += n, *this; }
    difference_type operator-(const MadeIterator& other) const {
        return static_cast<difference_type>(at) - static_cast<difference_type>(other.at);
    }
    bool operator==(const MadeIterator& other) const { return at == other.at; }
    bool operator!=(const MadeIterator& other) const { return at != other.at; }
};

// `out` becomes make(0), make(1) ... make(count - 1), each element written once: assigning from a
// range of known length neither fills new storage with a default value first nor checks the capacity
// per element, as a resize or push_back would.
template <class T, class Make>
void assignMade(std::vector<T>& out, size_t count, const Make& make) {
    out.assign(MadeIterator<T, Make>{&make, 0}, MadeIterator<T, Make>{&make, count});
}

}  // namespace detail
}  // namespace mayasim
