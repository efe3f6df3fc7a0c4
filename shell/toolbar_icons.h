// Small drawn icons for the toolbar buttons and the program's two icons.
#pragma once
#include <QIcon>
#include <QString>

namespace tosk {

enum class ToolIcon {
  kNew, kOpen, kSave, kCut, kCopy, kPaste, kPrint, kAbout, kRunStats, kDoubleDummy,
  kNorth, kSouth, kEast, kWest, kNorth13, kSouth13, kNorthSouth, kHelp, kFileUtility, kCharts
};

QIcon MakeToolIcon(ToolIcon which);
// 0: the application, 1: the document.
QIcon ProgramIcon(int which);

}  // namespace tosk
