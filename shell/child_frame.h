// A child window of the main frame: one view of one document. Closing the last
// view of a modified document asks whether to save it first; the document goes
// with its last view.
#pragma once
#include <QMdiSubWindow>
#include <QPointer>

#include "shell/tosk_doc.h"

namespace tosk {

class CMainFrame;

class CChildFrame : public QMdiSubWindow {
 public:
  CChildFrame(CMainFrame* frame, CTosk1Doc* doc);
  CTosk1Doc* document() const { return doc_; }
  // Set when the document is closing as a whole: no question per window.
  bool closingWithDocument = false;
  // Two thirds of the workspace: the size a new window gets and the one Window >
  // Cascade gives each window (Qt cascades at the size hint).
  QSize sizeHint() const override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QPointer<CMainFrame> frame_;
  QPointer<CTosk1Doc> doc_;
};

}  // namespace tosk
