/*
 * Draws the document's report as lines of text in a scrolling viewport, sized by the display font.
 * The document's changed signal recomputes the metrics and repaints, and reportReplaced scrolls
 * back to the top. Printing goes through one shared QPrinter, and the font commands store the new
 * font in the document.
 */
#include "shell/tosk_view.h"

#include <QColorDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPainter>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>

#include "shell/font_choice.h"
#include "shell/report_printer.h"

namespace tosk {
namespace {

// Logical units of the screen layout: hundredths of an inch.
constexpr int kTextLeft = 20;
// The horizontal extent is 104 average character widths.
constexpr int kExtentColumns = 104;
constexpr int kMinExtent = 5000;
constexpr int kDefaultExtent = 32760;

// Lines made of one or two \x01 bytes are skipped when painting, just like empty lines.
bool IsMarginMarker(const std::string& line) { return line == "\x01" || line == "\x01\x01"; }

}  // namespace

QFont DisplayQFont(const DisplayFont& f, int dpiY) {
  QFont font(FaceInUse(QString::fromStdString(f.face)));
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch((f.pitchAndFamily & 0x03) != 2);
  // Height is in hundredths of an inch: 14 at 96 dpi gives (1344 + 50) / 100 = 13 pixels. The
  // weight is always Normal, whatever the stored font says.
  font.setPixelSize(std::max(1, (f.height * dpiY + 50) / 100));
  font.setWeight(QFont::Normal);
  font.setItalic(f.italic != 0);
  return font;
}

QColor DisplayColor(const DisplayFont& f) {
  // Red is in the low byte, green in the next byte and blue in the third, the same packing
  // OnDisplayFont writes.
  return QColor(int(f.color & 0xFF), int((f.color >> 8) & 0xFF), int((f.color >> 16) & 0xFF));
}

CTosk1View::CTosk1View(CTosk1Doc* doc, QWidget* parent) : QAbstractScrollArea(parent), doc_(doc) {
  setAttribute(Qt::WA_DeleteOnClose);
  // The paint event fills the whole area it repaints, so Qt need not clear the background first.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setAutoFillBackground(false);
  setFocusPolicy(Qt::StrongFocus);
  connect(doc, &CTosk1Doc::changed, this, &CTosk1View::OnDocumentChanged);
  connect(doc, &CTosk1Doc::reportReplaced, this, [this] {
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
  });
  UpdateMetrics();
}

// Rounds to the nearest pixel: 20 hundredths at 96 dpi gives (1920 + 50) / 100 = 19.
int CTosk1View::ToPixels(int hundredths) const { return (hundredths * logicalDpiY() + 50) / 100; }

void CTosk1View::UpdateMetrics() {
  if (!doc_) return;
  font_ = DisplayQFont(doc_->data().font, logicalDpiY());
  QFontMetrics fm(font_, viewport());
  lineHeight_ = std::max(1, fm.height() + fm.leading());
  ascent_ = fm.ascent();
  charWidth_ = std::max(1, fm.averageCharWidth());

  // All lines plus one screen. Extents under 5000 hundredths of an inch get the
  // default 32760; a long report keeps its true extent so that its last lines
  // can be reached.
  const int count = doc_->data().report.count();
  const int dpi = std::max(1, logicalDpiY());
  int64_t px = int64_t(count) * lineHeight_ + viewport()->height();
  // For example, 100 lines of 16 pixels plus a 600-pixel viewport is 2200 pixels, which at 96 dpi
  // is 2291 hundredths, under 5000, so the extent becomes ToPixels(32760) = 31450. The 64-bit sum
  // keeps a huge report from overflowing before the cap of 2^30.
  if (px * 100 / dpi < kMinExtent) px = ToPixels(kDefaultExtent);
  extentHeight_ = int(std::min<int64_t>(px, 1 << 30));
  extentWidth_ = kExtentColumns * charWidth_;

  QScrollBar* v = verticalScrollBar();
  // The scroll ranges depend on the line count, the font and the viewport size, so every font
  // change, report change or resize must run this method again.
  v->setRange(0, std::max(0, extentHeight_ - viewport()->height()));
  v->setPageStep(viewport()->height());
  v->setSingleStep(lineHeight_);
  QScrollBar* h = horizontalScrollBar();
  h->setRange(0, std::max(0, extentWidth_ - viewport()->width()));
  h->setPageStep(viewport()->width());
  h->setSingleStep(8 * charWidth_);
}

void CTosk1View::OnDocumentChanged() {
  UpdateMetrics();
  viewport()->update();
}

void CTosk1View::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateMetrics();
}

void CTosk1View::keyPressEvent(QKeyEvent* event) {
  QScrollBar* v = verticalScrollBar();
  switch (event->key()) {
    case Qt::Key_Home:
      v->setValue(v->minimum());
      horizontalScrollBar()->setValue(0);
      return;
    case Qt::Key_End: {
      // The last line at the bottom of the window, not the blank screen after it.
      const int count = doc_ ? doc_->data().report.count() : 0;
      // For example, 100 lines of 16 pixels in a 600-pixel viewport gives 101 × 16 - 600 = 1016,
      // clamped to the scroll bar's range.
      v->setValue(std::clamp((count + 1) * lineHeight_ - viewport()->height(), v->minimum(), v->maximum()));
      return;
    }
    case Qt::Key_PageUp:
      v->triggerAction(QAbstractSlider::SliderPageStepSub);
      return;
    case Qt::Key_PageDown:
      v->triggerAction(QAbstractSlider::SliderPageStepAdd);
      return;
  }
  QAbstractScrollArea::keyPressEvent(event);
}

