#include "relationBlocks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace gesturefuzz {

namespace {

struct ModeDoors {
    const char* mode;
    const char* key;  // the hotkey bound in the set-up
    const char* row;  // the ZEM menu's row
    bool markingMenu;  // the key is a marking-menu key: tapped, its mode stays
};

const ModeDoors kModes[] = {
    {"connect", "n", "connectTool", false}, {"cut", "k", "multiCutTool", false},
    {"weld", "j", "targetWeldTool", false},  {"extrude", "y", "extrudeTool", false},
    {"bevel", "u", "bevelTool", false},      {"bridge", "g", "bridgeTool", false},
    {"move", "w", "moveTweakTool", true},    {"rotate", "e", "rotateTweakTool", true},
    {"scale", "r", "scaleTweakTool", true},
};

const ModeDoors& modeDoors(const std::string& mode) {
    for (const ModeDoors& m : kModes)
        if (mode == m.mode) return m;
    return kModes[0];
}

std::string rel(const std::string& words) {
    return "mel gestureCheck -rel " + words;
}

std::string decimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", value);
    return text;
}

std::string xy(const ScreenPoint& p) {
    return std::to_string(p.x) + " " + std::to_string(p.y);
}

// A press takes what the pre-selection holds, and the hover that sets it runs on every second move
// only, neither right after a release nor while a double click may still come: a script's press does
// not move there first. So each way of a twin hovers its press's pixel from the same state before it
// presses (past the double-click time, two moves: one of them picks); else two ways pressing at one
// pixel may take different components (stacked edges, an edge against a vertex) and make two edits.
std::vector<std::string> pressAt(const std::string& at) {
    return {"wait 600", "move " + at, "move " + at, "press " + at + " left"};
}

// A door into a mode: the lines that enter it before the action, and those after it (a held key's
// release).
struct Door {
    std::string label;
    std::vector<std::string> enter, after;
    std::string note;
};

Door door(const ModeDoors& m, const std::string& way) {
    Door d;
    d.label = way;
    if (way == "key") {
        const std::string k = m.key;
        if (m.markingMenu) {
            d.enter = {"key " + k + " down", "key " + k + " up"};
        } else {
            d.enter = {"key " + k + " down"};
            d.after = {"key " + k + " up"};
        }
    } else if (way == "menu") {
        d.enter = {std::string("mel eval(`menuItem -q -c ZEMMenu_") + m.row + "`)"};
    } else if (way == "option") {
        d.enter = {std::string("mel zemOpt -e manipType ") + m.mode};
    } else {
        d.enter = {m.markingMenu ? std::string("mel vL_") + m.row : std::string("mel vL_DoCmd(\"") + m.row + "\")"};
    }
    return d;
}

class Block {
  public:
    Block(Rng& rng, const RelationPlace& place) : rng_(rng), place_(place) {}

    std::vector<Step> steps;

    void add(std::vector<std::string> lines, const std::string& note) { steps.push_back({std::move(lines), note}); }

    // Every way starts from the same place: no pending path, nothing selected, the move mode, and what
    // the tool settles at idle settled (after an undo that changed the selection the manipulator stays
    // hidden until then, and a press grabs none of its handles). The place is made in the step that
    // marks or goes back to it, so that a shrink keeps both or neither.
    std::vector<std::string> neutralLines() {
        return {"key Escape down", "key Escape up", "mel select -cl", "mel zemOpt -e manipType move"};
    }
    void neutral() { add(neutralLines(), "relation neutral"); }
    void mark() {
        std::vector<std::string> lines = neutralLines();
        lines.push_back("idle");
        lines.push_back(rel("mark"));
        add(lines, "relation mark");
    }
    void back() {
        std::vector<std::string> lines = neutralLines();
        lines.push_back(rel("back"));
        // The way before pressed where this way presses: a press within the double-click time would
        // be its second click, which starts no drag.
        lines.push_back("wait 600");
        lines.push_back("idle");
        add(lines, "undo");
    }
    // A way is judged after an idle moment, as the user sees it: what its end queued for the idle time
    // (a cut that a mode change left for when every button is up) has run.
    void way(const std::string& kind, const std::string& label) {
        add({"idle", rel("way " + kind + " " + label)}, "relation way");
    }
    void end() { add({rel("end")}, "relation end"); }

