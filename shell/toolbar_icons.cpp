/*
 * Draws the toolbar buttons and the program's icons with QPainter at run time. Each picture button
 * is one 32 x 30 pixmap painted onto the transparent canvas that Blank makes. Each letter button
 * goes through Letters, which draws its word twice, at 16 x 15 and at 32 x 30, and puts both into
 * one QIcon. MakeToolIcon maps each ToolIcon value to one of these drawings. ProgramIcon paints a
 * separate 64 x 64 rounded tile holding one character.
 */
#include "shell/toolbar_icons.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tosk {
namespace {

// Buttons are 16 x 15 pixels, drawn at twice the size for sharp scaling.
constexpr int kW = 32, kH = 30;

// Every picture button starts from this transparent canvas, so only what is drawn on it shows on
// the toolbar.
QPixmap Blank() {
  QPixmap p(kW, kH);
  p.fill(Qt::transparent);
  return p;
}

// Letters as tall as the button allows: capitals of `capShare` of its height,
// squeezed across when the word is wider than the button (N13, S13, DD). Drawn
// for 1x and 2x separately, so that neither is a blurred copy of the other.
QPixmap LettersAt(const QString& text, const QColor& color, double capShare, int w, int h) {
  QPixmap p(w, h);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setRenderHint(QPainter::TextAntialiasing);
  QFont f(QStringLiteral("Liberation Sans"));
  f.setBold(true);
  // The pixel size is chosen so that capitals reach capShare of the height, taking the cap height
  // as 0.72 of the pixel size, and it is never under 6: for h 30 and capShare 0.8, 30 × 0.8 / 0.72
  // + 0.5 gives 33; for h 15 it gives 17.
  f.setPixelSize(std::max(6, int(h * capShare / 0.72 + 0.5)));
  g.setFont(f);
  g.setPen(color);
  const QFontMetricsF fm(f);
  const double width = fm.horizontalAdvance(text);
  const double cap = fm.capHeight();
  g.translate(w / 2.0, h / 2.0);
  // Only the x axis is squeezed, and only when the word is wider than w - 1 pixels; a narrower
  // word keeps its natural width.
  g.scale(std::min(1.0, (w - 1) / width), 1.0);
  // The baseline sits half a cap height below the centre and the word starts half its width to the
  // left, so the capitals are centred both ways.
  g.drawText(QPointF(-width / 2, cap / 2), text);
  return p;
}

// Both sizes go into one QIcon, which uses the pixmap that best matches the size asked for; the
// words of two or three letters pass capShare 0.7 to stay inside the width.
QIcon Letters(const QString& text, const QColor& color, double capShare = 0.8) {
  QIcon icon;
  icon.addPixmap(LettersAt(text, color, capShare, kW / 2, kH / 2));
  icon.addPixmap(LettersAt(text, color, capShare, kW, kH));
  return icon;
}

QPixmap Page(bool folded) {
  QPixmap p = Blank();
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(Qt::black, 2));
  g.setBrush(Qt::white);
  // The sheet's top right corner is cut from (20,2) to (26,8); when folded, the polyline adds the
  // turned-down flap in that corner.
  QPolygon sheet({{7, 2}, {20, 2}, {26, 8}, {26, 28}, {7, 28}});
  g.drawPolygon(sheet);
  if (folded) g.drawPolyline(QPolygon({{20, 2}, {20, 8}, {26, 8}}));
  return p;
}

QPixmap Folder() {
  QPixmap p = Blank();
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(QColor(120, 90, 0), 2));
  g.setBrush(QColor(240, 200, 60));
  g.drawPolygon(QPolygon({{2, 8}, {11, 8}, {14, 11}, {29, 11}, {29, 27}, {2, 27}}));
  return p;
}

QPixmap Disk() {
  QPixmap p = Blank();
  QPainter g(&p);
  g.setPen(QPen(Qt::black, 2));
  g.setBrush(QColor(40, 60, 160));
  g.drawRect(4, 3, 24, 24);
  g.setBrush(Qt::white);
  g.drawRect(9, 4, 14, 9);
  g.setBrush(QColor(200, 200, 200));
  g.drawRect(10, 18, 12, 9);
  return p;
}

QPixmap Scissors() {
  QPixmap p = Blank();
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(Qt::black, 2));
  g.drawLine(10, 2, 20, 19);
  g.drawLine(22, 2, 12, 19);
  g.drawEllipse(QPoint(9, 23), 5, 5);
  g.drawEllipse(QPoint(23, 23), 5, 5);
  return p;
}

QPixmap TwoPages() {
  QPixmap p = Blank();
  QPainter g(&p);
  g.setPen(QPen(Qt::black, 2));
  g.setBrush(Qt::white);
  g.drawRect(3, 2, 15, 19);
  // The second page overlaps the first, 10 pixels to the right and 7 down, and is drawn last so it
  // covers it.
  g.drawRect(13, 9, 15, 19);
  return p;
}

