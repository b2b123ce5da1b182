#pragma once

#include "ui/components/icon.h"

#include <QWidget>

class QHBoxLayout;
class QVBoxLayout;

namespace pv {
class PvLabel;
}

namespace pv::offline {

// The card frame of the offline screens: icon, title, optional subtitle and
// trailing element, a divider, then a body whose content is replaced whole.
class OfflineCard : public QWidget
{
    Q_OBJECT
public:
    OfflineCard(PvIconData icon, const QString &title, QWidget *parent = nullptr);
    void setSubtitle(const QString &text);
    QString subtitle() const;
    // Replaces the trailing element of the header (none removes it).
    void setTrailing(QWidget *widget);
    // A fresh, empty body; the old one is deleted once control returns to the loop.
    QVBoxLayout *resetBody();
    QWidget *body() const { return _body; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QVBoxLayout *_outer;
    QHBoxLayout *_header;
    PvLabel *_subtitle;
    QWidget *_trailing = nullptr;
    QWidget *_body = nullptr;
};

// A thin rule between rows.
QWidget *offlineRule(QWidget *parent);

} // namespace pv::offline
