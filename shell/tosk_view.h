// CTosk1View: the document's report as scrolling read-only text in the display
// font, and the print, preview and font commands that belong to a view.
#pragma once
#include <QAbstractScrollArea>
#include <QFont>
#include <QPointer>

#include "shell/tosk_doc.h"

class QPrinter;

namespace tosk {

// The display font as the document stores it, for a device of `dpiY` dots per
// inch (the height value is in hundredths of an inch).
QFont DisplayQFont(const DisplayFont& f, int dpiY);
QColor DisplayColor(const DisplayFont& f);

class CTosk1View : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit CTosk1View(CTosk1Doc* doc, QWidget* parent = nullptr);

  CTosk1Doc* document() const { return doc_; }

  // Scroll extent and steps in device pixels, recomputed on every change.
  int lineHeight() const { return lineHeight_; }
  int extentHeight() const { return extentHeight_; }
  int extentWidth() const { return extentWidth_; }

  // The menu commands a view serves.
  void OnFilePrint();
  void OnFilePrintPreview();
  void OnDisplayFont();
  void OnPrinterFont();

  // Prints the document on `printer`; a failure is shown in a message box.
  bool Print(QPrinter& printer);

  // The printer shared by print setup, print and preview.
  static QPrinter& SharedPrinter();

 public slots:
  void OnDocumentChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Home, End, Page Up and Page Down move through the report.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void UpdateMetrics();
  int ToPixels(int hundredths) const;

  QPointer<CTosk1Doc> doc_;
  QFont font_;
  int lineHeight_ = 1;
  int ascent_ = 0;
  int charWidth_ = 1;
  int extentHeight_ = 0;
  int extentWidth_ = 0;
};

}  // namespace tosk
