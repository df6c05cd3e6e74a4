// Wavefront OBJ reader. The whole file is read and checked before any node is made, so a file the
// reader refuses leaves the scene as it was.
#include "obj_import.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "scene.h"

namespace mayasim {
namespace detail {

namespace {

bool isNameChar(unsigned char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_';
}

// A coordinate as OBJ writes it: the whole word must be a finite number. Too large a number reads as
// infinite and is refused; one too small to hold reads as (nearly) zero, which is what it means.
bool readCoordinate(const std::string& word, double& value) {
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    return end != word.c_str() && *end == '\0' && std::isfinite(value);
}

// The vertex part of "a", "a/t", "a//n" or "a/t/n": a whole number, 1-based or negative from the end.
// Answers the reason when the word is not one of the file's vertices.
const char* readVertexIndex(const std::string& word, long vertexCount, long& resolved) {
    const std::string head = word.substr(0, word.find('/'));
    char* end = nullptr;
    errno = 0;
    const long idx = std::strtol(head.c_str(), &end, 10);
    if (head.empty() || *end != '\0') return "not a vertex index:";
    resolved = idx < 0 ? vertexCount + idx : idx - 1;
    if (errno == ERANGE || idx == 0 || resolved < 0 || resolved >= vertexCount)
        return "vertex index out of range:";
    return nullptr;
}

// A byte that no OBJ text holds: NUL and the control characters other than tab, line and page breaks.
bool isBinaryByte(unsigned char ch) {
    return ch < 0x20 && ch != '\t' && ch != '\n' && ch != '\r' && ch != '\f' && ch != '\v';
}

}  // namespace

std::string objNodeName(const std::string& text) {
    std::string name;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        if (isNameChar(ch)) {
            name += static_cast<char>(ch);
        } else {
            name += '_';
            // One mark for a character however many bytes UTF-8 spends on it.
            while (ch >= 0xC0 && i + 1 < text.size() &&
                   (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80)
                ++i;
        }
    }
    if (!name.empty() && name[0] >= '0' && name[0] <= '9') name.insert(0, "_");
    return name;
}

SceneNode* importObj(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "Cannot open file " + path;
        return nullptr;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.size() >= 2 &&
        ((text[0] == '\xFF' && text[1] == '\xFE') || (text[0] == '\xFE' && text[1] == '\xFF'))) {
        error = path + ":1: UTF-16 text; an OBJ file is ASCII or UTF-8";
        return nullptr;
    }
    // Editors that save UTF-8 may put the byte-order mark before the first line; it is no part of it.
    const std::string mark = "\xEF\xBB\xBF";
    std::vector<Vec3> points;
    std::vector<int> counts, connects;
    std::string name, line;
    std::istringstream lines(text.compare(0, mark.size(), mark) == 0 ? text.substr(mark.size()) : text);
    int lineNo = 0;
    auto refuse = [&](const std::string& reason) {
        error = path + ":" + std::to_string(lineNo) + ": " + reason;
        return nullptr;
    };
    while (std::getline(lines, line)) {
        ++lineNo;
        for (char ch : line) {
            if (ch == '\0') return refuse("NUL bytes: binary data or UTF-16 text, not OBJ text");
            if (isBinaryByte(static_cast<unsigned char>(ch))) return refuse("binary data, not OBJ text");
        }
        std::istringstream ls(line);
        std::string tag;
        if (!(ls >> tag)) continue;
        if (tag == "v") {
            // x y z, then an optional w or colour that the mesh does not keep.
            std::vector<double> values;
            std::string word;
            while (ls >> word) {
                double v;
                if (!readCoordinate(word, v)) return refuse("'" + word + "' is not a finite coordinate");
                values.push_back(v);
            }
            if (values.size() < 3) return refuse("a vertex needs three coordinates");
            points.push_back({values[0], values[1], values[2]});
        } else if (tag == "f") {
            std::string word;
            const size_t first = connects.size();
            while (ls >> word) {
                long resolved = 0;
                if (const char* why = readVertexIndex(word, static_cast<long>(points.size()), resolved))
                    return refuse(why + (" '" + word + "'"));
                connects.push_back(static_cast<int>(resolved));
            }
            const size_t n = connects.size() - first;
            if (n < 3) return refuse("a face needs at least 3 vertices");
            std::vector<int> corners(connects.begin() + static_cast<long>(first), connects.end());
            std::sort(corners.begin(), corners.end());
            const auto twice = std::adjacent_find(corners.begin(), corners.end());
            if (twice != corners.end())
                return refuse("a face uses vertex " + std::to_string(*twice + 1) + " twice");
            counts.push_back(static_cast<int>(n));
        } else if ((tag == "o" || tag == "g") && name.empty()) {
            std::string rest;
            std::getline(ls >> std::ws, rest);
            while (!rest.empty() && (rest.back() == '\r' || rest.back() == ' ' || rest.back() == '\t'))
                rest.pop_back();
            name = objNodeName(rest);
        }
    }
    if (counts.empty()) {
        error = path + ": not an OBJ mesh" + (points.empty() ? "" : " (no face)");
        return nullptr;
    }
    MeshData built;
    if (!setMeshFaces(built, points, counts, connects)) {
        error = path + ": the faces do not make a mesh";
        return nullptr;
    }
    SceneNode* t = createMeshTransform(name.empty() ? "polySurface#" : name);
    shapeOf(t)->mesh = std::make_shared<MeshData>(std::move(built));
    meshChanged(shapeOf(t), true);
    return t;
}

}  // namespace detail
}  // namespace mayasim