    const std::string& mesh() const { return place_.fixture->meshes.front(); }
    MeshCounts counts() const {
        auto it = place_.probe->meshes.find(mesh());
        return it == place_.probe->meshes.end() ? MeshCounts{9, 9, 9} : it->second;
    }
    bool planeLike() const { return mesh() == "pPlane1" && counts().vertices == 25; }

    // A selection the modes can act on, with the selection type it needs.
    struct Selection {
        std::string type;  // vertex, edge or face
        std::vector<int> items;
    };
    Selection selection(const std::string& mode) {
        Selection s;
        const MeshCounts c = counts();
        const int r = rng_.below(100);
        if (planeLike() && (mode == "connect" || mode == "bevel" || mode == "cut") && r < 55) {
            // An edge ring across the 4 x 4 plane's rows: every ninth edge.
            s.type = "edge";
            const int first = rng_.below(9), n = rng_.between(2, 5);
            for (int k = 0; k < n; ++k) s.items.push_back(first + 9 * k);
        } else if (planeLike() && (mode == "connect" || mode == "weld") && r < 80) {
            // Two corners of one face: along a side or across it.
            s.type = "vertex";
            const int row = rng_.below(4), col = rng_.below(4), v = row * 5 + col;
            static const int kOther[] = {1, 5, 6};
            s.items = {v, v + kOther[rng_.below(3)]};
        } else {
            static const char* const kTypes[] = {"vertex", "edge", "face"};
            s.type = mode == "extrude" || mode == "bridge" ? (rng_.chance(0.6) ? "face" : "edge") : kTypes[rng_.below(3)];
            const int count = std::max(1, s.type == "vertex" ? c.vertices : s.type == "edge" ? c.edges : c.faces);
            const int n = rng_.between(1, 3);
            for (int k = 0; k < n; ++k) s.items.push_back(rng_.below(count));
            std::sort(s.items.begin(), s.items.end());
            s.items.erase(std::unique(s.items.begin(), s.items.end()), s.items.end());
        }
        return s;
    }
    std::string selectLine(const Selection& s) {
        std::string line = "mel select -r";
        const char* part = s.type == "vertex" ? ".vtx[" : s.type == "edge" ? ".e[" : ".f[";
        for (int i : s.items) line += " " + mesh() + part + std::to_string(i) + "]";
        return line;
    }
    std::string typeLine(const Selection& s) {
        const std::string maya = s.type == "face" ? "facet" : s.type;
        return "mel selectType -" + maya + " true; zemOpt -e selType " + s.type;
    }
    // Where the selection's components show, when every one does in a fresh view.
    bool screen(const Selection& s, std::vector<ScreenPoint>& out) {
        if (place_.stale) return false;
        auto it = place_.probe->byView.find(place_.view);
        if (it == place_.probe->byView.end()) return false;
        const char kind = s.type[0] == 'v' ? 'v' : s.type[0] == 'e' ? 'e' : 'f';
        for (int i : s.items) {
            bool found = false;
            for (const ScreenPoint& p : it->second)
                if (p.mesh == mesh() && p.kind == kind && p.index == i && !found) out.push_back(p), found = true;
            if (!found) return false;
        }
        return true;
    }
    std::vector<ScreenPoint> viewPoints(char kind) {
        std::vector<ScreenPoint> out;
        if (place_.stale) return out;
        auto it = place_.probe->byView.find(place_.view);
        if (it == place_.probe->byView.end()) return out;
        for (const ScreenPoint& p : it->second)
            if (p.kind == kind) out.push_back(p);
        return out;
    }

