#pragma once

#include "ui/components/icon.h"

#include <QColor>
#include <QWidget>
#include <functional>

namespace pv {

class PvSpinner;

namespace documents {

// The small link of an import task card ("Réviser les documents", "Voir les
// fichiers"): a glyph and a label in one colour. While busy a spinner takes
// the glyph's place and taps do nothing; under the pointer it dims to 80 %.
class ImportTaskLink : public QWidget
{
    Q_OBJECT
public:
    ImportTaskLink(PvIconData icon, const QString &label, QColor color, std::function<void()> action, bool busy = false,
                   QWidget *parent = nullptr);

    void setBusy(bool busy);
    bool busy() const { return _busy; }
    bool hovered() const { return _hover; }
    qreal drawnOpacity() const { return _hover ? 0.8 : 1.0; }
    PvSpinner *spinner() const { return _spinner; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void enterEvent(QEnterEvent *) override;
    void leaveEvent(QEvent *) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    PvIconData _icon;
    QString _label;
    QColor _color;
    std::function<void()> _action;
    bool _busy = false;
    bool _hover = false;
    PvSpinner *_spinner;
};

} // namespace documents
} // namespace pv
