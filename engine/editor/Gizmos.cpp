/*
 * Forwards each line to the sink with the colour current at that moment.
 */
#include "engine/editor/Gizmos.h"

#include "engine/editor/GizmoSink.h"

namespace engine {

void Gizmos::DrawLine(const Vector3& from, const Vector3& to) { sink_->DrawLine(from, to, color_); }

}  // namespace engine
