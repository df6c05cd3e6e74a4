// The walk in four directions at once from one component, with the meeting points of closed loops.
#include <cstdint>
#include <utility>
#include <vector>

#include "mesh/loopWalks.h"

namespace {

int lastOf(const MIntArray& list) {
    return list[list.length() - 1];
}

// A closing -1 marks a list as finished. A list that never got a first entry counts as ended too,
// so the walks pass over both.
bool ended(const MIntArray& list) {
    return list.length() == 0 || lastOf(list) == -1;
}

int previousOf(const MIntArray& list, int start) {
    return list.length() > 1 ? list[list.length() - 2] : start;
}

// Directions 0 and 2 are the halves of one line, 1 and 3 those of the other, so parity tells the
// line. An `a` of -1 is a component not reached yet and belongs to neither.
bool sameParity(int a, int b) {
    return a >= 0 && (a % 2) == (b % 2);
}

struct EdgeEnds {
    int a = -1, b = -1;
};

EdgeEnds endsOf(zemComponentWalker& w, int edge) {
    EdgeEnds ends;
    if (w.edgeIter->setIndex(edge, w.previousIndex)) {
        ends.a = w.edgeIter->index(0);
        ends.b = w.edgeIter->index(1);
    }
    return ends;
}

void walkEdges(zemComponentWalker& w, int start, MIntArray lists[4], MIntArray& table, int meets[4],
               bool ringsOnly) {
    // Each vertex remembers which directions passed through it, so that the halves of a closed loop
    // notice where they meet.
    // Kept between walks and cleared where the walk wrote, so that a short walk on a large mesh
    // costs what it visits.
    static std::vector<uint8_t> passed;
    // The vertices with a nonzero entry in `passed`, each listed once, when its first bit is set.
    // Both vectors are shared by all edge walks, so two of them must not run at the same time.
    static std::vector<int> touched;
    struct ClearOnExit {
        ~ClearOnExit() {
            for (int v : touched) passed[v] = 0;
            touched.clear();
        }
    } clearOnExit;
    const int numVertices = w.mesh.numVertices();
    if (passed.size() < static_cast<size_t>(numVertices)) passed.resize(static_cast<size_t>(numVertices), 0);
    auto flag = [&](int vertex, int d) {
        if (vertex < 0 || vertex >= numVertices) return;
        if (passed[vertex] == 0) touched.push_back(vertex);
        // One bit per direction: a vertex passed by directions 1 and 3 holds 2 + 8 = 10.
        passed[vertex] |= uint8_t(1u << d);
    };
    auto flagged = [&](int vertex, int d) {
        return vertex >= 0 && vertex < numVertices && (passed[vertex] & (1u << d));
    };
    // `found` comes by reference, so it is read after the step in the same call has filled it. A
    // failed step leaves both lists empty, and that line is not walked.
    auto seed = [&](bool ok, const MIntArray& found, int first, int second) {
        if (!ok) return;
        lists[first].append(found[0]);
        table[found[0]] = first;
        if (found.length() > 1) {
            lists[second].append(found[1]);
            table[found[1]] = second;
        }
    };
    MIntArray found;
    seed(nextRingEdges(w, start, found), found, 0, 2);
    // The steps append, so ring edges left in here would be taken for the seeds of the loop.
    found.clear();
    if (!ringsOnly) seed(nextLoopEdges(w, start, found), found, 1, 3);
    for (int d = 0; d < 4; ++d)
        if (lists[d].length() != 0) {
            // The seeds need flags as well: in a closed loop of 4 edges, the second edge of
            // direction 1 already touches the first one of direction 3.
            const EdgeEnds ends = endsOf(w, lists[d][0]);
            flag(ends.a, d);
            flag(ends.b, d);
        }

    // Each round moves every open list on by one step, so the two halves of a closed line advance
    // evenly and meet about opposite the start.
    for (bool grew = true; grew;) {
        grew = false;
        for (int d = 0; d < 4; ++d) {
            MIntArray& list = lists[d];
            if (ended(list)) continue;
            found.clear();
            const bool ok = d % 2 == 0 ? nextRingEdges(w, lastOf(list), found, previousOf(list, start))
                                       : nextLoopEdges(w, lastOf(list), found, previousOf(list, start));
            if (!ok) {
                list.append(-1);
                continue;
            }
            const int n = found[0];
            if (sameParity(table[n], d)) {  // ran into its own line
                list.append(-1);
                continue;
            }
            list.append(n);
            // An edge that the crossing line reached first keeps that direction in the table,
            // though it is entered in this list too.
            if (table[n] == -1) table[n] = d;
            grew = true;
            const EdgeEnds ends = endsOf(w, n);
            const int o = (d + 2) % 4;
            // Take a closed loop of edges 0 to 5 from start 0. With lists 1, 2 and 5, 4, direction
            // 1 adds edge 3, whose far vertex direction 3 has passed. `meets[1]` becomes 3 and
            // `meets[3]` 2, which makes 6 with the start. Direction 3 then runs into edge 3 and
            // ends.
            if (meets[o] == -1 && (flagged(ends.a, o) || flagged(ends.b, o))) {
                meets[d] = static_cast<int>(list.length());
                const MIntArray& other = lists[o];
                for (int i = static_cast<int>(other.length()) - 1; i >= 0; --i) {
                    if (other[i] == -1) continue;
                    const EdgeEnds e = endsOf(w, other[i]);
                    if (e.a == ends.a || e.a == ends.b || e.b == ends.a || e.b == ends.b) {
                        // When the newest entry is the one that touches, the whole list counts;
                        // otherwise only the entries before the touching one do.
                        const bool atEnd = i == static_cast<int>(other.length()) - 1;
                        meets[o] = atEnd ? static_cast<int>(other.length()) : i;
                        break;
                    }
                }
            }
            flag(ends.a, d);
            flag(ends.b, d);
        }
    }
}

// Faces and vertices walk alike; only the step and the seeds differ.
template <typename Step>
void walkFromSeeds(int start, MIntArray lists[4], MIntArray& table, int meets[4], Step step) {
    for (bool grew = true; grew;) {
        grew = false;
        for (int d = 0; d < 4; ++d) {
            MIntArray& list = lists[d];
            if (ended(list)) continue;
            int next = -1;
            // The start keeps -1 in the table, so the parity test below would not notice a line
            // that comes back to it.
            if (!step(lastOf(list), previousOf(list, start), next) || next == start) {
                list.append(-1);
                continue;
            }
            // In a closed loop of faces 0 to 5 from start 0, direction 0 holds 1, 2, 3 when
            // direction 2, holding 5, 4, steps onto 3. `meets[0]` becomes 3 and `meets[2]` 2, so
            // face 3 is counted once and the start completes the 6.
            if (sameParity(table[next], d)) {
                const int o = table[next];
                MIntArray& other = lists[o];
                if (other.length() != 0 && meets[o] == -1)
                    for (int k = static_cast<int>(other.length()) - 1; k >= 0; --k)
                        if (other[k] == next) {
                            meets[o] = k + 1;
                            meets[d] = static_cast<int>(list.length());
                            break;
                        }
                list.append(-1);
                continue;
            }
            list.append(next);
            if (table[next] == -1) table[next] = d;
            grew = true;
        }
    }
}

void walkFaces(zemComponentWalker& w, int start, MIntArray lists[4], MIntArray& table, int meets[4]) {
    MIntArray seeds;
    if (!orderedFaceNeighbours(w, start, seeds)) return;
    // Four neighbours of which the first touches none of the others can come back as 5 entries
    // with the gap, one more than there are lists. The -1 entries written here are trimmed again
    // by walkComponentLoops.
    if (seeds.length() > 4) {
        for (int d = 0; d < 4; ++d) lists[d].append(-1);
        return;
    }
    for (unsigned i = 0; i < seeds.length(); ++i) {
        lists[i].append(seeds[i]);
        if (seeds[i] != -1) table[seeds[i]] = static_cast<int>(i);
    }
    walkFromSeeds(start, lists, table, meets, [&w](int face, int previous, int& next) {
        return nextFaceLoopStep(w, face, previous, next);
    });
}

void walkVertices(zemComponentWalker& w, int start, MIntArray lists[4], MIntArray& table, int meets[4]) {
    MIntArray neighbours;
    if (!w.vertexIter->setIndex(start, w.previousIndex)) return;
    w.vertexIter->getConnectedVertices(neighbours);
    if (neighbours.length() == 0 || neighbours.length() > 4) return;

    // Around the start: each next neighbour lies on a face of the one before it.
    MIntArray ordered, remaining;
    ordered.append(neighbours[0]);
    for (unsigned i = 1; i < neighbours.length(); ++i) remaining.append(neighbours[i]);
    for (bool moved = true; moved && remaining.length() != 0;) {
        moved = false;
        MIntArray faces;
        if (w.vertexIter->setIndex(lastOf(ordered), w.previousIndex)) w.vertexIter->getConnectedFaces(faces);
        for (unsigned r = 0; r < remaining.length() && !moved; ++r)
            for (unsigned f = 0; f < faces.length() && !moved; ++f) {
                if (!w.polyIter->setIndex(faces[f], w.previousIndex)) continue;
                if (w.polyIter->isConnectedToVertex(remaining[r])) {
                    ordered.append(remaining[r]);
                    remaining.remove(r);
                    // Stops both loops before `remaining[r]` is read again, which is now another
                    // vertex or past the end.
                    moved = true;
                }
            }
    }
    for (unsigned i = 0; i < ordered.length(); ++i) {
        lists[i].append(ordered[i]);
        table[ordered[i]] = static_cast<int>(i);
    }
    walkFromSeeds(start, lists, table, meets, [&w](int vertex, int previous, int& next) {
        return nextVertexLoopStep(w, vertex, previous, next);
    });
}

// What the last walk left in its table: a walk that gets the same table and lists back unchanged
// resets only the entries the last one wrote (each of them is an entry of its lists) instead of the
// whole table, which is as long as the mesh.
struct KeptWalk {
    const MIntArray* table = nullptr;
    const MIntArray* lists = nullptr;
    // The three pointers are only compared, never read through; a changed address here shows that
    // the table's storage was replaced.
    const int* data = nullptr;
    unsigned length = 0;
    std::vector<int> listEntries[4];
    std::vector<std::pair<int, int>> written;  // index, direction
};

KeptWalk& keptWalk() {
    static KeptWalk kept;
    return kept;
}

// All comparisons come before the first write, so on false the table is as it was. Only the
// entries written by the last walk are compared, so a caller that hands the table back must have
// left the others alone.
bool resetKeptTable(const MIntArray lists[4], MIntArray& table, int count) {
    KeptWalk& kept = keptWalk();
    if (count <= 0 || kept.table != &table || kept.lists != lists ||
        table.length() != static_cast<unsigned>(count) || kept.length != table.length() ||
        kept.data != &table[0])
        return false;
    for (int d = 0; d < 4; ++d) {
        if (lists[d].length() != kept.listEntries[d].size()) return false;
        for (unsigned i = 0; i < lists[d].length(); ++i)
            if (lists[d][i] != kept.listEntries[d][i]) return false;
    }
    for (const auto& [index, direction] : kept.written)
        if (table[index] != direction) return false;
    // A loop of its own, because a component where two lines cross is kept twice: resetting it
    // during the test above would make its second comparison fail.
    for (const auto& entry : kept.written) table[entry.first] = -1;
    return true;
}

void keepWalk(const MIntArray lists[4], MIntArray& table) {
    KeptWalk& kept = keptWalk();
    kept.table = &table;
    kept.lists = lists;
    kept.length = table.length();
    kept.data = table.length() > 0 ? &table[0] : nullptr;
    kept.written.clear();
    for (int d = 0; d < 4; ++d) {
        kept.listEntries[d].assign(lists[d].length(), 0);
        for (unsigned i = 0; i < lists[d].length(); ++i) {
            const int index = lists[d][i];
            kept.listEntries[d][i] = index;
            // Relies on every table entry that a walk sets also standing in one of its lists; one
            // set without that would survive the next reset.
            if (index >= 0 && static_cast<unsigned>(index) < table.length() && table[index] != -1)
                kept.written.emplace_back(index, table[index]);
        }
    }
}

}  // namespace

