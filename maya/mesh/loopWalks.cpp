// The single steps of the loop and ring walks.
#include "mesh/loopWalks.h"

namespace {

bool contains(const MIntArray& values, int value) {
    for (unsigned i = 0; i < values.length(); ++i)
        if (values[i] == value) return true;
    return false;
}

bool shareElement(const MIntArray& a, const MIntArray& b) {
    for (unsigned i = 0; i < a.length(); ++i)
        if (contains(b, a[i])) return true;
    return false;
}

// Without a previous edge both ways are open, so 1 or 2 candidates pass. With one, the way back
// has already been left out, and a second candidate means a fork, so just 1 passes.
bool stepResultOk(const MIntArray& found, int previous) {
    const unsigned n = found.length();
    return n >= 1 && n <= 2 && (previous == -1 || n == 1);
}

MIntArray facesAroundVertex(zemComponentWalker& w, int vertex) {
    MIntArray faces;
    if (w.vertexIter->setIndex(vertex, w.previousIndex)) w.vertexIter->getConnectedFaces(faces);
    return faces;
}

MIntArray verticesOfFace(zemComponentWalker& w, int face) {
    MIntArray vertices;
    if (w.polyIter->setIndex(face, w.previousIndex)) w.polyIter->getVertices(vertices);
    return vertices;
}

// Neighbours around a face touch when they share a corner: the ones beside each other around a grid
// quad meet only there.
bool facesTouch(zemComponentWalker& w, int face, int other) {
    // Copied out first, because the same polygon iterator then moves to `face`.
    const MIntArray corners = verticesOfFace(w, other);
    if (!w.polyIter->setIndex(face, w.previousIndex)) return false;
    for (unsigned i = 0; i < corners.length(); ++i)
        if (w.polyIter->isConnectedToVertex(corners[i])) return true;
    return false;
}

}  // namespace

bool nextLoopEdges(zemComponentWalker& w, int edge, MIntArray& out, int previous) {
    if (!w.edgeIter->setIndex(edge, w.previousIndex)) return false;
    MIntArray faces, connected;
    // Both lists are fetched while the iterator still stands on `edge`; the loop below moves it to
    // each candidate.
    w.edgeIter->getConnectedFaces(faces);
    w.edgeIter->getConnectedEdges(connected);
    MIntArray found;
    for (unsigned i = 0; i < connected.length(); ++i) {
        const int c = connected[i];
        if (!w.edgeIter->setIndex(c, w.previousIndex)) continue;
        // Straight on means sharing no face with `edge`. At a grid vertex of four edges, two of
        // the other three lie on the faces beside `edge` and drop out, which leaves the opposite
        // one. At an inner vertex of three edges nothing is left, and the loop ends.
        bool onFace = false;
        for (unsigned f = 0; f < faces.length() && !onFace; ++f)
            onFace = w.edgeIter->connectedToFace(faces[f]);
        if (!onFace && c != previous) found.append(c);
    }
    // Several candidates at one end (a pole) cannot say which way is straight on: drop that end.
    if (previous == -1 && found.length() > 2) {
        // With five edges at one end and four at the other there are three candidates: the two at
        // the pole touch each other and go, the single one at the other end stays.
        MIntArray kept;
        for (unsigned i = 0; i < found.length(); ++i) {
            w.edgeIter->setIndex(found[i], w.previousIndex);
            bool touches = false;
            for (unsigned j = 0; j < found.length() && !touches; ++j)
                touches = j != i && w.edgeIter->connectedToEdge(found[j]);
            if (!touches) kept.append(found[i]);
        }
        found = kept;
    }
    // Candidates reach `out` even when the answer is false, so callers test the answer before they
    // read them.
    for (unsigned i = 0; i < found.length(); ++i) out.append(found[i]);
    return stepResultOk(found, previous);
}

