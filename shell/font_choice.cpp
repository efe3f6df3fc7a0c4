#include "shell/font_choice.h"

#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QListView>
#include <climits>
#include <cmath>

namespace tosk {
namespace {

constexpr uint8_t kFixedModern = 0x31;     // fixed pitch, modern family
constexpr uint8_t kVariableSwiss = 0x22;   // variable pitch, swiss family

bool SameSize(const QFont& a, const QFont& b) { return std::abs(a.pointSizeF() - b.pointSizeF()) < 0.5; }

// The style of `family` nearest to `like`: the same slant, then the nearest
// weight ("Book" rather than "Oblique" for an upright normal font).
QString StyleLike(const QString& family, const QFont& like) {
  QString best;
  int bestScore = INT_MAX;
  for (const QString& style : QFontDatabase::styles(family)) {
    // Oblique counts as slanted (QFontDatabase::italic() says no to it).
    const bool italic = QFontDatabase::font(family, style, 12).style() != QFont::StyleNormal;
    const int score = (italic != like.italic()) * 10000 + std::abs(QFontDatabase::weight(family, style) - like.weight());
    if (score < bestScore) {
      bestScore = score;
      best = style;
    }
  }
  return best;
}

// Selects `style` in the dialog's list of styles, as a click would.
void SelectStyle(QFontDialog& dialog, const QString& style) {
  for (QListView* list : dialog.findChildren<QListView*>()) {
    QAbstractItemModel* model = list->model();
    const QStringList styles = QFontDatabase::styles(dialog.currentFont().family());
    if (!model || model->rowCount() != styles.size()) continue;
    for (int r = 0; r < model->rowCount(); ++r)
      if (model->index(r, 0).data().toString() == style && styles.contains(style)) {
        list->setCurrentIndex(model->index(r, 0));
        return;
      }
  }
}

}  // namespace

QString FaceInUse(const QString& stored) {
  if (QFontDatabase::hasFamily(stored)) return stored;
  static const QString standIn = [] {
    const QString liberation = QStringLiteral("Liberation Mono");
    if (QFontDatabase::hasFamily(liberation)) return liberation;
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
  }();
  return standIn;
}

QFont DialogFont(const QString& storedFace, double points, bool italic, int weight) {
  QFont font(FaceInUse(storedFace));
  font.setStyleHint(QFont::TypeWriter);
  font.setPointSizeF(std::max(1.0, points));
  font.setWeight(QFont::Weight(std::clamp(weight, 100, 900)));
  font.setItalic(italic);
  return font;
}

bool ChooseFont(QWidget* parent, const QString& title, const QFont& initial, QFont* chosen) {
  QFontDialog dialog(parent);
  dialog.setWindowTitle(title);
  dialog.setOptions(QFontDialog::MonospacedFonts | QFontDialog::DontUseNativeDialog);
  dialog.setCurrentFont(initial);
  // On a change of face the dialog would take the new face's first style
  // (DejaVu Sans Mono: "Oblique"); keep the slant and weight the user had. The
  // dialog sets the style after announcing the face, hence the queued call.
  QFont last = dialog.currentFont();
  QObject::connect(&dialog, &QFontDialog::currentFontChanged, &dialog, [&](const QFont& now) {
    if (now.family() == last.family()) {
      last = now;
      return;
    }
    const QString style = StyleLike(now.family(), last);
    QMetaObject::invokeMethod(&dialog, [&dialog, style] { SelectStyle(dialog, style); }, Qt::QueuedConnection);
    last = QFontDatabase::font(now.family(), style, int(now.pointSizeF() + 0.5));
  });
  if (dialog.exec() != QDialog::Accepted) return false;
  *chosen = dialog.selectedFont();
  return true;
}

DisplayFont DisplayFontFromDialog(const DisplayFont& before, const QFont& initial, const QFont& chosen,
                                  uint32_t color) {
  DisplayFont next = before;
  next.color = color;
  const QFontInfo info(chosen);
  if (info.family() != QFontInfo(initial).family()) {
    next.face = info.family().toStdString();
    next.pitchAndFamily = info.fixedPitch() ? kFixedModern : kVariableSwiss;
  }
  if (!SameSize(chosen, initial)) {
    const int tenthsOfPoint = int(std::lround(chosen.pointSizeF() * 10));
    next.height = std::max(1, tenthsOfPoint * 10 / 72);
  }
  next.italic = info.italic() ? 1 : 0;
  return next;
}

PrinterFont PrinterFontFromDialog(const PrinterFont& before, const QFont& initial, const QFont& chosen) {
  PrinterFont next = before;
  const QFontInfo info(chosen);
  if (info.family() != QFontInfo(initial).family()) next.face = info.family();
  if (!SameSize(chosen, initial)) next.heightTwips = std::max(1, int(std::lround(chosen.pointSizeF() * 10)));
  next.weight = info.weight();
  next.italic = info.italic();
  return next;
}

}  // namespace tosk
