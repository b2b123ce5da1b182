#pragma once

#include "ui/components/icon.h"

#include <QColor>
#include <QWidget>
#include <array>

namespace pv::smtp {

// The header of a card of the mail-server settings: a gradient tile with a
// white glyph, title and subtitle, and an optional trailing element (the
// SPF card's check action).
class CardHeader : public QWidget
{
    Q_OBJECT
public:
    CardHeader(PvIconData icon, const QString &title, const QString &subtitle, std::array<QColor, 2> colors,
               QWidget *trailing = nullptr, QWidget *parent = nullptr);
    QWidget *trailing() const { return _trailing; }

private:
    QWidget *_trailing;
};

} // namespace pv::smtp