    // The mode's action after its door, asked of the checker where the rules ask for one.
    void action(const ModeDoors& m, const Door& d, const std::vector<ScreenPoint>& drag) {
        const std::string mode = m.mode;
        std::vector<std::string> lines = {rel("before")};
        lines.insert(lines.end(), d.enter.begin(), d.enter.end());
        if (mode == "connect" || mode == "cut") {
            add(lines, "relation door " + d.label);
            add({rel("before"), "key Return down", "key Return up", rel("asked enter")}, "tap Return enter");
        } else if (mode == "extrude" || mode == "bevel" || mode == "bridge") {
            lines.push_back(rel("asked entry " + mode));
            add(lines, "relation door " + d.label);
        } else {
            add(lines, "relation door " + d.label);
            if (drag.size() == 2) {
                const ScreenPoint &a = drag[0], &b = drag[1];
                const std::string mid = std::to_string((a.x + b.x) / 2) + " " + std::to_string((a.y + b.y) / 2);
                std::vector<std::string> gesture = {rel("before")};
                for (const std::string& line : pressAt(xy(a))) gesture.push_back(line);
                for (const std::string& line : {"drag " + mid, "drag " + xy(b), "release " + xy(b) + " left",
                                                rel(mode == "weld" ? "asked weld " + xy(a) + " " + xy(b) : "asked drag")})
                    gesture.push_back(line);
                add(gesture, "relation drag");
            }
        }
        if (!d.after.empty()) add(d.after, "relation door " + d.label);
    }

    std::vector<ScreenPoint> twoPoints(char kind) {
        std::vector<ScreenPoint> points = viewPoints(kind);
        if (points.size() < 2) return {};
        const ScreenPoint a = points[static_cast<size_t>(rng_.below(static_cast<int>(points.size())))];
        const ScreenPoint b = points[static_cast<size_t>(rng_.below(static_cast<int>(points.size())))];
        return {a, b};
    }

    void doors() {
        const ModeDoors& m = kModes[rng_.below(static_cast<int>(sizeof kModes / sizeof kModes[0]))];
        const Selection s = selection(m.mode);
        const std::vector<ScreenPoint> drag = twoPoints(std::string(m.mode) == "weld" ? 'v' : 'f');
        std::vector<std::string> ways = {"key", "menu", "option", "mel"};
        for (size_t i = ways.size(); i > 1; --i) std::swap(ways[i - 1], ways[static_cast<size_t>(rng_.below(static_cast<int>(i)))]);
        ways.resize(static_cast<size_t>(rng_.between(2, 4)));
        mark();
        for (size_t i = 0; i < ways.size(); ++i) {
            if (i > 0) back();
            if (std::string(m.mode) != "weld") add({typeLine(s), selectLine(s)}, "select");
            action(m, door(m, ways[i]), drag);
            way("door", ways[i] + ":" + m.mode);
        }
        end();
    }

    // A marquee drag that takes exactly the selection's vertices: from a corner of the box around them,
    // 20 pixels out (off every vertex, so that the press picks none), to the opposite corner; only when
    // no other vertex shows in the box.
    bool marqueeAround(const Selection& s, const std::vector<ScreenPoint>& at, std::vector<std::string>& lines) {
        if (s.type != "vertex" || at.empty()) return false;
        int x0 = 1 << 20, y0 = 1 << 20, x1 = -(1 << 20), y1 = -(1 << 20);
        for (const ScreenPoint& p : at) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        x0 -= 20, y0 -= 20, x1 += 20, y1 += 20;
        if (x0 < 0 || y0 < 0 || x1 >= place_.probe->width || y1 >= place_.probe->height) return false;
        for (const ScreenPoint& p : viewPoints('v')) {
            const bool inside = p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
            if (inside && (p.mesh != mesh() || std::find(s.items.begin(), s.items.end(), p.index) == s.items.end()))
                return false;
        }
        if (rng_.chance(0.5)) std::swap(x0, x1);
        const auto at2 = [](int x, int y) { return std::to_string(x) + " " + std::to_string(y); };
        lines = {"press " + at2(x0, y0) + " left", "drag " + at2((x0 + x1) / 2, (y0 + y1) / 2), "drag " + at2(x1, y1),
                 "release " + at2(x1, y1) + " left"};
        return true;
    }

