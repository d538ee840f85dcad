/*
 * Trims a triangle to an upright rectangle by cutting it against one side at a time. The four
 * passes swap two vectors as input and output, so each works on what the one before left, and the
 * fourth leaves its result in the first vector. Corners made on a cut edge get blended position,
 * texture coordinates and colour.
 */
#include "engine/render/internal/triangle_clip.h"

#include <cmath>

namespace engine {
namespace {

uint8_t mix(uint8_t from, uint8_t to, float t) {
    return static_cast<uint8_t>(std::lround(from + (static_cast<float>(to) - from) * t));
}

Vertex lerp(const Vertex& p, const Vertex& q, float t) {
    Vertex v;
    v.position = p.position + (q.position - p.position) * t;
    v.uv = p.uv + (q.uv - p.uv) * t;
    v.color = Color4B(mix(p.color.r, q.color.r, t), mix(p.color.g, q.color.g, t), mix(p.color.b, q.color.b, t),
                      mix(p.color.a, q.color.a, t));
    return v;
}

// One Sutherland-Hodgman pass against the half-plane where `distance` >= 0.
template <class Distance>
void clipAgainst(const std::vector<Vertex>& in, std::vector<Vertex>& out, Distance distance) {
    out.clear();
    const size_t n = in.size();
    for (size_t i = 0; i < n; ++i) {
        const Vertex& p = in[i];
        const Vertex& q = in[(i + 1) % n];
        const float dp = distance(p), dq = distance(q);
        if (dp >= 0) out.push_back(p);
        // An edge that changes sides adds its crossing point: distances 3 and -1 give t = 3 / 4.
        // The signs differ here, so the divisor is not zero.
        if ((dp >= 0) != (dq >= 0)) out.push_back(lerp(p, q, dp / (dp - dq)));
    }
}

}  // namespace

int clipTriangleToRect(const Vertex& a, const Vertex& b, const Vertex& c, const Rect& rect,
                       std::vector<Vertex>& polygon) {
    std::vector<Vertex> work = {a, b, c}, next;
    next.reserve(8);
    clipAgainst(work, next, [&](const Vertex& v) { return v.position.x - rect.getMinX(); });
    clipAgainst(next, work, [&](const Vertex& v) { return rect.getMaxX() - v.position.x; });
    clipAgainst(work, next, [&](const Vertex& v) { return v.position.y - rect.getMinY(); });
    clipAgainst(next, work, [&](const Vertex& v) { return rect.getMaxY() - v.position.y; });
    if (work.size() < 3) return 0;
    // Added behind what the caller already holds; the vector is not cleared here.
    polygon.insert(polygon.end(), work.begin(), work.end());
    return static_cast<int>(work.size());
}

}  // namespace engine
