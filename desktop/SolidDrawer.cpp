/*
 * Paints meshes, particles and lines with SDL's 2D calls, using draw order in place of a depth
 * buffer. Draw() projects, culls and shades each mesh into a range of unsorted_, sorts the meshes
 * by depth and copies their ranges into one batch, farthest first. Particles, line renderers and
 * debug lines follow in that order, so they cover meshes even when they lie behind them. Draw()
 * sets windowHeight_ first because ToWindow() depends on it.
 */
#include "desktop/SolidDrawer.h"

#include "desktop/SdlColor.h"
#include "desktop/StockMesh.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <limits>

namespace desktop {

namespace {

using engine::Color;
using engine::Vector3;

// A light from above and behind the usual camera, so that faces turned to the
// viewer and up are bright and the sides darker.
const Vector3 kToLight = engine::Vec3::Normalized({-0.35f, 0.85f, -0.4f});
constexpr float kAmbient = 0.45f;

// Brightness runs from kAmbient for faces turned away from the light to 1 for faces square to it:
// a dot product of 0.5 gives 0.45 + 0.55 * 0.5 = 0.725. Alpha is left as it is.
Color Shaded(const Color& base, const Vector3& unitNormal) {
  const float light = kAmbient + (1.0f - kAmbient) * std::max(0.0f, glm::dot(unitNormal, kToLight));
  return {base.r * light, base.g * light, base.b * light, base.a};
}

Color MaterialColor(const engine::Renderer& renderer) {
  const auto& material = renderer.SharedMaterial();
  return material ? material->color : Color::White();
}

constexpr float kParticleSize = 14.0f;
constexpr float kParticleDistance = 8.0f;
constexpr Color kParticle{1.0f, 0.85f, 0.35f, 1.0f};

bool Drawn(const engine::Renderer& renderer) { return renderer.IsLive() && renderer.Enabled(); }

}  // namespace

void SolidDrawer::Draw(const engine::World& world, const engine::Camera& camera) {
  windowHeight_ = static_cast<float>(engine::Screen::Height());

  meshes_.clear();
  world.FindObjectsOfType(meshes_);
  solids_.clear();
  unsorted_.clear();
  for (const engine::MeshRenderer* mesh : meshes_) {
    if (Drawn(*mesh)) AddMesh(camera, *mesh);
  }
  // Farther meshes come first so that nearer ones paint over them. Equal depths fall back to the
  // order of collection, because std::sort alone promises no order for ties and overlapping meshes
  // could swap between frames.
  std::sort(solids_.begin(), solids_.end(), [](const Solid& a, const Solid& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.first < b.first;
  });
  vertices_.clear();
  for (const Solid& solid : solids_) {
    const auto first = unsorted_.begin() + static_cast<std::ptrdiff_t>(solid.first);
    vertices_.insert(vertices_.end(), first, first + static_cast<std::ptrdiff_t>(solid.count));
  }
  // The triangles are painted in the order of the array, so one call for all meshes keeps the
  // sorting.
  if (!vertices_.empty()) {
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
  }

  particleSystems_.clear();
  world.FindObjectsOfType(particleSystems_);
  for (const engine::ParticleSystem* system : particleSystems_) {
    if (system->IsLive() && system->Enabled()) DrawParticles(camera, *system);
  }

  lines_.clear();
  world.FindObjectsOfType(lines_);
  for (const engine::LineRenderer* line : lines_) {
    if (Drawn(*line)) DrawLineRenderer(camera, *line);
  }
  for (const DebugLine& line : debugLines_) DrawLine(camera, line.from, line.to, line.color);
  // Debug lines last one frame; whoever wants them to stay has to add them again.
  debugLines_.clear();
}

void SolidDrawer::AddDebugLine(const Vector3& from, const Vector3& to, const Color& color) {
  debugLines_.push_back({from, to, color});
}

void SolidDrawer::AddMesh(const engine::Camera& camera, const engine::MeshRenderer& renderer) {
  const StockMesh& mesh = StockMesh::Of(renderer.shape);
  const engine::Matrix4 toWorld = renderer.GetTransform().LocalToWorldMatrix();
  // A mirroring scale turns the winding, and with it the normals.
  const float handedness = glm::determinant(glm::mat3(toWorld)) < 0.0f ? -1.0f : 1.0f;
  // Each vertex is projected once and shared by the triangles that index it.
  projected_.resize(mesh.vertices.size());
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    const Vector3 world(toWorld * engine::Vector4(mesh.vertices[i], 1.0f));
    projected_[i] = {world, camera.WorldToScreenPoint(world)};
  }