    void order() {
        const ModeDoors& m = modeDoors("connect");
        const Selection s = selection("connect");
        std::vector<ScreenPoint> clicks;
        const bool clickable = screen(s, clicks);
        std::vector<std::string> ways = {"before", "after-mel"};
        if (clickable) ways.push_back("after-click");
        if (rng_.chance(0.5)) std::swap(ways[0], ways[1]);
        std::vector<std::string> marquee;
        if (clickable && marqueeAround(s, clicks, marquee)) ways.push_back("after-marquee");
        mark();
        for (size_t i = 0; i < ways.size(); ++i) {
            if (i > 0) back();
            add({typeLine(s)}, "select");
            if (ways[i] == "before") add({selectLine(s)}, "select");
            add({std::string("mel zemOpt -e manipType ") + m.mode}, "typed manipType");
            if (ways[i] == "after-mel") add({selectLine(s)}, "select");
            if (ways[i] == "after-click")
                for (size_t k = 0; k < clicks.size(); ++k)
                    add({"press " + xy(clicks[k]) + " left" + (k ? " shift" : ""), "release " + xy(clicks[k]) + " left"},
                        k ? "click shift" : "click");
            if (ways[i] == "after-marquee") add(marquee, "relation drag");
            add({rel("before"), "key Return down", "key Return up", rel("asked enter")}, "tap Return enter");
            way("order", ways[i]);
        }
        end();
    }

    void interrupt() {
        static const char* const kDragModes[] = {"cut", "cut", "connect", "weld", "move", "rotate", "scale", "extrude"};
        const ModeDoors& m = modeDoors(kDragModes[rng_.below(8)]);
        std::vector<ScreenPoint> edges = viewPoints('e'), all;
        for (char k : {'v', 'e', 'f'})
            for (const ScreenPoint& p : viewPoints(k)) all.push_back(p);
        if (all.size() < 3) return;
        auto any = [&](const std::vector<ScreenPoint>& from) {
            return from[static_cast<size_t>(rng_.below(static_cast<int>(from.size())))];
        };
        const bool byKey = rng_.chance(0.5) && !m.markingMenu;
        static const char* const kInterruptions[] = {"query", "option", "key", "undo", "mode", "mel", "leave"};
        const std::string interruption = byKey && rng_.chance(0.5) ? "leave" : kInterruptions[rng_.below(7)];
        std::vector<std::string> cut;
        const std::vector<ScreenPoint>& pool = std::string(m.mode) == "cut" && !edges.empty() ? edges : all;
        for (int n = rng_.below(2) + (std::string(m.mode) == "cut"); n > 0; --n) {
            const ScreenPoint p = any(pool);
            for (const std::string& line : pressAt(xy(p))) cut.push_back(line);
            cut.push_back("release " + xy(p) + " left");
        }
        const ScreenPoint press = any(pool);
        std::vector<std::string> drags;
        int x = press.x, y = press.y;
        for (int n = rng_.between(1, 2); n > 0; --n) {
            x = std::clamp(x + rng_.between(-25, 25), 0, place_.probe->width - 1);
            y = std::clamp(y + rng_.between(-25, 25), 0, place_.probe->height - 1);
            drags.push_back("drag " + std::to_string(x) + " " + std::to_string(y));
        }
        const std::string release = "release " + std::to_string(x) + " " + std::to_string(y) + " left";
        std::vector<std::string> stop;
        if (interruption == "query") stop = {"mel zemCtx -q -mp"};
        else if (interruption == "option") stop = {"mel zemOpt -e useSoftSel 0"};
        else if (interruption == "key") stop = {"key t down", "key t up"};
        else if (interruption == "undo") stop = {"mel undo"};
        else if (interruption == "mode") stop = {"mel eval(`menuItem -q -c ZEMMenu_moveTweakTool`)"};
        else if (interruption == "mel") stop = {"mel zemCtx -e -mpx 0.5"};
        else if (byKey) stop = {std::string("key ") + m.key + " up"};
        else stop = {"mel setToolTo selectSuperContext"};
        const Door d = door(m, byKey ? "key" : "option");
        mark();
        for (int i = 0; i < 2; ++i) {
            if (i > 0) back();
            std::vector<std::string> lines = d.enter;
            lines.insert(lines.end(), cut.begin(), cut.end());
            add(lines, "relation door " + d.label);
            // The drag and the interruption are two actions, each of which may make its undo step: they
            // are checked apart, the drag up to its release (or, ended inside it, while the button is
            // down), then the interruption with the rest.
            std::vector<std::string> gesture = pressAt(xy(press));
            gesture.insert(gesture.end(), drags.begin(), drags.end());
            if (i == 0) gesture.push_back(release);
            add(gesture, "relation drag");
            std::vector<std::string> rest = stop;
            if (i == 1) rest.push_back(release);
            if (byKey && interruption != "leave") rest.insert(rest.end(), d.after.begin(), d.after.end());
            add(rest, "relation interrupt");
            add({"mel setToolTo zemCtx1"}, "tool");
            way("interrupt", std::string(i == 0 ? "release-then-" : "") + interruption + (i == 0 ? "" : "-in-the-drag") +
                                 ":" + m.mode);
        }
        end();
    }

