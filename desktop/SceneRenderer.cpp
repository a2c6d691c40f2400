/*
 * Paints a frame in layers, each over the last: background, then what the main camera sees, then
 * the UI, which needs a world but no camera.
 */
#include "desktop/SceneRenderer.h"

#include "desktop/SdlColor.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"

#include <utility>

namespace desktop {

SceneRenderer::SceneRenderer(SDL_Renderer& renderer, std::string fontPath)
    : renderer_(&renderer), solids_(renderer), ui_(renderer, std::move(fontPath)) {}

void SceneRenderer::Draw() {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  const SDL_Color clear = ToSdlColor(background);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
  SDL_RenderClear(renderer_);
  const engine::World* world = engine::World::CurrentOrNull();
  const engine::Camera* camera = world ? engine::Camera::Main() : nullptr;
  if (camera) {
    solids_.Draw(*world, *camera);
  } else {
    // Without a camera the queued lines are dropped; kept, they would pile up and appear together
    // once a camera exists.
    solids_.DiscardDebugLines();
  }
  if (world) ui_.Draw();
}

}  // namespace desktop