  // A mesh is placed by its farthest corner, culled faces included. A floor reaching to depth 30
  // is thus painted before a box on it whose farthest corner is at 12.
  float farthest = -std::numeric_limits<float>::infinity();
  for (const Projected& corner : projected_) farthest = std::max(farthest, corner.screen.z);
  // An index, not a pointer, marks the start of the range, since unsorted_ may reallocate as it
  // grows.
  const std::size_t first = unsorted_.size();

  const Color base = MaterialColor(renderer);
  const Vector3 eye = camera.GetTransform().Position();
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Projected* corners[3] = {&projected_[mesh.indices[i]], &projected_[mesh.indices[i + 1]],
                                   &projected_[mesh.indices[i + 2]]};
    // True only when all three corners lie past the same plane. A triangle crossing the near plane
    // is kept and cut later; one crossing the far plane is drawn whole.
    const auto beyond = [&](float limit, bool nearSide) {
      return std::all_of(corners, corners + 3, [&](const Projected* c) {
        return nearSide ? c->screen.z < limit : c->screen.z > limit;
      });
    };
    if (beyond(camera.nearClipPlane, true) || beyond(camera.farClipPlane, false)) continue;

    Vector3 normal = handedness * glm::cross(corners[1]->world - corners[0]->world, corners[2]->world - corners[0]->world);
    // The squared length of the cross product is near zero for a triangle without area, which has
    // no direction to normalize.
    if (glm::dot(normal, normal) < 1e-12f) continue;
    // The face is turned away from the eye. Two-sided meshes keep it with the normal flipped, so
    // that it is lit as the side being seen.
    if (glm::dot(normal, eye - corners[0]->world) <= 0.0f) {
      if (!mesh.twoSided) continue;
      normal = -normal;
    }
    AddTriangle(camera, corners, ToSdlColor(Shaded(base, glm::normalize(normal))));
  }
  // A mesh with no triangle left gets no entry, so sorting and copying see only ranges with
  // vertices.
  if (unsorted_.size() > first) solids_.push_back({farthest, first, unsorted_.size() - first});
}

// Cuts off the part in front of the near plane, where the projection flips.
void SolidDrawer::AddTriangle(const engine::Camera& camera, const Projected* corners[3], const SDL_Color& color) {
  const float near = camera.nearClipPlane;
  // Cutting a triangle with one plane leaves at most four corners: four when one corner is cut
  // off, three when two are.
  Vector3 clipped[4];
  int count = 0;
  for (int i = 0; i < 3; ++i) {
    const Projected& a = *corners[i];
    const Projected& b = *corners[(i + 1) % 3];
    const bool aInside = a.screen.z >= near;
    if (aInside) clipped[count++] = a.screen;
    if (aInside != (b.screen.z >= near)) {
      // The ends lie on different sides, so the divisor is not zero. With near at 1 and depths 3
      // and -1, t = (1 - 3) / (-1 - 3) = 0.5. The cut is made in world space and then projected,
      // because the screen position of a corner behind the near plane is no use for interpolation.
      const float t = (near - a.screen.z) / (b.screen.z - a.screen.z);
      clipped[count++] = camera.WorldToScreenPoint(engine::Vec3::Lerp(a.world, b.world, t));
    }
  }
  AddClipped(clipped, count, color);
}

