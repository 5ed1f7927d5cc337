#pragma once
#include <memory>
#include <vector>

#include "engine/reflect/FieldVisitor.h"
#include "game/config/CountryInfo.h"

namespace ml {

// The country catalogue.
class CountrySetting {
 public:
  static constexpr std::string_view RESOURCE_NAME = "CountrySetting";

  static std::shared_ptr<const CountrySetting> Load();

  const std::vector<CountryInfo>& Countries() const { return _countries; }
  // A uniformly drawn entry (shared random generator); a blank entry, with no
  // draw, when the catalogue is empty.
  const CountryInfo& GetRandomInfo() const;

  void Fields(FieldVisitor& f);

 private:
  std::vector<CountryInfo> _countries;
};

}  // namespace ml
