/*
 * Keeps a count of initialisations in per-world state and answers both queries from it.
 */
#include "engine/core/Analytics.h"

#include "engine/core/Debug.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
struct AnalyticsRecord {
  int initializeCount = 0;
};

// Returns null without a world, which Initialize turns into a warning and the queries read as zero
// calls.
AnalyticsRecord* CurrentRecord() {
  World* world = World::CurrentOrNull();
  return world ? &world->State<AnalyticsRecord>() : nullptr;
}
}  // namespace

void Analytics::Initialize() {
  if (AnalyticsRecord* record = CurrentRecord()) {
    ++record->initializeCount;
  } else {
    Debug::LogWarning("Analytics.Initialize: there is no world; nothing is initialised.");
  }
}

bool Analytics::IsInitialized() { return InitializeCount() > 0; }

int Analytics::InitializeCount() {
  const AnalyticsRecord* record = CurrentRecord();
  return record ? record->initializeCount : 0;
}

}  // namespace engine
