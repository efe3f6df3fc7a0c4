#include "settings/run_settings.h"

#include <cstring>

namespace tosk {
namespace {

const IntField kFields[] = {
    {"first_hand_count", "Enter number of first hand requested", 2000, 500000000,
     &RunSettings::firstHandCount},
    {"tries_per_first_hand", "Enter number of trys to generate each first hand", 1, 100000,
     &RunSettings::triesPerFirstHand},
    {"pbn_deal_count", "Enter number of deals to generate for pbn file", 4, 40000,
     &RunSettings::pbnDealCount},
    {"eval_method", "Enter hand evaluation method", 1, 10, &RunSettings::evalMethod},
    {"special_adj_percent", "Enter % facter for special point adj", 10, 500,
     &RunSettings::specialAdjPercent},
    {"long_suit_adj_percent", "Enter % facter for SL adj", 10, 500,
     &RunSettings::longSuitAdjPercent},
    {"short_suit_adj_percent", "Enter % facter for SS adj", 10, 500,
     &RunSettings::shortSuitAdjPercent},
};

}  // namespace

const IntField* RunSettingsIntFields(int* count) {
  *count = int(sizeof(kFields) / sizeof(kFields[0]));
  return kFields;
}

const IntField* FindRunSettingsField(const char* key) {
  for (const IntField& f : kFields)
    if (std::strcmp(f.key, key) == 0) return &f;
  return nullptr;
}

}  // namespace tosk