    void weld() {
        const std::vector<ScreenPoint> drag = twoPoints('v');
        if (drag.size() < 2) return;
        static const char* const kWays[] = {"key", "menu", "option", "mel"};
        const ModeDoors& m = modeDoors("weld");
        neutral();
        action(m, door(m, kWays[rng_.below(4)]), drag);
        neutral();
    }

    // A grid of Quad Draw's dots on the plane, 3 x 3 and 40 pixels apart, and Shift clicks in its cells.
    void quad() {
        if (!planeLike() || place_.view != "top" || place_.stale) return;
        int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;
        for (const ScreenPoint& p : viewPoints('v')) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        if (maxX - minX < 100 || maxY - minY < 100) return;
        const int x0 = rng_.between(minX + 5, maxX - 85), y0 = rng_.between(minY + 5, maxY - 85);
        neutral();
        // The plane is the reference; no mesh hilited or selected, so the first quad makes a build mesh.
        add({"mel hilite -u " + mesh() + "; zemCtx -e -crm \"" + mesh() + "\"; zemOpt -e manipType quadraw"},
            "typed manipType");
        std::vector<std::string> dots;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                const std::string at = std::to_string(x0 + 40 * c) + " " + std::to_string(y0 + 40 * r);
                dots.push_back("press " + at + " left");
                dots.push_back("release " + at + " left");
            }
        add(dots, "relation dots");
        std::vector<int> cells = {0, 1, 2, 3};
        for (size_t i = cells.size(); i > 1; --i)
            std::swap(cells[i - 1], cells[static_cast<size_t>(rng_.below(static_cast<int>(i)))]);
        for (int n = rng_.between(2, 4), k = 0; k < n; ++k) {
            const int x = x0 + 20 + 40 * (cells[static_cast<size_t>(k)] % 2) + rng_.between(-4, 4);
            const int y = y0 + 20 + 40 * (cells[static_cast<size_t>(k)] / 2) + rng_.between(-4, 4);
            const std::string at = std::to_string(x) + " " + std::to_string(y);
            add({rel("before"), "press " + at + " left shift", "release " + at + " left", rel("asked quad " + at)},
                "click shift");
        }
        add({"mel zemCtx -qcd; zemOpt -e manipType move; hilite " + mesh()}, "typed manipType");
    }

    // ---- the mirror twin

    // The top view's points of the mesh, where world x grows to the right: the sides of the seam.
    std::vector<ScreenPoint> topPoints(char kind) {
        std::vector<ScreenPoint> out;
        auto it = place_.probe->byView.find("top");
        if (it == place_.probe->byView.end()) return out;
        for (const ScreenPoint& p : it->second)
            if (p.mesh == mesh() && p.kind == kind) out.push_back(p);
        return out;
    }
    // Twice the seam's x in the top view: the plane's extreme vertices lie mirrored about it.
    int seamTwice() {
        int minX = 1 << 20, maxX = -(1 << 20);
        for (const ScreenPoint& p : topPoints('v')) minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        return minX + maxX;
    }
    // Components of one side, off the seam (a seam component is its own mirror image).
    // `far`: only those whose mirror images are not their neighbours (the outer row of faces), for
    // edits that differ by design when an edit and its mirror image touch.
    // `offSeam`: none with a corner on the seam, which an edit with symmetry off and then its mirror
    // image would move twice.
    std::vector<ScreenPoint> oneSide(char kind, bool right, int count, bool far = false, bool offSeam = false) {
        const int seam = seamTwice(), away = far ? 2 * spacing() + 1 : offSeam ? spacing() + 10 : 20;
        std::vector<ScreenPoint> pool, out;
        for (const ScreenPoint& p : topPoints(kind))
            if (right ? 2 * p.x > seam + away : 2 * p.x < seam - away) pool.push_back(p);
        for (size_t i = pool.size(); i > 1; --i)
            std::swap(pool[i - 1], pool[static_cast<size_t>(rng_.below(static_cast<int>(i)))]);
        for (size_t i = 0; i < pool.size() && static_cast<int>(i) < count; ++i) out.push_back(pool[i]);
        return out;
    }
    // The distance of neighbouring vertices in the top view.
    int spacing() {
        int best = 1 << 20;
        const std::vector<ScreenPoint> v = topPoints('v');
        for (const ScreenPoint& a : v)
            for (const ScreenPoint& b : v)
                if (a.y == b.y && a.x < b.x) best = std::min(best, b.x - a.x);
        return best == 1 << 20 ? 0 : best;
    }
    // What the connect and the cut's Enter act on: two corners of one face across it, or two of its
    // opposite sides, in the outer row of faces of one side (a lone edge, which connects its ring, takes
    // in its mirror image across the seam, and the rule for one edge no longer holds for the two).
    Selection acrossAFace(bool right) {
        const std::vector<ScreenPoint> faces = oneSide('f', right, 1, true);
        if (faces.empty()) return {};
        const ScreenPoint f = faces[0];
        const char kind = rng_.chance(0.5) ? 'v' : 'e';
        const double reach = kind == 'v' ? 0.75 * spacing() : 0.6 * spacing();
        std::vector<ScreenPoint> near;
        for (const ScreenPoint& p : topPoints(kind))
            if (std::hypot(p.x - f.x, p.y - f.y) < reach) near.push_back(p);
        if (near.size() != 4) return {};
        const ScreenPoint a = near[static_cast<size_t>(rng_.below(4))];
        for (const ScreenPoint& b : near)
            if (std::abs(a.x + b.x - 2 * f.x) <= 2 && std::abs(a.y + b.y - 2 * f.y) <= 2 && b.index != a.index)
                return selectionOf({a, b});
        return {};
    }
    Selection selectionOf(const std::vector<ScreenPoint>& points) {
        Selection s;
        s.type = points.empty() || points[0].kind == 'v' ? "vertex" : points[0].kind == 'e' ? "edge" : "face";
        for (const ScreenPoint& p : points) s.items.push_back(p.index);
        return s;
    }
    // Where a point of the active (top) view shows mirrored across the seam.
    ScreenPoint mirrored(ScreenPoint p) {
        p.x = seamTwice() - p.x;
        return p;
    }

    // An edit of one half with symmetry on against the same edit with symmetry off, made on the
    // selection and, mirrored, on its mirror image (the checker finds it by position). The way with
    // symmetry off comes first, so that the block leaves symmetry on with the mirrored edit done.
    void mirrorTwin() {
        const std::string seamEdge = place_.fixture->seamEdge;
        if (seamEdge.empty() || topPoints('v').empty()) return;
        // Not the bridge: with symmetry off it joins two groups, so the selection and its mirror image
        // (four) make no one bridge, and two bridges in turn renumber the second's faces.
        static const char* const kEdits[] = {"extrude", "bevel", "connect", "cut",   "path",
                                             "weld",    "delete", "typed",  "drag"};
        const std::string edit = kEdits[rng_.below(9)];
        const bool right = rng_.chance(0.5);
        const bool inView = place_.view == "top" && !place_.stale;
        if ((edit == "path" || edit == "weld" || edit == "delete" || edit == "drag") && !inView) return;

        // What each way does; `off` tells the way with symmetry off, which repeats a gesture mirrored.
        std::function<void(bool)> act;
        std::string label = edit;
        if (edit == "extrude" || edit == "bevel" || edit == "connect" || edit == "cut") {
            static const char kExtrudeKinds[] = {'f', 'f', 'e'}, kAnyKind[] = {'v', 'e', 'f'};
            const char kind = edit == "extrude" ? kExtrudeKinds[rng_.below(3)] : kAnyKind[rng_.below(3)];
            const Selection s = edit == "connect" || edit == "cut"
                                    ? acrossAFace(right)
                                    : selectionOf(oneSide(kind, right, rng_.between(1, 3)));
            if (s.items.empty()) return;
            std::string value;
            if ((edit == "extrude" || edit == "bevel") && rng_.chance(0.8))
                value = std::string("mel zemCtx -e -mv x ") + (edit == "extrude" ? "localz " : "offset ") +
                        decimal(rng_.real(edit == "extrude" ? -1 : 0.05, edit == "extrude" ? 1.5 : 0.4));
            label += ":" + s.type;
            act = [this, s, edit, value](bool off) {
                std::vector<std::string> lines = {typeLine(s), selectLine(s), rel("before")};
                if (off) lines.push_back(rel("mirror add"));
                add(lines, "select");
                add({"mel zemOpt -e manipType " + edit}, "typed manipType");
                if (!value.empty()) add({value}, "typed zemCtx");
                if (edit == "connect" || edit == "cut") add({"key Return down", "key Return up"}, "tap Return enter");
            };
        } else if (edit == "path" || edit == "weld") {
            // A cut through two or three edges of one side, or a weld drag of one side's vertex onto another.
            std::vector<ScreenPoint> points = oneSide(edit == "path" ? 'e' : 'v', right, edit == "path" ? rng_.between(2, 3) : 2);
            if (points.size() < 2) return;
            act = [this, points, edit](bool off) {
                add({"mel zemOpt -e manipType " + (edit == "path" ? std::string("cut") : edit), rel("before")},
                    "typed manipType");
                for (int side = 0; side < (off ? 2 : 1); ++side) {
                    std::vector<ScreenPoint> at = points;
                    if (side == 1)
                        for (ScreenPoint& p : at) p = mirrored(p);
                    if (side == 1) add({rel("before")}, "relation before");
                    if (edit == "path") {
                        for (const ScreenPoint& p : at) {
                            std::vector<std::string> click = pressAt(xy(p));
                            click.push_back("release " + xy(p) + " left");
                            add(click, "click");
                        }
                        add({"key Return down", "key Return up"}, "tap Return enter");
                    } else {
                        std::vector<std::string> gesture = pressAt(xy(at[0]));
                        gesture.push_back("drag " + xy(at[1]));
                        gesture.push_back("release " + xy(at[1]) + " left");
                        add(gesture, "relation drag");
                    }
                    if (off) add({rel("mirror changed")}, "relation changed");
                }
            };
        } else if (edit == "delete") {
            // Delete with nothing selected takes the component under the cursor with its mirror image in
            // one deletion; with symmetry off it is two, which differ when the two touch (an edge they
            // share goes or stays): only the outer row.
            static const char kKinds[] = {'v', 'e', 'f', 'f'};
            const std::vector<ScreenPoint> points = oneSide(kKinds[rng_.below(4)], right, 1, true);
            if (points.empty()) return;
            const ScreenPoint p = points[0];
            const std::string nearby = std::to_string(p.x + 3) + " " + std::to_string(p.y + 3);
            label += std::string(":") + p.kind;
            act = [this, p, nearby](bool off) {
                const Selection s = selectionOf({p});
                // The key takes the pre-selection as a press does, so it hovers its pixel as a press
                // does: the block may begin right after a release, within the hover's pause.
                add({typeLine(s), "wait 600", "move " + nearby, "move " + xy(p), rel("before")}, "select");
                add({"key Delete down", "key Delete up"}, "tap Delete delete");
                if (off) {
                    add({rel("mirror changed")}, "relation changed");
                    const ScreenPoint m = mirrored(p);
                    add({"move " + std::to_string(m.x - 3) + " " + std::to_string(m.y + 3), "move " + xy(m), rel("before")},
                        "hover");
                    add({"key Delete down", "key Delete up"}, "tap Delete delete");
                    add({rel("mirror changed")}, "relation changed");
                }
            };
        } else {
            // A point edit: a typed position, turn or scale, or a drag, in the move, rotate or scale mode;
            // mirrored, x positions, turns about y and z and drags along x change sign. A scale is its own
            // mirror image, and a scale drag's factor follows the cursor's way across the view, not its
            // side: its mirrored drag starts at the mirrored press and goes the same way.
            static const char* const kModes[] = {"move", "rotate", "scale"};
            const std::string mode = kModes[rng_.below(3)];
            const char kind = "vef"[rng_.below(3)];
            const std::vector<ScreenPoint> points = oneSide(kind, right, rng_.between(1, 3), false, true);
            if (points.empty()) return;
            const Selection s = selectionOf(points);
            std::string typed, typedMirrored;
            int dx = 0, dy = 0;
            if (edit == "typed") {
                const char axis = "xyz"[rng_.below(3)];
                const double v = mode == "move" ? rng_.real(-2, 2) : mode == "rotate" ? rng_.real(-90, 90) : rng_.real(0.3, 2);
                const char* flag = mode == "move" ? "-mp" : mode == "rotate" ? "-mo" : "-ms";
                const bool flips = mode == "move" ? axis == 'x' : mode == "rotate" && axis != 'x';
                typed = std::string("mel zemCtx -e ") + flag + axis + " " + decimal(v);
                typedMirrored = std::string("mel zemCtx -e ") + flag + axis + " " + decimal(flips ? -v : v);
            } else {
                dx = rng_.between(-40, 40), dy = rng_.between(-40, 40);
            }
            label = edit + ":" + mode + ":" + s.type;
            const ScreenPoint press = points[0];
            act = [this, s, mode, edit, typed, typedMirrored, press, dx, dy](bool off) {
                add({"mel zemOpt -e manipType " + mode}, "typed manipType");
                for (int side = 0; side < (off ? 2 : 1); ++side) {
                    if (side == 0) add({typeLine(s), selectLine(s), rel("before")}, "select");
                    else add({rel("mirror swap")}, "select");
                    if (edit == "typed") {
                        add({side == 0 ? typed : typedMirrored}, "typed zemCtx");
                        continue;
                    }
                    const ScreenPoint p = side == 0 ? press : mirrored(press);
                    const int sx = side == 0 || mode == "scale" ? dx : -dx;
                    const std::string mid = std::to_string(p.x + sx / 2) + " " + std::to_string(p.y + dy / 2);
                    const std::string end = std::to_string(p.x + sx) + " " + std::to_string(p.y + dy);
                    if (side == 1) add({rel("before")}, "relation before");
                    std::vector<std::string> gesture = pressAt(xy(p));
                    for (const std::string& line : {"drag " + mid, "drag " + end, "release " + end + " left"})
                        gesture.push_back(line);
                    add(gesture, "relation drag");
                    if (off) add({rel("mirror changed")}, "relation changed");
                }
            };
        }
        mark();
        add({"mel zemCtx -dsm"}, "sym off");
        act(true);
        way("mirror", "symmetry-off:" + label);
        back();
        add({"mel select -r " + seamEdge + "; zemCtx -sym; select -cl"}, "sym " + seamEdge);
        act(false);
        way("mirror", "symmetry-on:" + label);
        end();
    }

  private:
    Rng& rng_;
    const RelationPlace& place_;
};

}  // namespace

