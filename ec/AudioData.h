#pragma once
// One configured sound of an entity's AudioComponent.

#include "engine/serialization/EnumNames.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
struct AudioClip;
}

namespace GameFramework::EC {

enum class AudioType : std::int32_t {
  Perpetual = 0,    // starts by itself when the entity starts
  Conditional = 1,  // played on request, by its clip's name
};

struct AudioData {
  static void DeclareFields(engine::FieldDeclaration<AudioData>& fields);
  std::shared_ptr<engine::AudioClip> audioFile;
  AudioType typeOfAudio = AudioType::Perpetual;
  std::string audioFileKey;     // overwritten at start with the clip's name
  bool audioIsLooping = false;  // Perpetual only: loop on a source of its own
};

}  // namespace GameFramework::EC

AF_ENUM_NAMES(GameFramework::EC::AudioType, {GameFramework::EC::AudioType::Perpetual, "Perpetual"},
              {GameFramework::EC::AudioType::Conditional, "Conditional"});