void walkComponentLoops(zemComponentWalker& w, int start, MIntArray lists[4], MIntArray& table, int meets[4],
                        bool ringsOnly) {
    const int count = w.componentCount();
    // Comes before the lists are cleared, since it compares their contents with those of the last
    // walk.
    if (!resetKeptTable(lists, table, count)) {
        table.setLength(static_cast<unsigned>(count));
        for (int i = 0; i < count; ++i) table[i] = -1;
    }
    for (int d = 0; d < 4; ++d) {
        lists[d].clear();
        meets[d] = -1;
    }
    if (start >= 0 && start < count) {
        switch (w.kind) {
            case kZemEdge:
                walkEdges(w, start, lists, table, meets, ringsOnly);
                break;
            case kZemFace:
                walkFaces(w, start, lists, table, meets);
                break;
            case kZemVertex:
                walkVertices(w, start, lists, table, meets);
                break;
            default:
                break;
        }
    }
    // Nothing is appended to a list after its -1, so removing one entry is enough.
    for (int d = 0; d < 4; ++d)
        if (lists[d].length() != 0 && lastOf(lists[d]) == -1) lists[d].remove(lists[d].length() - 1);
    // Follows the trimming, so that the kept copies equal the lists the caller holds; otherwise
    // the next comparison would fail and the whole table would be cleared.
    keepWalk(lists, table);
}
