// Choosing the display and printer fonts. A document names its faces as it was
// saved ("Courier New" by default); on a machine without that face the program
// draws with a stand-in of the same metrics and keeps the stored name, so that
// saving the document does not rename its font. The font dialog opens on the
// font in use, offers fixed-pitch faces, and what it returns is read back from
// QFontInfo: the face, pitch and style actually matched, not those asked for.
#pragma once
#include <QFont>
#include <QString>

#include "shell/tosk_doc.h"

class QWidget;

namespace tosk {

// `stored` when this machine has it; otherwise the metric-compatible stand-in
// (Liberation Mono for Courier New), or the system's fixed-pitch font.
QString FaceInUse(const QString& stored);

// The dialog's starting font: the face in use at `points`, upright unless
// `italic`, normal weight unless `weight` says otherwise.
QFont DialogFont(const QString& storedFace, double points, bool italic, int weight = QFont::Normal);

// Runs the font dialog (fixed-pitch faces, the style kept when the user changes
// the face). True and *chosen set on OK.
bool ChooseFont(QWidget* parent, const QString& title, const QFont& initial, QFont* chosen);

// What the display font command stores for a font chosen in a dialog opened on
// `initial`: an unchanged face keeps its stored name and pitch byte, an
// unchanged size its stored height; `color` is the new text colour.
DisplayFont DisplayFontFromDialog(const DisplayFont& before, const QFont& initial, const QFont& chosen,
                                  uint32_t color);
// Likewise for the printer font command (the size in tenths of a point taken as
// twips).
PrinterFont PrinterFontFromDialog(const PrinterFont& before, const QFont& initial, const QFont& chosen);

}  // namespace tosk
