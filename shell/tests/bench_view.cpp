// One full repaint of the report view showing a full 2600-line report, at the top
// and half-way down (run: QT_QPA_PLATFORM=offscreen bench_view).
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QtTest>

#include "shell/tosk_view.h"

using namespace tosk;

class ViewBench : public QObject {
  Q_OBJECT
 private slots:
  // Two rows time the same repaint: "top" paints from the first report line, and "middle" scrolls
  // half-way down first, so the cost is measured at both places.
  void fullRepaint_data() {
    QTest::addColumn<bool>("atEnd");
    QTest::newRow("top") << false;
    QTest::newRow("middle") << true;
  }
  void fullRepaint() {
    QFETCH(bool, atEnd);  // true: scrolled half-way
    CTosk1Doc doc("Bench");
    // Every line is formatted the same way, so each painted row holds about the same amount of
    // text wherever the view is scrolled.
    for (int i = 0; i < 2600; ++i)
      doc.data().report.Line("%5d  HCP %2d to %2d special %4d to %4d . %-40s|", i, i % 38, 37, 0, 9999,
                             "160. balance AND none");
    CTosk1View view(&doc);
    view.resize(1100, 900);
    view.show();
    // Runs before the scroll so the view is refreshed from the 2600-line report and the scroll
    // bar's maximum matches it.
    doc.UpdateAllViews();
    if (atEnd) view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum() / 2);
    QImage target(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    // Only the render into the reused image is timed; the document, view and image are built once
    // per row.
    QBENCHMARK {
      view.viewport()->render(&target);
    }
  }
};

int main(int argc, char** argv) {
  // Falls back to the offscreen platform, but keeps any platform the caller already set.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ViewBench b;
  return QTest::qExec(&b, argc, argv);
}

#include "bench_view.moc"
