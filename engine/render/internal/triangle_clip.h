#pragma once

// Cuts triangles to a rectangle before they reach the renderer. SDL's
// software renderer maps textures wrongly on triangles that it has to clip
// itself (a picture larger than the screen shows a shifted wedge), so the
// backend hands it only geometry that lies inside the clip.

#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/render_context.h"

namespace engine {

// Clips the triangle (a, b, c) to `rect` and appends the part inside as a
// convex polygon of 0 or 3 to 7 vertices, with texture coordinates and
// colours interpolated along the cut edges. Returns the number appended.
int clipTriangleToRect(const Vertex& a, const Vertex& b, const Vertex& c, const Rect& rect,
                       std::vector<Vertex>& polygon);

}  // namespace engine