void SolidDrawer::AddClipped(const Vector3* screen, int count, const SDL_Color& color) {
  // Splits the convex outline into a fan around corner 0: four corners give triangles 0, 1, 2 and
  // 0, 2, 3, and fewer than three give none.
  for (int i = 1; i + 1 < count; ++i) {
    for (const int corner : {0, i, i + 1}) unsorted_.push_back({ToWindow(screen[corner]), color, {0.0f, 0.0f}});
  }
}

void SolidDrawer::DrawLineRenderer(const engine::Camera& camera, const engine::LineRenderer& line) {
  const auto& points = line.Positions();
  const int count = static_cast<int>(points.size());
  if (count < 2) return;
  // A loop gets one more segment back to the start, where the index wraps through the modulo: four
  // points make four segments closed and three open. Two points never loop, as that would draw the
  // same line twice.
  const int segments = line.loop && count > 2 ? count : count - 1;
  const engine::Transform& transform = line.GetTransform();
  const auto at = [&](int index) {
    const Vector3& point = points[static_cast<std::size_t>(index % count)];
    return line.useWorldSpace ? point : transform.TransformPoint(point);
  };
  for (int i = 0; i < segments; ++i) {
    // Each segment has one flat colour, taken at its middle: four segments sample the gradient at
    // 0.125, 0.375, 0.625 and 0.875.
    const float along = (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
    DrawLine(camera, at(i), at(i + 1), Color::Lerp(line.startColor, line.endColor, along));
  }
}

void SolidDrawer::DrawLine(const engine::Camera& camera, const Vector3& from, const Vector3& to, const Color& color) {
  const float near = camera.nearClipPlane;
  Vector3 a = camera.WorldToScreenPoint(from);
  Vector3 b = camera.WorldToScreenPoint(to);
  if (a.z < near && b.z < near) return;
  if (a.z < near || b.z < near) {
    // Works whichever end is in front of the near plane; the cut point then replaces that end.
    const float t = (near - a.z) / (b.z - a.z);
    const Vector3 cut = camera.WorldToScreenPoint(engine::Vec3::Lerp(from, to, t));
    (a.z < near ? a : b) = cut;
  }
  const SDL_Color sdl = ToSdlColor(color);
  SDL_SetRenderDrawColor(renderer_, sdl.r, sdl.g, sdl.b, sdl.a);
  const SDL_FPoint start = ToWindow(a);
  const SDL_FPoint end = ToWindow(b);
  SDL_RenderDrawLineF(renderer_, start.x, start.y, end.x, end.y);
}

// Draws each particle as a square that shrinks with depth: 14 pixels at depth 8, 7 at depth 16,
// held between 3 and 42. Squares are painted in list order, without sorting by depth.
void SolidDrawer::DrawParticles(const engine::Camera& camera, const engine::ParticleSystem& system) {
  for (const engine::Particle& particle : system.Particles()) {
    const Vector3 screen = camera.WorldToScreenPoint(particle.position);
    if (screen.z < camera.nearClipPlane) continue;
    // Nearer particles look larger; a square of kParticleSize pixels at kParticleDistance.
    const float size = std::clamp(kParticleSize * kParticleDistance / screen.z, 3.0f, 3.0f * kParticleSize);
    // Falls from 1 to 0 over the particle's life, and alpha with it from full to 0.3, so halfway
    // it is 0.65. A lifetime of zero or less skips the division and counts as fresh.
    const float fade = particle.lifetime > 0.0f ? 1.0f - std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f) : 1.0f;
    const SDL_Color sdl = ToSdlColor({kParticle.r, kParticle.g, kParticle.b, kParticle.a * (0.3f + 0.7f * fade)});
    SDL_SetRenderDrawColor(renderer_, sdl.r, sdl.g, sdl.b, sdl.a);
    const SDL_FPoint at = ToWindow(screen);
    const SDL_FRect square{at.x - size * 0.5f, at.y - size * 0.5f, size, size};
    SDL_RenderFillRectF(renderer_, &square);
  }
}

// Engine y grows upwards and window y downwards, so only y is mirrored; depth is dropped here.
SDL_FPoint SolidDrawer::ToWindow(const Vector3& screen) const { return {screen.x, windowHeight_ - screen.y}; }

}  // namespace desktop
