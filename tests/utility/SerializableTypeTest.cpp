/*
 * Checks a chooser that holds one class out of a hierarchy and is saved by the class's registered
 * name. Small test hierarchies are registered first; constructing a chooser builds its list of
 * valid subclasses from that registry. Selection works on type records, while saving writes the
 * name into data and loading looks the name up again. Rejected selections are logged as errors,
 * but unknown names in saved data are not.
 */
#include "utility/SerializableEntityComponent.h"
#include "utility/SerializableType.h"

#include "ec/EntityComponent.h"
#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/World.h"
#include "engine/serialization/FieldRegistry.h"
#include "engine/serialization/ReadContext.h"
#include "engine/serialization/WriteContext.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using GameFramework::Utility::SerializableEntityComponent;
using GameFramework::Utility::SerializableType;
using engine::Debug;
using engine::TypeInfo;
using engine::TypeRegistry;
using ::testing::ElementsAre;

namespace weapons {
class Weapon {
 public:
  virtual ~Weapon() = default;
  virtual void Fire() = 0;
};
class Rifle : public Weapon {
  void Fire() override {}
};
class Cannon : public Weapon {};  // still abstract
class HeavyCannon : public Cannon {
  void Fire() override {}
};
// Has no link to Weapon, which makes it the class that a weapon chooser must refuse.
class Shovel {};
// A hierarchy of its own, so that registering a class at run time changes no other test.
class Launcher {
 public:
  virtual ~Launcher() = default;
};
class Catapult : public Launcher {};
// Left out of the registrations below on purpose: a test registers it at run time to see when the
// list of choices changes.
class Trebuchet : public Launcher {};
// Each registration gives the class, its base, or void at the top of a hierarchy, and the full
// name. That name is what gets saved and what sorts the choices, so changing one changes what the
// tests expect.
AF_REGISTER_TYPE(Weapon, void, "GameFrameworkTest.Weapons.Weapon");
AF_REGISTER_TYPE(Rifle, Weapon, "GameFrameworkTest.Weapons.Rifle");
AF_REGISTER_TYPE(Cannon, Weapon, "GameFrameworkTest.Weapons.Cannon");
AF_REGISTER_TYPE(HeavyCannon, Cannon, "GameFrameworkTest.Weapons.HeavyCannon");
AF_REGISTER_TYPE(Shovel, void, "GameFrameworkTest.Tools.Shovel");
AF_REGISTER_TYPE(Launcher, void, "GameFrameworkTest.Launchers.Launcher");
AF_REGISTER_TYPE(Catapult, Launcher, "GameFrameworkTest.Launchers.Catapult");
}  // namespace weapons

