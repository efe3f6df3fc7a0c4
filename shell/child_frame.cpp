/*
 * Sizes each document view against the workspace and guards its close: the last view of a modified
 * document asks to save, and an accepted close tells the main frame through a queued call.
 */
#include "shell/child_frame.h"

#include <QCloseEvent>
#include <QMdiArea>

#include "shell/main_frame.h"

namespace tosk {

CChildFrame::CChildFrame(CMainFrame* frame, CTosk1Doc* doc) : frame_(frame), doc_(doc) {
  setAttribute(Qt::WA_DeleteOnClose);
}

QSize CChildFrame::sizeHint() const {
  const QMdiArea* area = mdiArea();
  if (!area) return QMdiSubWindow::sizeHint();
  return (area->viewport()->size() * 2 / 3).expandedTo(minimumSizeHint());
}

void CChildFrame::closeEvent(QCloseEvent* event) {
  if (!closingWithDocument && doc_ && frame_->ViewCount(doc_) == 1 && !frame_->SaveModified(doc_)) {
    event->ignore();
    return;
  }
  QMdiSubWindow::closeEvent(event);
  if (event->isAccepted() && frame_) {
    // Guarded copies: the queued lambda runs after this window has been deleted, so it must not
    // read members, and either object may be gone by then.
    QPointer<CTosk1Doc> doc = doc_.data();
    QPointer<CMainFrame> frame = frame_.data();
    // After the window is gone: drop the document with its last view.
    QMetaObject::invokeMethod(frame_, [frame, doc] {
      if (frame) frame->ChildClosed(doc);
    }, Qt::QueuedConnection);
  }
}

}  // namespace tosk
