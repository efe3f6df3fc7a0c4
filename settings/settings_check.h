// Settings that read well but cannot work: a range whose minimum is above its
// maximum, a row that can never count, specific cards no deal can hold, file names
// that would get round the forced extension. Both front ends show the messages:
// a warning lets the run go on, an error means nothing can run.
#pragma once
#include <string>
#include <vector>

#include "settings/settings_set.h"

namespace tosk {

struct SettingsMessage {
  bool error;       // false: a warning
  std::string key;  // the settings-file key, e.g. "north.include[1].hcp"
  std::string text;

  // "north.include[1].hcp: minimum 20 is above maximum 15 ...", with "warning: "
  // in front of a warning.
  std::string Line() const;
};

std::vector<SettingsMessage> CheckSettings(const SettingsSet& settings);
bool HasError(const std::vector<SettingsMessage>& messages);
// An error for each seat (or the North-South partnership) that provably takes
// no hand: mode "reject" and no include row that could ever hold (no condition
// box, a condition never met, or an empty hcp or special range). A statistics
// run with such a seat would deal for ever and find nothing, so it is refused;
// other commands only see the warnings of CheckSettings.
std::vector<SettingsMessage> CheckSeatsTakeHands(const SettingsSet& settings);
// The names CheckSettings refuses for what they hold (see FileNameFault), each an
// error; the document reader refuses these too. An empty output name is not one
// of them: a document may hold it, a run may not.
std::vector<SettingsMessage> CheckFileNames(const SettingsSet& settings);

// Why a base file name from the settings cannot be used ("holds a control
// character"), or nullptr. A NUL would cut the name short of its extension and
// let it name any file; sub-directories are allowed.
const char* FileNameFault(const std::string& name);

// name as the settings file writes a string: quoted, control characters as \uXXXX.
std::string QuotedName(const std::string& name);

}  // namespace tosk