namespace {

using SerializableWeapon = SerializableType<weapons::Weapon>;
using SerializableLauncher = SerializableType<weapons::Launcher>;

std::vector<std::string> Names(const std::vector<const TypeInfo*>& types) {
  std::vector<std::string> names;
  for (const TypeInfo* type : types) names.push_back(type->shortName);
  return names;
}

// The world keeps the log that the tests read.
class SerializableTypeTest : public ::testing::Test {
 protected:
  engine::World world;
};

TEST_F(SerializableTypeTest, ValidTypesAreEverySubclassByFullNameAbstractIncluded) {
  SerializableWeapon choice;
  // HeavyCannon derives from Weapon only through Cannon, so indirect subclasses count. Weapon
  // itself is absent, and the order follows the full names, not the order of registration.
  EXPECT_THAT(Names(choice.GetValidTypes()), ElementsAre("Cannon", "HeavyCannon", "Rifle"));
  EXPECT_EQ(choice.GetBaseType(), TypeRegistry::Of<weapons::Weapon>());
}

TEST_F(SerializableTypeTest, EveryConstructionRebuildsTheSharedList) {
  SerializableLauncher first;
  // The names are copied because the list itself is shared and will change under the reference.
  const std::vector<std::string> before = Names(first.GetValidTypes());
  TypeRegistry::Register(engine::KeyOf<weapons::Trebuchet>(), "GameFrameworkTest.Launchers.Trebuchet",
                         engine::KeyOf<weapons::Launcher>(), false);
  // Registering alone leaves the list as it was; constructing the second chooser rebuilds it, and
  // the first one sees the new entry because both return the same list object.
  EXPECT_EQ(Names(first.GetValidTypes()), before);
  SerializableLauncher second;
  EXPECT_THAT(Names(first.GetValidTypes()), ElementsAre("Catapult", "Trebuchet"));
  EXPECT_EQ(&first.GetValidTypes(), &second.GetValidTypes());
}

TEST_F(SerializableTypeTest, EntityComponentChoicesAreItsConcreteAndAbstractSubclassesInNameOrder) {
  SerializableEntityComponent choice;
  const auto& types = choice.GetValidTypes();
  const auto* life = TypeRegistry::FindByName("GameFramework.EC.LifeComponent");
  // A failed lookup must stop the test here: the search below would otherwise look for a null
  // pointer and report a misleading failure.
  ASSERT_NE(life, nullptr);
  EXPECT_NE(std::find(types.begin(), types.end(), life), types.end());
  EXPECT_EQ(std::find(types.begin(), types.end(), TypeRegistry::Of<GameFramework::EC::EntityComponent>()), types.end());
  EXPECT_TRUE(std::is_sorted(types.begin(), types.end(),
                             [](const TypeInfo* a, const TypeInfo* b) { return a->fullName < b->fullName; }));
  // The list depends on what is registered in the whole program, so the test checks the rule for
  // each entry and does not fix the full contents.
  for (const TypeInfo* type : types) {
    EXPECT_TRUE(TypeRegistry::IsSubclassOf(type->key, engine::KeyOf<GameFramework::EC::EntityComponent>()))
        << type->fullName;
  }
}

TEST_F(SerializableTypeTest, SelectionSurvivesSaveAndLoad) {
  SerializableWeapon saved;
  saved.SetSelectedType(TypeRegistry::Of<weapons::HeavyCannon>());
  // Selecting a type is followed by this call before data is read, and data is copied in before
  // the matching load call: the two hooks carry the selection to and from the saved name.
  saved.OnBeforeSerialize();
  EXPECT_EQ(saved.data, "GameFrameworkTest.Weapons.HeavyCannon");

  SerializableWeapon loaded;
  loaded.data = saved.data;
  loaded.OnAfterDeserialize();
  EXPECT_EQ(loaded.GetSelectedType(), TypeRegistry::Of<weapons::HeavyCannon>());

  SerializableWeapon none;
  none.OnBeforeSerialize();
  EXPECT_EQ(none.data, "");
  // The chooser still holds HeavyCannon from the first load, so the null below shows that loading
  // replaces an old selection and does not merely leave an unset one.
  loaded.data = none.data;
  loaded.OnAfterDeserialize();
  EXPECT_EQ(loaded.GetSelectedType(), nullptr);
}

TEST_F(SerializableTypeTest, UnknownSavedNameLoadsAsNoneSilently) {
  SerializableWeapon loaded;
  // A type is selected beforehand so that the null result proves the unknown name cleared it. The
  // log must stay empty, unlike when a wrong type is set directly.
  loaded.SetSelectedType(TypeRegistry::Of<weapons::Rifle>());
  loaded.data = "GameFrameworkTest.Weapons.Removed";
  loaded.OnAfterDeserialize();
  EXPECT_EQ(loaded.GetSelectedType(), nullptr);
  EXPECT_TRUE(Debug::Entries().empty());
}

TEST_F(SerializableTypeTest, SelectingAClassOutsideTheHierarchyKeepsTheSelection) {
  SerializableWeapon choice;
  choice.SetSelectedType(TypeRegistry::Of<weapons::Rifle>());
  // Two refusals follow one valid choice: an unrelated class and the base itself. Each logs one
  // error and leaves Rifle selected, so the entries can be checked in call order.
  choice.SetSelectedType(TypeRegistry::Of<weapons::Shovel>());
  choice.SetSelectedType(TypeRegistry::Of<weapons::Weapon>());
  EXPECT_EQ(choice.GetSelectedType(), TypeRegistry::Of<weapons::Rifle>());
  ASSERT_EQ(Debug::Entries().size(), 2u);
  EXPECT_EQ(Debug::Entries()[0].level, engine::LogLevel::Error);
  EXPECT_EQ(Debug::Entries()[0].text,
            "Tried to set selected type to GameFrameworkTest.Tools.Shovel which does not inherit from base class "
            "GameFrameworkTest.Weapons.Weapon.");
  EXPECT_EQ(Debug::Entries()[1].text,
            "Tried to set selected type to GameFrameworkTest.Weapons.Weapon which does not inherit from base class "
            "GameFrameworkTest.Weapons.Weapon.")
      << "the base itself does not count";
}

TEST_F(SerializableTypeTest, DebugReadLogsTheShortName) {
  SerializableWeapon choice;
  // Three reads give two entries, since the one passed false logs nothing. The first has no type
  // to name and ends after the colon.
  choice.GetSelectedType(true);
  choice.SetSelectedType(TypeRegistry::Of<weapons::Rifle>());
  choice.GetSelectedType(false);
  choice.GetSelectedType(true);
  ASSERT_EQ(Debug::Entries().size(), 2u);
  EXPECT_EQ(Debug::Entries()[0].text, "Selected Type was: ");
  EXPECT_EQ(Debug::Entries()[0].level, engine::LogLevel::Info);
  EXPECT_EQ(Debug::Entries()[1].text, "Selected Type was: Rifle");
}

}  // namespace

// Files hold a chooser as its "data": a known name selects the class, an
// unknown one selects none silently and is kept for the next write.
TEST_F(SerializableTypeTest, AChooserInAFileSelectsByNameAndKeepsAnUnknownName) {
  using engine::FieldRegistry;
  using engine::Json;
  // The key tells the registry which class's fields to read or write, as the object is handed over
  // only by its address.
  const engine::TypeKey key = engine::KeyOf<SerializableEntityComponent>();
  engine::ReadContext reading;
  SerializableEntityComponent known;
  SerializableEntityComponent unknown;
  FieldRegistry::ReadFields(key, &known, Json{{"data", "GameFramework.EC.LifeComponent"}}, reading);
  FieldRegistry::ReadFields(key, &unknown, Json{{"data", "GameFramework.EC.Removed"}}, reading);
  EXPECT_EQ(known.GetSelectedType(), TypeRegistry::FindByName("GameFramework.EC.LifeComponent"));
  EXPECT_EQ(unknown.GetSelectedType(), nullptr);
  EXPECT_TRUE(Debug::Entries().empty());

  engine::WriteContext writing;
  // The selection is null, yet the write gives back the name that was read, so loading and saving
  // a file does not lose a class this program does not know. A known chooser writes its new
  // selection instead, replacing the name it was loaded with.
  EXPECT_EQ(FieldRegistry::WriteFields(key, &unknown, writing), (Json{{"data", "GameFramework.EC.Removed"}}));
  known.SetSelectedType(TypeRegistry::FindByName("GameFramework.EC.MovementComponent"));
  EXPECT_EQ(FieldRegistry::WriteFields(key, &known, writing), (Json{{"data", "GameFramework.EC.MovementComponent"}}));
}
