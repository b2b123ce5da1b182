#pragma once

#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

namespace pv {
class PvAnimation;
}

namespace pv::documents {

class DocumentTypeMeta;
class PaymentDetectedStore;
struct PaymentDetectedInfo;

// The detection of one document as a pill (document pages) or a compact
// badge (list rows). It asks the shared store for its document each time it
// is refreshed and shows what the store holds; a tap opens the bank card.
class PaymentDetectedSlot : public QWidget
{
public:
    struct Options
    {
        qint64 documentId = 0;
        const DocumentTypeMeta *type = nullptr;
        bool enabled = true;
        bool large = false;
        bool asDocBadge = false;
        std::function<void()> onChanged;
    };
    explicit PaymentDetectedSlot(Options options, QWidget *parent = nullptr);

    // Asks again (the store drops fresh and running ids) and redraws.
    void refresh();
    QString labelText() const { return _label; }
    QString tooltipText() const { return _tooltip; }

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;
    void showEvent(QShowEvent *) override;
    QSize sizeHint() const override;

private:
    QCoro::Task<void> open();
    Options _o;
    QString _label;
    QString _details;
    QString _tooltip;
    bool _card = false;
    bool _certain = false;
    bool _strong = true;
    // A new detection pulses for about four seconds, then stays still.
    PvAnimation *_pulse = nullptr;
    int _legs = 0;
};

// The dialog holding the document's bank card: true when its links changed.
QCoro::Task<bool> showPaymentDetectedSheet(QWidget *context, qint64 documentId, PaymentDetectedStore &store,
                                           const DocumentTypeMeta &type);

} // namespace pv::documents
