#pragma once

#include "ui/components/icon.h"

#include <QAbstractButton>
#include <functional>

namespace pv {
class PvHover;
class PvSpinner;
}

namespace pv::peppol_viewer {

// A tool of the e-invoice viewer's phone sheet ("Télécharger", "UBL",
// "Imprimer", "Statut"): icon over a one-line label, sharing the row's width
// equally with its neighbours. Without a tap action it is disabled and shows
// its icon faint; while busy a spinner stands in place of the icon.
class ToolButton : public QAbstractButton
{
    Q_OBJECT
public:
    ToolButton(PvIconData icon, const QString &label, std::function<void()> onTap, bool busy = false,
               QWidget *parent = nullptr);
    void setBusy(bool busy);
    bool busy() const { return _busy; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    PvIconData _icon;
    std::function<void()> _onTap;
    bool _busy = false;
    PvHover *_hover;
    PvSpinner *_spinner;
};

} // namespace pv::peppol_viewer
