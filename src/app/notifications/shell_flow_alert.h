#pragma once

#include "app/notifications/shell_alert_steps.h"
#include "app/shell/shell_controller.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace pv {

// Which company alerts and hero alerts the shell shows for a location.
struct ShellAlertPlacement
{
    QList<ShellAlertKind> kinds;
    bool heroAlerts = false;
};
ShellAlertPlacement shellAlertPlacement(const QList<ShellAlertKind> &kinds, const QString &location, bool phone,
                                        bool immersive);

// The shell's alert strip: one alert at a time (the company alerts first,
// then the hero alerts), a "+n" chip stepping to the next; each card with
// its badge, texts, action and close button. Hidden when nothing is due.
class ShellFlowAlert : public QWidget
{
    Q_OBJECT
public:
    using GoFn = std::function<void(const QString &location)>;
    static constexpr int kOneRowFrom = 560;

    ShellFlowAlert(ShellController &shell, GoFn go, QWidget *parent = nullptr);

    void setPlace(const QString &location, bool phone);
    int total() const { return _steps.total(); }
    // The shown alert's position (the step reduced modulo the total).
    int shown() const;
    // "peppolInactive", ... or "hero:" and the hero alert's key.
    QString shownKey() const;
    void next();
    // What the shown card's buttons do.
    void runAction();
    void dismissShown();
    QWidget *card() const { return _card; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *) override;
    void changeEvent(QEvent *event) override;

private:
    void _refresh();
    void _build();

    QPointer<ShellController> _shell;
    GoFn _go;
    QString _location;
    bool _phone = false;
    ShellAlertSteps _steps;
    QWidget *_card = nullptr;
    bool _oneRow = true;
};

} // namespace pv
