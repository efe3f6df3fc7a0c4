// The three "System" pages: statistics parameters, double-dummy parameters and
// file conversion names. Each edits a copy of the settings; settings() holds the
// result after OK.
#pragma once
#include "shell/settings_page.h"
#include "settings/settings_set.h"

namespace tosk {

class StatsSystemPage : public SettingsPage {
  Q_OBJECT
 public:
  explicit StatsSystemPage(const SettingsSet& settings, QWidget* parent = nullptr);
  const SettingsSet& settings() const { return s_; }

 private:
  SettingsSet s_;
};

class DdSystemPage : public SettingsPage {
  Q_OBJECT
 public:
  explicit DdSystemPage(const SettingsSet& settings, QWidget* parent = nullptr);
  const SettingsSet& settings() const { return s_; }

 private:
  SettingsSet s_;
};

class FilesSystemPage : public SettingsPage {
  Q_OBJECT
 public:
  explicit FilesSystemPage(const SettingsSet& settings, QWidget* parent = nullptr);
  const SettingsSet& settings() const { return s_; }

 private:
  SettingsSet s_;
};

}  // namespace tosk
