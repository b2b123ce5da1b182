#pragma once

#include "features/documents/print/print_batch.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace pv::documents {

// The floating card of a batch print, 340 wide at the bottom of the window:
// a printer icon, the progress text and bar, and a close button that cancels.
class PrintProgressCard : public QWidget
{
    Q_OBJECT
public:
    PrintProgressCard(QWidget *window, std::function<void()> onCancel);

    void setProgress(PrintBatchProgress progress);
    QString text() const;
    // 0..1, or none while the merge runs (indeterminate).
    std::optional<qreal> fraction() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    PrintBatchProgress _progress;
    QLabel *_label;
    QWidget *_bar;
};

} // namespace pv::documents
