#include "demo/harness/Screenshots.h"

#include "demo/harness/LevelObserver.h"
#include "demo/harness/PreviewObserver.h"
#include "demo/harness/RunnerOutput.h"
#include "engine/scene/Scene.h"

#ifdef DEMO_SCREENSHOTS
#include "desktop/OffscreenView.h"
#endif

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>
#include <utility>

namespace demo {

namespace {

// "Level 1" as "level-1".
std::string Slug(std::string_view text) {
  std::string slug;
  for (const char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      slug += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (!slug.empty() && slug.back() != '-') {
      slug += '-';
    }
  }
  while (!slug.empty() && slug.back() == '-') slug.pop_back();
  return slug;
}

constexpr std::string_view kPlaying = "playing";

// The event a status line reports, when it is one worth a picture: the menu,
// play, the end screen by name ("level-complete", "game-over", ...), the pause,
// the player respawned at a checkpoint, the player painted or turned into a
// tank by the road's gates, an artillery hit, a missile closing in on the
// player and the rocket set taken up; in the preview, its panel up, an effect
// at its fullest ("effect-spray") and the info.
std::string EventOf(std::string_view status) {
  status = status.substr(0, status.find(LevelObserver::kPlayerAt));
  status = status.substr(0, status.find(PreviewObserver::kBeltAt));
  if (status.starts_with("preview up:")) return "panel";
  if (status.starts_with("info shown")) return "info";
  if (status.starts_with("effect ") && status.ends_with(" particles in the air")) {
    const std::size_t open = status.find('(');
    const std::size_t close = status.find(')');
    if (open != std::string_view::npos && close > open) return "effect-" + Slug(status.substr(open + 1, close - open - 1));
  }
  if (status.starts_with("armed:")) return "armed";
  if (status.starts_with("menu up:")) return "menu";
  if (status.starts_with("playing:")) return std::string(kPlaying);
  if (status.starts_with("paused:")) return "paused";
  if (status.starts_with("painted")) return "painted";
  if (status.starts_with("turned into a tank")) return "tank";
  if (status.starts_with("respawned at")) return "respawned";
  if (status.starts_with("artillery hit")) return "artillery-hit";
  if (status.starts_with("missile of") && status.find("closing in") != std::string_view::npos) return "missile";
  if (status.starts_with("ended:")) {
    std::string_view screen = status.substr(status.rfind(", ") + 2);
    if (screen.ends_with(" screen")) screen.remove_suffix(std::string_view(" screen").size());
    return Slug(screen);
  }
  return {};
}

std::string NumberedPng(int number, const std::string& name) {
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "%02d-", number);
  return prefix + name + ".png";
}

}  // namespace

bool Screenshots::TakeOption(int& argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) != "--shots") continue;
    if (i + 1 >= argc) {
      ReportError("--shots needs a directory");
      return false;
    }
    dir_ = argv[i + 1];
    for (int j = i; j + 2 < argc; ++j) argv[j] = argv[j + 2];
    argc -= 2;
    break;
  }
  if (dir_.empty()) return true;
#ifdef DEMO_SCREENSHOTS
  std::error_code error;
  std::filesystem::create_directories(dir_, error);
  if (error) {
    ReportError("--shots " + dir_ + ": cannot make the directory: " + error.message());
    return false;
  }
  // Found out now rather than at the first level event.
  const std::string probe = (std::filesystem::path(dir_) / ".write-check.png").string();
  if (const std::string problem = WriteProblem(probe); !problem.empty()) {
    ReportError("--shots " + dir_ + ": cannot write a screenshot there: " + problem);
    return false;
  }
  // Opened on the first shot, once the world has its screen size.
  auto view = std::make_shared<std::unique_ptr<desktop::OffscreenView>>();
  save_ = [view](const std::string& path, bool editorView) {
    if (!*view) *view = std::make_unique<desktop::OffscreenView>();
    return (*view)->SaveScreenshot(path, editorView);
  };
  return true;
#else
  ReportError("--shots needs the desktop front end, which this build lacks (SDL2 not found)");
  return false;
#endif
}

Screenshots::LineSink Screenshots::Watch(LineSink status) {
  if (!save_) return status;
  return [this, status = std::move(status)](const std::string& line) {
    status(line);
    const std::string event = EventOf(line);
    if (event.empty()) return;
    const std::string name =
        series_.empty() ? Slug(engine::SceneManager::GetActiveScene().name) + "-" + event : event;
    // A level reloaded before its menu was left reports the same menu again.
    if (name == last_) return;
    last_ = name;
    Take(name, false);
    if (event == kPlaying) Take(Slug(engine::SceneManager::GetActiveScene().name) + "-editor-view", true);
  };
}

void Screenshots::Take(const std::string& name, bool editorView) {
  const std::string file = NumberedPng(taken_ + 1, name);
  const std::string path = (std::filesystem::path(dir_) / (series_.empty() ? file : series_ + "-" + file)).string();
  if (!save_(path, editorView)) {
    ReportError("Could not write the screenshot " + path + ".");
    return;
  }
  ++taken_;
  std::printf("-- screenshot %s\n", path.c_str());
}

}  // namespace demo
