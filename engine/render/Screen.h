#pragma once
// The current world's screen size in pixels (1080 x 1920 unless set).

namespace engine {

class Screen {
 public:
  static int Width();
  static int Height();
  // Refused (error logged) unless both are positive.
  static void SetResolution(int width, int height);
};

}  // namespace engine
