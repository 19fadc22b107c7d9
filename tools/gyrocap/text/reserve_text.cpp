#include "text/reserve_text.h"

#include "text/text.h"

namespace gyrocap::tool {

std::string GrowthText(double growth) { return Fixed(growth, 3); }

std::string SaturationLimitName(std::size_t limit, Language language) {
  return Say(language, Text::kSaturationLimit, {Fixed(kSaturationLimits[limit], 2)});
}

std::string LosLimitName(std::size_t limit, Language language) {
  return Say(language, Text::kWorseThan, {std::string(1, kLosLimits[limit])});
}

std::vector<std::string> ReserveNotes(const ScenarioReserveReport& report, Language language) {
  std::vector<std::string> notes;
  const auto notHeld = [&notes, language](const std::string& what, const GrowthLimit& limit) {
    if (limit.growth && limit.notHeldAt) {
      notes.push_back(Say(language, Text::kNoteLimitNotHeld,
                          {what, GrowthText(*limit.growth), GrowthText(*limit.notHeldAt)}));
    }
  };
  for (int a = 0; a < kApproachCount; ++a) {
    const ApproachReserve& approach = report.reserve.approaches[a];
    const std::string name = ApproachName(a, language);
    if (approach.saturationFalls) {
      notes.push_back(Say(language, Text::kNoteSaturationFalls,
                          {name, GrowthText(approach.saturationFalls->from),
                           GrowthText(approach.saturationFalls->to)}));
    }
    for (std::size_t l = 0; l < kSaturationLimits.size(); ++l) {
      notHeld(Say(language, Text::kNoteApproachLimit, {name, SaturationLimitName(l, language)}),
              approach.saturationLimits[l]);
    }
  }
  if (report.reserve.delayFalls) {
    notes.push_back(Say(
        language, Text::kNoteDelayFalls,
        {GrowthText(report.reserve.delayFalls->from), GrowthText(report.reserve.delayFalls->to)}));
  }
  for (std::size_t l = 0; l < kLosLimits.size(); ++l) {
    notHeld(Say(language, Text::kLevelOfServiceLimit, {LosLimitName(l, language)}),
            report.reserve.losLimits[l]);
  }
  return notes;
}

}  // namespace gyrocap::tool
