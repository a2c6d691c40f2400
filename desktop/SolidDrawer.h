#pragma once
// Draws the scene's mesh renderers through a camera as flat-shaded solids,
// back to front, then the live particles of its particle systems as small
// squares fading with age, then its line renderers and the frame's debug
// lines as lines.
// There is no depth buffer: the solids are convex and their back faces are
// dropped, so one solid's faces never cover each other, and whole solids are
// painted in the order of their farthest corner. That keeps a long ground or
// road behind what stands on it, where a sort by centres would not. The
// buffers are kept from frame to frame, so a steady scene draws without
// allocating.

#include "engine/core/Math.h"

#include <SDL.h>

#include <vector>

namespace engine {
class Camera;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class World;
}  // namespace engine

namespace desktop {

struct StockMesh;

class SolidDrawer {
 public:
  explicit SolidDrawer(SDL_Renderer& renderer) : renderer_(&renderer) {}

  void Draw(const engine::World& world, const engine::Camera& camera);
  // A line drawn with the next frame only (spline outlines and other debug lines).
  void AddDebugLine(const engine::Vector3& from, const engine::Vector3& to, const engine::Color& color);
  // For a frame drawn without a camera.
  void DiscardDebugLines() { debugLines_.clear(); }

 private:
  // The triangles of one solid among the frame's vertices.
  struct Solid {
    float depth;  // of the farthest corner: the sort key
    std::size_t first;
    std::size_t count;
  };
  struct Projected {
    engine::Vector3 world;
    engine::Vector3 screen;  // pixels, y up; z is the depth along the camera's view
  };
  struct DebugLine {
    engine::Vector3 from;
    engine::Vector3 to;
    engine::Color color;
  };

  void AddMesh(const engine::Camera& camera, const engine::MeshRenderer& renderer);
  void AddTriangle(const engine::Camera& camera, const Projected* corners[3], const SDL_Color& color);
  void AddClipped(const engine::Vector3* screen, int count, const SDL_Color& color);
  void DrawParticles(const engine::Camera& camera, const engine::ParticleSystem& system);
  void DrawLineRenderer(const engine::Camera& camera, const engine::LineRenderer& line);
  void DrawLine(const engine::Camera& camera, const engine::Vector3& from, const engine::Vector3& to,
                const engine::Color& color);
  SDL_FPoint ToWindow(const engine::Vector3& screen) const;

  SDL_Renderer* renderer_;  // non-owning; the window's
  float windowHeight_ = 0.0f;
  std::vector<engine::MeshRenderer*> meshes_;
  std::vector<engine::LineRenderer*> lines_;
  std::vector<engine::ParticleSystem*> particleSystems_;
  std::vector<Projected> projected_;
  std::vector<Solid> solids_;
  std::vector<SDL_Vertex> unsorted_;  // the solids' triangles in the order they were added
  std::vector<SDL_Vertex> vertices_;  // the same, back to front
  std::vector<DebugLine> debugLines_;
};

}  // namespace desktop
