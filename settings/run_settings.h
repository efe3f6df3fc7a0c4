// The run parameters every run reads, and the table of their editable integers
// with the statistics page's labels (ranges from settings/settings_schema.h).
#pragma once
#include <cstdint>
#include <string>

#include "hand/evaluate.h"

namespace tosk {

struct RunSettings {
  int32_t firstHandCount = 1000000;
  int32_t triesPerFirstHand = 100;
  int32_t pbnDealCount = 10;
  std::string outputBaseName = "ravezidiv";
  int32_t evalMethod = 1;
  int32_t specialAdjPercent = 100;
  int32_t longSuitAdjPercent = 100;
  int32_t shortSuitAdjPercent = 100;
  int32_t inclusive16Mode = 0;
  std::string jsonOutput;         // base name of the JSON statistics file; empty: none
  int32_t reportCapacity = 2600;  // not editable
  int32_t linesPerPage = 93;      // not editable
};

// One editable integer field of RunSettings: its settings-file key, its page label
// and its range. Every front end validates through this table.
struct IntField {
  const char* key;    // settings-file key in [run]
  const char* label;  // settings page label
  int32_t min;
  int32_t max;
  int32_t RunSettings::*member;
};

// firstHandCount, triesPerFirstHand, pbnDealCount, evalMethod and the three
// percentages, in page order.
const IntField* RunSettingsIntFields(int* count);
const IntField* FindRunSettingsField(const char* key);

inline bool InRange(const IntField& f, int64_t v) { return v >= f.min && v <= f.max; }

// What a run's hands are evaluated with: the method and percentages of run, and
// the representation (suit masks or card lists) the run deals in.
inline EvalSettings EvalSettingsOf(const RunSettings& run, bool suitMaskForm) {
  EvalSettings eval;
  eval.evalMethod = run.evalMethod;
  eval.specialAdjPercent = run.specialAdjPercent;
  eval.longSuitAdjPercent = run.longSuitAdjPercent;
  eval.shortSuitAdjPercent = run.shortSuitAdjPercent;
  eval.suitMaskForm = suitMaskForm;
  return eval;
}

}  // namespace tosk
