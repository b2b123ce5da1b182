#pragma once

#include "ui/components/motion.h"

#include "core/i18n/pv_i18n.h"
#include "ui/components/icon.h"
#include "ui/views/date_range/date_range.h"

#include <QPointer>
#include <QAbstractButton>
#include <QWidget>
#include <functional>

namespace pv {

class PvHover;

// A square icon button matching the period control's outline and height.
// Enter or Space runs it while focused; the focused look equals the hovered one.
// A Qt button: clicked and the screen reader's press run it too.
class PvSquareIconButton : public QAbstractButton
{
    Q_OBJECT
public:
    PvSquareIconButton(PvIconData icon, const QString &tooltip, std::function<void()> onTap, qreal size = 58,
                       QWidget *parent = nullptr);
    bool isActiveLook() const;
    qreal radius() const { return _size >= 50 ? 14 : 12; }
    qreal iconSize() const { return _size >= 50 ? 18 : 15; }
    QSize sizeHint() const override { return QSize(qCeil(_size), qCeil(_size)); }

protected:
    void paintEvent(QPaintEvent *) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    PvIconData _icon;
    std::function<void()> _onTap;
    qreal _size;
    PvHover *_hover;
    PvLookTween _look{this, 200}; // box changes ease over 200 ms
};

struct PvPeriodButtonOptions
{
    QString label = PV_TR_NOOP(QStringLiteral("Période")); // French source text
    // None: compact on phone widths (below 768), the full look elsewhere.
    std::optional<bool> compact;
    std::optional<QDate> maxDate;
};

// The period control of list, ledger and dashboard screens: a date-range
// button with the full preset list (this quarter included), 58 high, that
// takes its compact look on phones.
class PvPeriodButton : public QWidget
{
    Q_OBJECT
public:
    PvPeriodButton(PvOptionalRange range, std::function<void(PvOptionalRange, PvDatePreset)> onChanged,
                   PvPeriodButtonOptions options = {}, QWidget *parent = nullptr);
    static QList<PvDatePreset> presets();
    void setRange(PvOptionalRange range);
    PvDateRangeButton *button() const { return _button; }
    bool isCompact() const { return _compact; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();
    bool wantsCompact() const;

    PvOptionalRange _range;
    std::function<void(PvOptionalRange, PvDatePreset)> _onChanged;
    PvPeriodButtonOptions _options;
    PvDateRangeButton *_button = nullptr;
    QPointer<QWidget> _window;
    bool _compact = false;
};

} // namespace pv
