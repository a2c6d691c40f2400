#pragma once
// A subclass of T chosen in the editor, saved as its dotted full name
// ("GameFramework.EC.LifeComponent", empty for none). The class list behind the
// editor's drop-down is shared by every instance of one T and rebuilt by each
// construction from the type registry. Files hold the saved form as the field
// "data" of each concrete chooser.

#include "utility/ISerializableTypeData.h"

#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"
#include "engine/serialization/FieldDeclarationFwd.h"

#include <string>
#include <utility>
#include <vector>

namespace GameFramework::Utility {

template <class T>
class SerializableType : public ISerializableTypeData {
 public:
  SerializableType() { ValidTypes() = engine::TypeRegistry::SubclassesOf(engine::KeyOf<T>()); }

  const engine::TypeInfo* GetSelectedType(bool debug = false) override;
  // Refused (error logged, selection kept) unless `type` derives from T; T itself does not.
  void SetSelectedType(const engine::TypeInfo* type);
  const engine::TypeInfo* GetBaseType() const override { return engine::TypeRegistry::Of<T>(); }
  // Every class deriving from T, abstract ones included, sorted by full name.
  const std::vector<const engine::TypeInfo*>& GetValidTypes() const override { return ValidTypes(); }

  // Save and load: `data` is the saved form of the selection.
  void OnBeforeSerialize() { data = selectedType ? selectedType->fullName : std::string(); }
  // A name that names no class selects none, without a message.
  void OnAfterDeserialize() { selectedType = data.empty() ? nullptr : engine::TypeRegistry::FindByName(data); }

  std::string data;

  // The saved form a file holds: the selection's full name, or the kept text
  // when that names no class. Loading it selects as OnAfterDeserialize does.
  std::string SavedName() const { return selectedType ? selectedType->fullName : data; }
  void LoadSavedName(std::string name) {
    data = std::move(name);
    OnAfterDeserialize();
  }

  // For the concrete choosers, which register their fields as their own class.
  template <class Chooser>
  static void DeclareFields(engine::FieldDeclaration<Chooser>& fields) {
    fields.Add("data", static_cast<std::string (Chooser::*)() const>(&Chooser::SavedName),
               static_cast<void (Chooser::*)(std::string)>(&Chooser::LoadSavedName));
  }

 private:
  static std::vector<const engine::TypeInfo*>& ValidTypes() {
    static std::vector<const engine::TypeInfo*> validTypes;
    return validTypes;
  }
  static std::string FullName(const engine::TypeInfo* type) { return type ? type->fullName : std::string(); }

  const engine::TypeInfo* selectedType = nullptr;  // not saved itself
};

template <class T>
const engine::TypeInfo* SerializableType<T>::GetSelectedType(bool debug) {
  if (debug) engine::Debug::Log("Selected Type was: " + (selectedType ? selectedType->shortName : std::string()));
  return selectedType;
}

template <class T>
void SerializableType<T>::SetSelectedType(const engine::TypeInfo* type) {
  if (!type || !engine::TypeRegistry::IsSubclassOf(type->key, engine::KeyOf<T>())) {
    engine::Debug::LogError("Tried to set selected type to " + FullName(type) +
                            " which does not inherit from base class " + FullName(GetBaseType()) + ".");
    return;
  }
  selectedType = type;
}

}  // namespace GameFramework::Utility
