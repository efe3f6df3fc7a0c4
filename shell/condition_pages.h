// The seat condition pages: the main page (eight rows of HCP and special-point
// ranges with eight condition boxes each), the second page (ranges over suit HCP,
// lengths and suit counts) and the 13 specific cards page.
#pragma once
#include "hand/seat_conditions.h"
#include "shell/settings_page.h"
#include "settings/settings_schema.h"

namespace tosk {

// Which record a condition page edits: a seat or the North-South partnership.
// A seat's page owner is its Seat.
enum class PageOwner {
  kNorth = tosk::kNorth, kSouth = tosk::kSouth, kEast = tosk::kEast, kWest = tosk::kWest, kNorthSouth = kSeats
};

QString MainPageTitle(PageOwner owner);
QString SecondPageTitle(PageOwner owner);
QString SpecificPageTitle(PageOwner owner);

// Ranges checked on OK: the settings schema's, as the settings file checks them.
struct PageRange {
  int32_t min, max;
};
// maximum: the range of the maximum of a [minimum, maximum] field.
inline PageRange SchemaRange(const char* section, const char* key, bool maximum = false) {
  const FieldInfo* f = FindSettingsField(section, key);
  return {maximum && f->type == FieldType::kRange ? f->maxLow : f->min, f->max};
}
inline const PageRange kHcpMaxRange = SchemaRange("include", "hcp", true),
                       kSpecialMaxRange = SchemaRange("include", "special", true),
                       kHcpMinRange = SchemaRange("include", "hcp"),
                       kSpecialMinRange = SchemaRange("include", "special"),
                       kBoxRange = SchemaRange("include", "conditions");
// The second page's: the values a hand or a partnership can reach.
inline const PageRange kSuitHcpRange = SchemaRange("second", "suit_hcp"),
                       kTotalHcpRange = SchemaRange("second", "hcp"),
                       kSuitLengthRange = SchemaRange("second", "suit_length"),
                       kSuitsOfLengthRange = SchemaRange("second", "suits_of_length");

class MainConditionPage : public SettingsPage {
  Q_OBJECT
 public:
  MainConditionPage(PageOwner owner, const MainPage& page, QWidget* parent = nullptr);
  const MainPage& page() const { return page_; }

 protected:
  void AfterTransfer() override;

 private:
  MainPage page_;
  // 0 "3,2,1", 1 "5,3,1", 2 "auto". Word 97 holds 1 for "5,3,1" and 0 otherwise
  // (all the evaluation reads); "auto" is remembered in word 98, shortSuitsAuto.
  int32_t shortSuitChoice_ = 0;
};

class SecondConditionPage : public SettingsPage {
  Q_OBJECT
 public:
  SecondConditionPage(PageOwner owner, const SecondPage& page, QWidget* parent = nullptr);
  const SecondPage& page() const { return page_; }

 private:
  SecondPage page_;
};

class SpecificCardsPage : public SettingsPage {
  Q_OBJECT
 public:
  SpecificCardsPage(PageOwner owner, const SpecificCards& cards, QWidget* parent = nullptr);
  const SpecificCards& cards() const { return cards_; }

 private:
  SpecificCards cards_;
};

}  // namespace tosk
