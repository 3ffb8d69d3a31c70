// Appending a node-space rectangle to the frame as a quad; shared by the drawing nodes.
#pragma once

#include "engine/core/Node.h"
#include "engine/render/Renderer.h"

namespace engine::internal {

inline DrawCommand makeQuad(const VisitState& state, const Rect& local, DrawCommand::Kind kind, Color4B color) {
    DrawCommand c;
    c.kind = kind;
    const AffineTransform& t = state.transform;
    c.bl = t.apply({local.getMinX(), local.getMinY()});
    c.br = t.apply({local.getMaxX(), local.getMinY()});
    c.tl = t.apply({local.getMinX(), local.getMaxY()});
    c.tr = t.apply({local.getMaxX(), local.getMaxY()});
    c.color = color;
    c.clip = state.clip;
    return c;
}

inline Color4B tinted(Color3B color, uint8_t opacity) { return Color4B{color, opacity}; }

}  // namespace engine::internal
