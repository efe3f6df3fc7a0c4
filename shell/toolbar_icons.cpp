#include "shell/toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tosk {
namespace {

// Buttons are 16 x 15 pixels, drawn at twice the size for sharp scaling.
constexpr int kW = 32, kH = 30;

QPixmap Blank() {
  QPixmap p(kW, kH);
  p.fill(Qt::transparent);
  return p;
}

QPixmap Letters(const QString& text, QColor color, int pixelSize = 22) {
  QPixmap p = Blank();
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setRenderHint(QPainter::TextAntialiasing);
  QFont f(QStringLiteral("Liberation Sans"));
  f.setBold(true);
  f.setPixelSize(pixelSize);
  g.setFont(f);
  g.setPen(color);
  g.drawText(QRect(0, 0, kW, kH), Qt::AlignCenter, text);
  return p;
}

QPixmap Page(bool folded) {
  QPixmap p = Blank();
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(Qt::black, 2));
  g.setBrush(Qt::white);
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
  g.drawRect(3, 12, 26, 11);
  g.setBrush(Qt::white);
  g.drawRect(9, 20, 14, 8);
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
    case ToolIcon::kAbout: return QIcon(Letters(QStringLiteral("?"), blue, 26));
    case ToolIcon::kRunStats: return QIcon(Letters(QStringLiteral("R"), Qt::red, 26));
    case ToolIcon::kDoubleDummy: return QIcon(Letters(QStringLiteral("DD"), green, 17));
    case ToolIcon::kNorth: return QIcon(Letters(QStringLiteral("N"), blue));
    case ToolIcon::kSouth: return QIcon(Letters(QStringLiteral("S"), blue));
    case ToolIcon::kEast: return QIcon(Letters(QStringLiteral("E"), blue));
    case ToolIcon::kWest: return QIcon(Letters(QStringLiteral("W"), blue));
    case ToolIcon::kNorth13: return QIcon(Letters(QStringLiteral("N13"), Qt::darkMagenta, 13));
    case ToolIcon::kSouth13: return QIcon(Letters(QStringLiteral("S13"), Qt::darkMagenta, 13));
    case ToolIcon::kNorthSouth: return QIcon(Letters(QStringLiteral("NS"), blue, 17));
    case ToolIcon::kHelp: return QIcon(Letters(QStringLiteral("C?"), green, 16));
    case ToolIcon::kFileUtility: return QIcon(Letters(QStringLiteral("F"), QColor(150, 80, 0)));
  }
  return {};
}

QIcon ProgramIcon(int which) {
  QPixmap p(64, 64);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(Qt::black, 3));
  g.setBrush(which == 0 ? QColor(0, 110, 0) : Qt::white);
  g.drawRoundedRect(4, 4, 56, 56, 8, 8);
  QFont f(QStringLiteral("Liberation Serif"));
  f.setBold(true);
  f.setPixelSize(40);
  g.setFont(f);
  g.setPen(which == 0 ? Qt::white : QColor(200, 0, 0));
  g.drawText(QRect(0, 0, 64, 64), Qt::AlignCenter,
             which == 0 ? QString(QChar(0x2660)) : QString(QChar(0x2665)));
  return QIcon(p);
}

}  // namespace tosk
