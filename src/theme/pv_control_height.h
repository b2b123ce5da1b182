#pragma once

#include "theme/pv_size.h"

#include <QWidget>
#include <optional>

namespace pv {

// A control height handed down the widget tree: single-line fields without a
// label, selects, search bars and date-range buttons inside it take this height.
class PvControlHeight : public QWidget
{
    Q_OBJECT
public:
    // The heights screens pass.
    static constexpr qreal compact = PvSize::controlCompact;
    static constexpr qreal regular = PvSize::control;
    static constexpr qreal large = PvSize::controlLarge;

    PvControlHeight(qreal height, QWidget *child, QWidget *parent = nullptr);

    qreal height() const { return _height; }
    // Notifies dependants when the height differs (a NaN always counts as changed).
    void setHeight(qreal height);

    // The nearest enclosing instance, or none.
    static PvControlHeight *nearest(const QWidget *widget);
    static std::optional<qreal> of(const QWidget *widget);

signals:
    void heightChanged(qreal height);

private:
    qreal _height;
};

} // namespace pv
