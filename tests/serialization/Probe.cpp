/*
 * Registers the probe component and its helper records under the names that scene files use, and
 * lists their fields for reading and writing. The key given with a member in DeclareFields is the
 * key the tests spell in their JSON, so renaming one breaks those files. The registered methods
 * are what event-list calls name, and each appends an entry to `calls`, so a test can compare what
 * ran and in what order.
 */
#include "serialization/Probe.h"

#include "engine/core/MethodRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialization/FieldDeclaration.h"

namespace serializationtest {

AF_REGISTER_TYPE(Probe, engine::Component, "Tests.Probe");
AF_REGISTER_FIELDS(Probe, engine::Component);
AF_REGISTER_METHOD(
    Probe, "Ping", +[](Probe& probe) { probe.calls.push_back("Ping"); });
// std::to_string prints six decimals, so an argument of 2.5 is recorded as "Add 2.500000".
AF_REGISTER_METHOD(
    Probe, "Add", +[](Probe& probe, float amount) { probe.calls.push_back("Add " + std::to_string(amount)); });
AF_REGISTER_METHOD(
    Probe, "Greet", +[](Probe& probe, engine::SceneObject& other) { probe.calls.push_back("Greet " + other.Name()); });
AF_REGISTER_FIELDS(Leaf, void);
AF_REGISTER_TYPE(Shape, void, "Tests.Shape");
AF_REGISTER_FIELDS(Shape, void);
AF_REGISTER_TYPE(Circle, Shape, "Tests.Circle");
AF_REGISTER_FIELDS(Circle, Shape);

void Probe::OnTriggerEnter(engine::Collider& other) { calls.push_back("TriggerEnter " + other.Owner().Name()); }

void Leaf::DeclareFields(engine::FieldDeclaration<Leaf>& fields) {
  fields.Add("size", &Leaf::size);
  fields.Add("other", &Leaf::other);
}

void Shape::DeclareFields(engine::FieldDeclaration<Shape>& fields) { fields.Add("area", &Shape::area); }

void Circle::DeclareFields(engine::FieldDeclaration<Circle>& fields) {
  fields.Add("radius", &Circle::radius).Range(0.0, 5.0);
}

void Probe::DeclareFields(engine::FieldDeclaration<Probe>& fields) {
  fields.Add("flag", &Probe::flag);
  fields.Add("count", &Probe::count).Range(0, 10);
  fields.Add("speed", &Probe::speed).ShowWhen("flag", true);
  // The last argument turns the condition round: the field is shown for Calm and hidden for Angry.
  fields.Add("label", &Probe::label).ShowWhen("mood", Mood::Angry, true);
  fields.Add("mood", &Probe::mood);
  fields.Add("offset", &Probe::offset);
  fields.Add("turn", &Probe::turn);
  fields.Add("tint", &Probe::tint);
  fields.Add("target", &Probe::target);
  fields.Add("partner", &Probe::partner);
  fields.Add("anchor", &Probe::anchor);
  fields.Add("onPoke", &Probe::onPoke);
  fields.Add("leaf", &Probe::leaf);
  fields.Add("leaves", &Probe::leaves);
  fields.Add("numbers", &Probe::numbers);
  fields.Add("moods", &Probe::moods);
  fields.Add("shape", &Probe::shape);
}

}  // namespace serializationtest
