// MBoundingBox: axis-aligned boxes with an explicit empty state.
#include <maya/MBoundingBox.h>

#include <algorithm>

// Keeps an axis-aligned box as two corners and an empty flag. Growth goes through expand(point),
// which the two-corner constructor, expand(box) and transformUsing() feed with points, so the
// corners may be given in any order. The queries test the flag first: an empty box contains and
// intersects nothing and measures zero.
MBoundingBox::MBoundingBox(const MPoint& corner1, const MPoint& corner2) {
    expand(corner1);
    expand(corner2);
}

void MBoundingBox::clear() {
    *this = MBoundingBox();
}

void MBoundingBox::expand(const MPoint& p) {
    MPoint c(p);
    c.cartesianize();
    // A point with w 0 is not divided, so (1, 2, 3, 0) counts as position (1, 2, 3).
    c.w = 1.0;
    if (empty_) {
        min_ = max_ = c;
        empty_ = false;
        return;
    }
    min_ = MPoint(std::min(min_.x, c.x), std::min(min_.y, c.y), std::min(min_.z, c.z));
    max_ = MPoint(std::max(max_.x, c.x), std::max(max_.y, c.y), std::max(max_.z, c.z));
}

void MBoundingBox::expand(const MBoundingBox& box) {
    if (box.empty_) return;
    expand(box.min_);
    expand(box.max_);
}

void MBoundingBox::transformUsing(const MMatrix& m) {
    if (empty_) return;
    // The corners are copied out because clear() wipes them before the box is rebuilt.
    const MPoint lo = min_, hi = max_;
    clear();
    // The bits of corner choose the coordinates: 5 takes hi.x, lo.y and hi.z. A rotation can make
    // any of the eight corners the outermost.
    for (int corner = 0; corner < 8; ++corner) {
        const MPoint p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
        expand(p * m);
    }
}

bool MBoundingBox::contains(const MPoint& p) const {
    if (empty_) return false;
    MPoint c(p);
    c.cartesianize();
    return c.x >= min_.x && c.x <= max_.x && c.y >= min_.y && c.y <= max_.y && c.z >= min_.z && c.z <= max_.z;
}

bool MBoundingBox::intersects(const MBoundingBox& box, double tolerance) const {
    if (empty_ || box.empty_) return false;
    // The ranges must meet on all three axes; at tolerance 0, touching boxes such as 0..1 and 1..2
    // still count.
    return min_.x <= box.max_.x + tolerance && box.min_.x <= max_.x + tolerance &&
           min_.y <= box.max_.y + tolerance && box.min_.y <= max_.y + tolerance &&
           min_.z <= box.max_.z + tolerance && box.min_.z <= max_.z + tolerance;
}

double MBoundingBox::width() const {
    return empty_ ? 0.0 : max_.x - min_.x;
}
double MBoundingBox::height() const {
    return empty_ ? 0.0 : max_.y - min_.y;
}
double MBoundingBox::depth() const {
    return empty_ ? 0.0 : max_.z - min_.z;
}

MPoint MBoundingBox::center() const {
    if (empty_) return MPoint::origin;
    return MPoint(0.5 * (min_.x + max_.x), 0.5 * (min_.y + max_.y), 0.5 * (min_.z + max_.z));
}
