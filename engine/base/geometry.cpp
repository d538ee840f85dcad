/*
 * Rectangles are combined and transformed by their min and max edges, then rebuilt as origin plus
 * size; transforms are composed and inverted in closed form.
 */
#include "engine/base/geometry.h"

#include <algorithm>

namespace engine {

Rect Rect::intersection(const Rect& r) const {
    const float x0 = std::max(getMinX(), r.getMinX());
    const float y0 = std::max(getMinY(), r.getMinY());
    const float x1 = std::min(getMaxX(), r.getMaxX());
    const float y1 = std::min(getMaxY(), r.getMaxY());
    // Rectangles that merely share an edge give the empty result here, though intersectsRect
    // counts them as meeting.
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// An empty rectangle still counts: zero() joined with {5, 5, 2, 2} gives {0, 0, 7, 7}.
Rect Rect::unionWithRect(const Rect& r) const {
    const float x0 = std::min(getMinX(), r.getMinX());
    const float y0 = std::min(getMinY(), r.getMinY());
    const float x1 = std::max(getMaxX(), r.getMaxX());
    const float y1 = std::max(getMaxY(), r.getMaxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect AffineTransform::apply(const Rect& r) const {
    // All four corners are needed, since rotation or a negative scale can make any of them the
    // extreme.
    const Vec2 p[4] = {apply(Vec2{r.getMinX(), r.getMinY()}), apply(Vec2{r.getMaxX(), r.getMinY()}),
                       apply(Vec2{r.getMinX(), r.getMaxY()}), apply(Vec2{r.getMaxX(), r.getMaxY()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// translation(10, 0).concat(scaling(2, 2)) takes x = 3 to 16: scaled first, then moved.
AffineTransform AffineTransform::concat(const AffineTransform& o) const {
    return {a * o.a + c * o.b,           b * o.a + d * o.b,           a * o.c + c * o.d,
            b * o.c + d * o.d,           a * o.tx + c * o.ty + tx,    b * o.tx + d * o.ty + ty};
}

AffineTransform AffineTransform::invert() const {
    const float det = determinant();
    if (det == 0.0f || !std::isfinite(det)) return identity();
    const float inv = 1.0f / det;
    // The offset is the negated translation put through the inverted linear part.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

}  // namespace engine
