#pragma once
// The analytics service: the game initialises it once at start-up and sends
// nothing. It only records the initialisation, so that a run can show it
// happened exactly once. Each world is a start-up of its own: the record
// belongs to the current world.

namespace engine {

class Analytics {
 public:
  // Refused, with a warning, while no world exists.
  static void Initialize();
  static bool IsInitialized();
  // Number of Initialize calls since the current world was created.
  static int InitializeCount();
};

}  // namespace engine
