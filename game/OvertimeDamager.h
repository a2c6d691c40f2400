#pragma once
// Drains the player's health while the player is behind it and near (a fire,
// a gas cloud ahead on the track). The level's event lists switch it off and
// on; its start is announced once.

#include "engine/core/EventList.h"
#include "engine/scene/Component.h"
#include "engine/serialization/FieldDeclarationFwd.h"

class OvertimeDamager final : public engine::Component {
 public:
  static void DeclareFields(engine::FieldDeclaration<OvertimeDamager>& fields);
  float damagePerSecond = 4.0f;
  // Invoked once, when the damage first begins.
  engine::EventList<> onStartDamaging;

  bool DoDamage() const { return doDamage; }
  void SetDoDamage(bool value) { doDamage = value; }
  bool Started() const { return started; }

  void Update() override;
  engine::UpdatePhase Phases() const override { return engine::UpdatePhase::Frame; }

 private:
  bool doDamage = true;
  bool started = false;
};
