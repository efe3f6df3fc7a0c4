/*
 * Builds, on first use, the table of the statistics page's seven editable integers. Each entry
 * pairs a [run] key and a page label with a pointer to its RunSettings member, and takes its
 * minimum and maximum from the schema field of the same key, so the page and the settings file
 * share one range.
 */
#include "settings/run_settings.h"

#include <cstring>

#include "settings/settings_schema.h"

namespace tosk {
namespace {

struct Labelled {
  const char* key;
  const char* label;
  int32_t RunSettings::*member;
};

// The statistics page's integer fields in page order; their ranges are the schema's.
const Labelled kLabels[] = {
    {"first_hand_count", "Enter number of first hand requested", &RunSettings::firstHandCount},
    {"tries_per_first_hand", "Enter number of trys to generate each first hand",
     &RunSettings::triesPerFirstHand},
    {"pbn_deal_count", "Enter number of deals to generate for pbn file", &RunSettings::pbnDealCount},
    {"eval_method", "Enter hand evaluation method", &RunSettings::evalMethod},
    {"special_adj_percent", "Enter % facter for special point adj", &RunSettings::specialAdjPercent},
    {"long_suit_adj_percent", "Enter % facter for SL adj", &RunSettings::longSuitAdjPercent},
    {"short_suit_adj_percent", "Enter % facter for SS adj", &RunSettings::shortSuitAdjPercent},
};
constexpr int kCount = int(sizeof(kLabels) / sizeof(kLabels[0]));

// The table is a function-local static, so the schema lookup runs once, on the first call, and
// every later call returns the same array.
const IntField* Fields() {
  static const struct Table {
    IntField fields[kCount];
    Table() {
      for (int i = 0; i < kCount; ++i) {
        const FieldInfo* f = FindSettingsField("run", kLabels[i].key);
        fields[i] = IntField{kLabels[i].key, kLabels[i].label, f->min, f->max, kLabels[i].member};
      }
    }
  } table;
  return table.fields;
}

}  // namespace

const IntField* RunSettingsIntFields(int* count) {
  *count = kCount;
  return Fields();
}

// Linear strcmp search over the seven entries: an unknown key gives nullptr, and a known one gives
// a pointer into the static table.
const IntField* FindRunSettingsField(const char* key) {
  const IntField* fields = Fields();
  for (int i = 0; i < kCount; ++i)
    if (std::strcmp(fields[i].key, key) == 0) return &fields[i];
  return nullptr;
}

}  // namespace tosk