void CTosk1View::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const QRect area = event->rect();
  painter.fillRect(area, palette().color(QPalette::Base));
  if (!doc_) return;
  const ReportBuffer& report = doc_->data().report;
  painter.setFont(font_);
  painter.setPen(DisplayColor(doc_->data().font));

  const int top = verticalScrollBar()->value();
  const int left = horizontalScrollBar()->value();
  const int x = ToPixels(kTextLeft) - left;
  // Line i has its baseline at (i + 1) line heights; only lines touching the
  // area to repaint are drawn.
  const int last = std::min(report.count(), report.capacity() - 1);
  // Starting one line early picks up the line whose glyphs rise from below the area's top into it.
  int first = std::max(0, (top + area.top()) / lineHeight_ - 1);
  for (int i = first; i <= last; ++i) {
    const int baseline = (i + 1) * lineHeight_ - top;
    // Lines are in order, so once a line's top is below the area, no later line can touch it.
    if (baseline - ascent_ > area.bottom()) break;
    if (baseline + lineHeight_ < area.top()) continue;
    const std::string& line = report.line(i);
    if (line.empty() || IsMarginMarker(line)) continue;
    // The report's bytes are decoded as Latin-1.
    painter.drawText(x, baseline, QString::fromLatin1(line.data(), qsizetype(line.size())));
  }
}

QPrinter& CTosk1View::SharedPrinter() {
  // One printer for the whole process, made on first use with the report margins; its settings
  // carry over between prints and documents.
  static QPrinter* printer = [] {
    auto* p = new QPrinter(QPrinter::HighResolution);
    SetReportMargins(*p);
    return p;
  }();
  return *printer;
}

bool CTosk1View::Print(QPrinter& printer) {
  if (!doc_) return false;
  // A negative result from PrintReport is a failure, reported in a box that names the document.
  if (PrintReport(printer, *doc_) >= 0) return true;
  QMessageBox::warning(this, tr("Print"), PrintFailure(printer, doc_->title()));
  return false;
}

void CTosk1View::OnFilePrint() {
  if (!doc_) return;
  QPrinter& printer = SharedPrinter();
  // The dialog proposes a PDF named after the document (from its name, and
  // where the last PDF went), not after whatever was printed before.
  printer.setDocName(doc_->title());
  // The name is replaced only when a PDF name is already set, and it keeps that file's folder;
  // with no name set, none is proposed.
  if (!printer.outputFileName().isEmpty())
    printer.setOutputFileName(PdfNameFor(doc_->title(), QFileInfo(printer.outputFileName()).absolutePath()));
  const ReportBuffer& report = doc_->data().report;
  // The page range offered in the dialog comes from the report laid out with this printer and the
  // document's printer font.
  const int last = LastPrintPage(report, LayoutFor(printer, doc_->printerFont(), report.linesPerPage()).linesPerPage);
  QPrintDialog dialog(&printer, this);
  dialog.setMinMax(1, last);
  dialog.setFromTo(1, last);
  if (dialog.exec() != QDialog::Accepted) return;
  Print(printer);
}

void CTosk1View::OnFilePrintPreview() {
  if (!doc_) return;
  QPrinter& printer = SharedPrinter();
  // The preview always covers every page, whatever range the last print dialog chose.
  printer.setPrintRange(QPrinter::AllPages);
  QPrintPreviewDialog preview(&printer, this);
  connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { Print(*p); });
  preview.exec();
}

void CTosk1View::OnDisplayFont() {
  if (!doc_) return;
  DisplayFont& stored = doc_->data().font;
  // Hundredths of an inch become points: 14 gives 14 × 72 / 100 = 10.08 pt.
  const QFont initial = DialogFont(QString::fromStdString(stored.face), stored.height * 72.0 / 100.0, stored.italic);
  QFont chosen;
  if (!ChooseFont(this, tr("Font for Display"), initial, &chosen)) return;
  // The display font is one setting with its colour: both or neither.
  const QColor color = QColorDialog::getColor(DisplayColor(stored), this, tr("Display text colour"));
  if (!color.isValid()) return;
  const uint32_t rgb = uint32_t(color.red()) | uint32_t(color.green()) << 8 | uint32_t(color.blue()) << 16;
  stored = DisplayFontFromDialog(stored, initial, chosen, rgb);
  doc_->SetModified();
  // This emits changed, so every view of the document runs UpdateMetrics with the new font and
  // repaints.
  doc_->UpdateAllViews();
}

void CTosk1View::OnPrinterFont() {
  if (!doc_) return;
  // Reading printerFont() creates the default if there is none, so the document has a printer font
  // from here on, even if the dialog is then cancelled.
  const PrinterFont current = doc_->printerFont();
  const QFont initial = DialogFont(current.face, current.heightTwips / 10.0, current.italic, current.weight);
  QFont chosen;
  if (!ChooseFont(this, tr("Printer Fone"), initial, &chosen)) return;
  doc_->SetPrinterFont(PrinterFontFromDialog(current, initial, chosen));
}

}  // namespace tosk
