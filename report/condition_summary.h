// The condition numbers and pages in words, for the head of every report.
#pragma once
#include <string>

#include "hand/seat_conditions.h"
#include "run/report_buffer.h"

namespace tosk {

// Appends the words for condition n to target and increments counter when n is
// a condition it knows; otherwise appends nothing (or only the suit name of a suit
// range) and leaves counter alone.
void ConditionWords(std::string& target, int& counter, int n);

// "inclusive conditions" ... the second page's lines.
void WriteConditionSummary(ReportBuffer& report, const MainPage& main, const SecondPage& second);

}  // namespace tosk
