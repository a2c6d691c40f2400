#include "engine/core/Analytics.h"

namespace engine {

namespace {
int& Count() {
  static int count = 0;
  return count;
}
}  // namespace

void Analytics::Initialize() { ++Count(); }
bool Analytics::IsInitialized() { return Count() > 0; }
int Analytics::InitializeCount() { return Count(); }

}  // namespace engine
