#pragma once
// A component with a field of every kind a file can hold, and methods that
// event-list calls in files can name, for the reader's and writer's tests.

#include "engine/core/EventList.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/EnumNames.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace serializationtest {

enum class Mood { Calm, Angry };

struct Leaf {
  static void DeclareFields(engine::FieldDeclaration<Leaf>& fields);
  int size = 1;
  engine::Ref<engine::SceneObject> other;
};

struct Shape {
  static void DeclareFields(engine::FieldDeclaration<Shape>& fields);
  virtual ~Shape() = default;
  float area = 0.0f;
};

struct Circle : Shape {
  static void DeclareFields(engine::FieldDeclaration<Circle>& fields);
  float radius = 1.0f;
};

class Probe : public engine::Component {
 public:
  static void DeclareFields(engine::FieldDeclaration<Probe>& fields);

  bool flag = false;
  int count = 3;  // kept in [0, 10]
  float speed = 1.5f;
  std::string label = "probe";
  Mood mood = Mood::Calm;
  engine::Vector3 offset{0.0f};
  engine::Quaternion turn{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Color tint = engine::Color::White();
  engine::Ref<engine::SceneObject> target;
  engine::Ref<Probe> partner;
  engine::Transform* anchor = nullptr;  // written as its object's id
  engine::EventList<> onPoke;
  Leaf leaf;
  std::vector<Leaf> leaves;
  std::vector<int> numbers;
  std::optional<std::vector<Mood>> moods;
  std::shared_ptr<Shape> shape;

  // What the methods named by event lists did, in order.
  std::vector<std::string> calls;
  // Fields as the creation hook saw them.
  int countAtAwake = -1;
  bool partnerAtAwake = false;

  void Awake() override {
    countAtAwake = count;
    partnerAtAwake = static_cast<bool>(partner);
  }
  // Written to `calls` as "TriggerEnter <other object>".
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace serializationtest

AF_ENUM_NAMES(serializationtest::Mood, {serializationtest::Mood::Calm, "Calm"},
              {serializationtest::Mood::Angry, "Angry"});
