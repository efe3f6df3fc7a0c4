// The seat condition pages: the main page (eight rows of HCP and special-point
// ranges with eight condition boxes each), the second page (ranges over suit HCP,
// lengths and suit counts) and the 13 specific cards page.
#pragma once
#include "hand/seat_conditions.h"
#include "shell/settings_page.h"
#include "settings/settings_toml.h"

namespace tosk {

// Which record a condition page edits: a seat or the North-South partnership.
enum class PageOwner { kNorth = 0, kSouth = 1, kEast = 2, kWest = 3, kNorthSouth = 4 };

QString MainPageTitle(PageOwner owner);
QString SecondPageTitle(PageOwner owner);
QString SpecificPageTitle(PageOwner owner);

// Ranges checked on OK.
struct PageRange {
  int32_t min, max;
};
constexpr PageRange kHcpMaxRange{-1, 37}, kSpecialMaxRange{-1, 9999}, kHcpMinRange{0, 37},
    kSpecialMinRange{0, 9999}, kBoxRange{0, 9999};
// The second page's: the values a hand or a partnership can reach, as the
// settings file checks them.
constexpr PageRange kSuitHcpRange{0, kSecondSuitHcpMax}, kTotalHcpRange{0, kSecondHcpMax},
    kSuitLengthRange{0, kSecondSuitLengthMax}, kSuitsOfLengthRange{0, kSecondSuitCountMax};

class CHandOpen : public SettingsPage {
  Q_OBJECT
 public:
  CHandOpen(PageOwner owner, const MainPage& page, QWidget* parent = nullptr);
  const MainPage& page() const { return page_; }

 protected:
  void AfterTransfer() override;

 private:
  MainPage page_;
  // 0 "3,2,1", 1 "5,3,1", 2 "auto". Word 97 holds 1 for "5,3,1" and 0 otherwise
  // (all the evaluation reads); "auto" is remembered in the spare word 98.
  int32_t shortSuitChoice_ = 0;
};

class CHandSpc : public SettingsPage {
  Q_OBJECT
 public:
  CHandSpc(PageOwner owner, const SecondPage& page, QWidget* parent = nullptr);
  const SecondPage& page() const { return page_; }

 private:
  SecondPage page_;
};

class CHand13 : public SettingsPage {
  Q_OBJECT
 public:
  CHand13(PageOwner owner, const SpecificCards& cards, QWidget* parent = nullptr);
  const SpecificCards& cards() const { return cards_; }

 private:
  SpecificCards cards_;
};

// The opening conditions 1..26 as the main page lists them.
const char* const* OpeningConditionLabels(int* count);

}  // namespace tosk
