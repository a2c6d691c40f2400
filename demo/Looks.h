#pragma once
// The demo's looks, as steps of an object's building chain
// (`ObjectBuilder::With`): solids for its level objects, see-through backdrops
// and type for its screens, captions and colours for its buttons. Headless
// all of it is data only.

#include "demo/ButtonLook.h"
#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"

#include <functional>
#include <string>

namespace builder {
class ObjectBuilder;
}

namespace demo {

using LookStep = std::function<void(builder::ObjectBuilder&)>;

// What a window shows of the object: a stock mesh in `color`, `scale` times
// its unit size, its centre `offset` from the object's origin. It sits on a
// child, so that the object's own scale, and so its collider, stay as they are.
LookStep Solid(engine::MeshShape shape, const engine::Color& color, const engine::Vector3& scale = {1.0f, 1.0f, 1.0f},
               const engine::Vector3& offset = engine::Vector3(0.0f));
// A coloured image behind this UI object's children; pointers go through it.
LookStep Backdrop(const engine::Color& color);
// The ink and size of the object's text label.
LookStep Font(int fontSize, const engine::Color& ink = engine::Color::White());
// A button's colour, and a caption over the whole of it.
LookStep Captioned(std::string caption, const ButtonLook& look);

}  // namespace demo