bool nextRingEdges(zemComponentWalker& w, int edge, MIntArray& out, int previous) {
    if (!w.edgeIter->setIndex(edge, w.previousIndex)) return false;
    MIntArray faces;
    w.edgeIter->getConnectedFaces(faces);
    MIntArray found;
    for (unsigned f = 0; f < faces.length(); ++f) {
        // Only in a quad does exactly one side lie opposite `edge`, the one sharing no vertex with
        // it; any other polygon ends the ring.
        if (!w.polyIter->setIndex(faces[f], w.previousIndex) || w.polyIter->polygonVertexCount() != 4)
            continue;
        MIntArray sides;
        w.polyIter->getEdges(sides);
        for (unsigned i = 0; i < sides.length(); ++i) {
            const int g = sides[i];
            if (g == edge || g == previous) continue;
            w.edgeIter->setIndex(g, w.previousIndex);
            if (!w.edgeIter->connectedToEdge(edge)) found.append(g);
        }
    }
    for (unsigned i = 0; i < found.length(); ++i) out.append(found[i]);
    return stepResultOk(found, previous);
}

// Chains the neighbours greedily, each touching the one before it. `out` is replaced on success
// and left alone on failure.
bool orderedFaceNeighbours(zemComponentWalker& w, int face, MIntArray& out) {
    if (!w.polyIter->setIndex(face, w.previousIndex)) return false;
    MIntArray neighbours, sides;
    w.polyIter->getConnectedFaces(neighbours);
    w.polyIter->getEdges(sides);
    if (sides.length() > 4 || neighbours.length() == 0 || neighbours.length() > 4) return false;

    MIntArray ordered, remaining;
    ordered.append(neighbours[0]);
    for (unsigned i = 1; i < neighbours.length(); ++i) remaining.append(neighbours[i]);
    for (;;) {
        const int last = ordered[ordered.length() - 1];
        bool moved = false;
        for (unsigned i = 0; i < remaining.length(); ++i)
            if (facesTouch(w, last, remaining[i])) {
                ordered.append(remaining[i]);
                remaining.remove(i);
                moved = true;
                break;
            }
        if (moved) continue;
        // Past two entries no gap is added, so there is one at most. Opposite neighbours N and S
        // alone give N, -1, S. With W missing, E, N, S give E, N, -1, S, which puts N and S at 1
        // and 3.
        if (remaining.length() == 0 || ordered.length() > 2) break;
        // A missing side: keep opposite neighbours two positions apart.
        ordered.append(-1);
        ordered.append(remaining[0]);
        remaining.remove(0);
    }
    out = ordered;
    return true;
}

// On a grid, coming from the west, the north and south neighbours share a face with the west one
// and are passed over; east shares none and becomes `next`.
bool nextVertexLoopStep(zemComponentWalker& w, int vertex, int previous, int& next) {
    if (!w.vertexIter->setIndex(vertex, w.previousIndex)) return false;
    MIntArray neighbours;
    w.vertexIter->getConnectedVertices(neighbours);
    if (neighbours.length() == 0 || neighbours.length() > 4) return false;
    const MIntArray previousFaces = facesAroundVertex(w, previous);
    for (unsigned i = 0; i < neighbours.length(); ++i) {
        const int n = neighbours[i];
        if (n == previous) continue;
        if (previousFaces.length() == 0 || !shareElement(facesAroundVertex(w, n), previousFaces)) {
            next = n;
            return true;
        }
    }
    return false;
}

// The next face shares no corner with `previous`. On a triangle both other neighbours hold a
// corner of the side it was entered by, so the face loop ends there.
bool nextFaceLoopStep(zemComponentWalker& w, int face, int previous, int& next) {
    if (!w.polyIter->setIndex(face, w.previousIndex)) return false;
    MIntArray neighbours;
    w.polyIter->getConnectedFaces(neighbours);
    if (neighbours.length() == 0 || neighbours.length() > 4) return false;
    const MIntArray previousCorners = verticesOfFace(w, previous);
    for (unsigned i = 0; i < neighbours.length(); ++i) {
        const int n = neighbours[i];
        if (n == previous) continue;
        if (previousCorners.length() == 0 || !shareElement(verticesOfFace(w, n), previousCorners)) {
            next = n;
            return true;
        }
    }
    return false;
}
