#pragma once

#include "data/models/parties/enterprise_status.h"

#include <QWidget>
#include <functional>
#include <optional>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace pv::party {

using EnterpriseVerify = std::function<QCoro::Task<std::optional<EnterpriseStatus>>()>;

// The row of verdict icons of a party (register activity, VIES, Peppol,
// retainment). A missing or stale status is verified by itself, once, through
// the process-wide verification queue.
class EnterpriseVerdictBadges : public QWidget
{
    Q_OBJECT
public:
    EnterpriseVerdictBadges(std::optional<EnterpriseStatus> status, EnterpriseVerify onVerify, int size = 12,
                            bool aligned = false, QWidget *parent = nullptr);

    // The status on show: the one this row obtained, else the given one.
    std::optional<EnterpriseStatus> shown() const { return _newer ? _newer : _status; }
    bool verifying() const { return _verifying; }
    // The tooltip texts of the icons on show, left to right.
    QStringList tips() const;
    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *) override;
    bool event(QEvent *event) override;

private:
    void autoVerify();
    QList<QRectF> iconBoxes() const;

    std::optional<EnterpriseStatus> _status;
    EnterpriseVerify _onVerify;
    int _size;
    bool _aligned;
    std::optional<EnterpriseStatus> _newer;
    bool _verifying = false;
    bool _started = false;
};

} // namespace pv::party
