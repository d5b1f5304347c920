#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TComboBox;

// One provider of the ISP list with the DSL settings it needs; -1 marks a number not given.
struct ISPProfile {
  std::string country;
  std::string name;
  std::string protocol;
  std::string encapsulation;
  std::int32_t VPI = -1;
  std::int32_t VCI = -1;
  std::int32_t MTU = -1;
};

// The providers of a language folder's "isplist.txt", country by country, in file order.
class ISPProfileList {
 public:
  // Answers whether a label belongs to an option list as that list stands at the time of the call
  // (the shared lists shrink and grow while the wizard runs).
  using LabelCheck = std::function<bool(const std::string& label)>;

  // Without checks every label is accepted.
  ISPProfileList() = default;
  ISPProfileList(LabelCheck protocolKnown, LabelCheck encapsulationKnown);

  // Replaces the profiles by those of the file. On an error the profiles read before the failing
  // line stay and the error (ApplicationErrors 3, 4 or 5) is raised.
  void Load(const std::string& path);

  // Countries in file order, a country equal to the one before it skipped, then "Other".
  void FillCountries(TComboBox& countries) const;
  // Providers of the country drop-down's current text, then "Other".
  void FillProviders(const TComboBox& countries, TComboBox& providers) const;
  // The first profile of that country and name (byte-exact), or nullptr.
  const ISPProfile* Find(const std::string& country, const std::string& name) const;

  std::size_t Count() const { return profiles_.size(); }
  const ISPProfile& At(std::size_t index) const { return *profiles_.at(index); }

 private:
  void AddProviderLine(const std::string& country, const std::string& line, const std::string& path,
                       int lineNumber);

  LabelCheck protocolKnown_;
  LabelCheck encapsulationKnown_;
  // Owned records: the selected profile is held by address elsewhere, so they never move.
  std::vector<std::unique_ptr<ISPProfile>> profiles_;
};