QPixmap Clipboard() {
  QPixmap p = Blank();
  QPainter g(&p);
  g.setPen(QPen(Qt::black, 2));
  g.setBrush(QColor(190, 140, 70));
  g.drawRect(4, 4, 18, 24);
  g.setBrush(Qt::white);
  // The white sheet lies over the lower right of the board, and the grey clip is drawn last so it
  // sits on the board's top edge.
  g.drawRect(13, 11, 15, 17);
  g.setBrush(Qt::gray);
  g.drawRect(9, 2, 8, 4);
  return p;
}

QPixmap Printer() {
  QPixmap p = Blank();
  QPainter g(&p);
  g.setPen(QPen(Qt::black, 2));
  g.setBrush(Qt::white);
  g.drawRect(9, 2, 14, 10);
  g.setBrush(QColor(190, 190, 190));
  // The grey body is drawn after the paper so it covers the paper's lower edge; the output sheet
  // is drawn last, over the body.
  g.drawRect(3, 12, 26, 11);
  g.setBrush(Qt::white);
  g.drawRect(9, 20, 14, 8);
  return p;
}

// Three bars over a base line: the chart window.
QPixmap BarChart() {
  QPixmap p = Blank();
  QPainter g(&p);
  g.setPen(QPen(Qt::black, 2));
  g.drawLine(2, 28, 30, 28);
  const QColor colours[3] = {QColor(0, 0, 160), QColor(0, 128, 0), QColor(176, 0, 0)};
  const int heights[3] = {12, 24, 18};
  // Bars start at x 4 and are 10 pixels apart, and each ends at y 27, just above the base line;
  // heights 12, 24 and 18 put their tops at 15, 3 and 9.
  for (int i = 0; i < 3; ++i) g.fillRect(4 + i * 10, 27 - heights[i], 6, heights[i], colours[i]);
  return p;
}

}  // namespace

QIcon MakeToolIcon(ToolIcon which) {
  const QColor blue(0, 0, 127), green(0, 110, 0);
  switch (which) {
    case ToolIcon::kNew: return QIcon(Page(true));
    case ToolIcon::kOpen: return QIcon(Folder());
    case ToolIcon::kSave: return QIcon(Disk());
    case ToolIcon::kCut: return QIcon(Scissors());
    case ToolIcon::kCopy: return QIcon(TwoPages());
    case ToolIcon::kPaste: return QIcon(Clipboard());
    case ToolIcon::kPrint: return QIcon(Printer());
    case ToolIcon::kAbout: return Letters(QStringLiteral("?"), blue);
    case ToolIcon::kRunStats: return Letters(QStringLiteral("R"), Qt::red);
    case ToolIcon::kDoubleDummy: return Letters(QStringLiteral("DD"), green, 0.7);
    case ToolIcon::kNorth: return Letters(QStringLiteral("N"), blue);
    case ToolIcon::kSouth: return Letters(QStringLiteral("S"), blue);
    case ToolIcon::kEast: return Letters(QStringLiteral("E"), blue);
    case ToolIcon::kWest: return Letters(QStringLiteral("W"), blue);
    case ToolIcon::kNorth13: return Letters(QStringLiteral("N13"), Qt::darkMagenta, 0.7);
    case ToolIcon::kSouth13: return Letters(QStringLiteral("S13"), Qt::darkMagenta, 0.7);
    case ToolIcon::kNorthSouth: return Letters(QStringLiteral("NS"), blue, 0.7);
    case ToolIcon::kHelp: return Letters(QStringLiteral("C?"), green, 0.7);
    case ToolIcon::kFileUtility: return Letters(QStringLiteral("F"), QColor(150, 80, 0));
    case ToolIcon::kCharts: return QIcon(BarChart());
  }
  // Reached only for a value that is none of the enumerators; it gives a null icon.
  return {};
}

QIcon ProgramIcon(int which) {
  QPixmap p(64, 64);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(Qt::black, 3));
  // Any value other than 0 gets the white tile with the red character, not only 1.
  g.setBrush(which == 0 ? QColor(0, 110, 0) : Qt::white);
  g.drawRoundedRect(4, 4, 56, 56, 8, 8);
  QFont f(QStringLiteral("Liberation Serif"));
  f.setBold(true);
  f.setPixelSize(40);
  g.setFont(f);
  g.setPen(which == 0 ? Qt::white : QColor(200, 0, 0));
  // The character is centred in the whole 64 x 64 pixmap, which also centres it in the rounded
  // square, inset 4 on every side.
  g.drawText(QRect(0, 0, 64, 64), Qt::AlignCenter,
             which == 0 ? QString(QChar(0x2660)) : QString(QChar(0x2665)));
  return QIcon(p);
}

}  // namespace tosk
