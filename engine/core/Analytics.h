#pragma once
// The analytics service: the game initialises it once at start-up and sends
// nothing. It only records the initialisation, so that a run can show it
// happened exactly once. Program-wide, like the SDK it stands in for.

namespace engine {

class Analytics {
 public:
  static void Initialize();
  static bool IsInitialized();
  // Number of Initialize calls since the program started.
  static int InitializeCount();
};

}  // namespace engine
