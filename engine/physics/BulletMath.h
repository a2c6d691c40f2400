#pragma once
// Conversions between the engine's math types and Bullet's. Included by engine
// sources only, so that Bullet's headers stay out of gameplay code.

#include "engine/core/Math.h"

#include <LinearMath/btTransform.h>

namespace engine {

inline btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBullet(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBullet(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

}  // namespace engine