RelationMaker::RelationMaker(uint64_t seed) : rng_(seed ^ 0x7E1A7105ull), rate_(0) {
    rate_ = rng_.real(0.02, 0.08);
}

bool RelationMaker::due(bool seam) {
    // A fixture with a seam has the mirror twin on top of the others: twice the blocks.
    return rng_.chance(seam ? 2 * rate_ : rate_);
}

std::vector<Step> RelationMaker::block(const RelationPlace& place) {
    static const char* const kKinds[] = {"door", "door", "order", "order", "interrupt",
                                         "interrupt", "weld", "weld", "quad", "quad"};
    // The mirror twin needs a seam; other fixtures draw as they did before it came.
    if (place.fixture && !place.fixture->seamEdge.empty() && rng_.chance(0.6)) return block(place, "mirror");
    return block(place, kKinds[rng_.below(10)]);
}

std::vector<Step> RelationMaker::block(const RelationPlace& place, const std::string& kind) {
    Block b(rng_, place);
    if (!place.fixture || !place.probe || place.fixture->meshes.empty()) return {};
    if (kind == "door") b.doors();
    else if (kind == "order") b.order();
    else if (kind == "interrupt") b.interrupt();
    else if (kind == "weld") b.weld();
    else if (kind == "quad") b.quad();
    else if (kind == "mirror") b.mirrorTwin();
    return b.steps;
}

}  // namespace gesturefuzz
