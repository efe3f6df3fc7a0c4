// Everything a user sets: the snapshot a run receives, what the settings file and
// the document file hold (the document adds its report and display font).
#pragma once
#include <array>

#include "settings/dd_settings.h"
#include "settings/file_names.h"
#include "hand/seat_conditions.h"
#include "settings/run_settings.h"

namespace tosk {

struct SettingsSet {
  RunSettings run;
  DdSettings dd;
  FileUtilityNames files;
  // North, South, East, West (Seat order); specific cards of each seat in .specific.
  std::array<SeatConditions, 4> seats{DefaultSeatConditions(), DefaultSeatConditions(),
                                      DefaultSeatConditions(), DefaultSeatConditions()};
  // The North-South partnership (its .specific is unused).
  SeatConditions northSouth = DefaultSeatConditions();
};

}  // namespace tosk
