/*
 * Registers a small class tree and queries it by type, by name and by descent. The registrations
 * stand at namespace scope, so they are in place before the tests run, and each names its direct
 * base; deeper descent has to be followed through these links.
 */
#include "engine/core/TypeRegistry.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The pure virtual method makes this the one abstract type of the tree.
struct Base {
  virtual ~Base() = default;
  virtual void Act() = 0;
};
struct Zebra : Base {
  void Act() override {}
};
struct Aardvark : Base {
  void Act() override {}
};
struct BabyAardvark : Aardvark {};

AF_REGISTER_TYPE(Base, void, "Test.Base");
AF_REGISTER_TYPE(Zebra, Base, "Test.Zebra");
AF_REGISTER_TYPE(Aardvark, Base, "Test.Animals.Aardvark");
AF_REGISTER_TYPE(BabyAardvark, Aardvark, "Test.BabyAardvark");

TEST(TypeRegistryTest, NamesAndSubclassTest) {
  const TypeInfo* info = TypeRegistry::Of<Aardvark>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->fullName, "Test.Animals.Aardvark");
  // The short name is what follows the last dot of the full name.
  EXPECT_EQ(info->shortName, "Aardvark");
  EXPECT_TRUE(TypeRegistry::Of<Base>()->isAbstract);
  EXPECT_EQ(TypeRegistry::FindByName("Test.Zebra"), TypeRegistry::Of<Zebra>());
  EXPECT_EQ(TypeRegistry::FindByName("Test.Missing"), nullptr);
  EXPECT_TRUE(TypeRegistry::IsSubclassOf(KeyOf<BabyAardvark>(), KeyOf<Base>()));
  EXPECT_FALSE(TypeRegistry::IsSubclassOf(KeyOf<Base>(), KeyOf<Base>())) << "a class does not derive from itself";
  EXPECT_FALSE(TypeRegistry::IsSubclassOf(KeyOf<Zebra>(), KeyOf<Aardvark>()));
}

TEST(TypeRegistryTest, SubclassesInStableOrder) {
  // Includes the indirect subclass and leaves out Base itself. The order is that of the full
  // names, not of registration, where Zebra comes first.
  const auto subclasses = TypeRegistry::SubclassesOf(KeyOf<Base>());
  ASSERT_EQ(subclasses.size(), 3u);
  EXPECT_EQ(subclasses[0]->fullName, "Test.Animals.Aardvark");
  EXPECT_EQ(subclasses[1]->fullName, "Test.BabyAardvark");
  EXPECT_EQ(subclasses[2]->fullName, "Test.Zebra");
}

}  // namespace
