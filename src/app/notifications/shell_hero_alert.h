#pragma once

#include "app/notifications/shell_alert_steps.h"
#include "app/shell/shell_controller.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace pv {

// The frosted alert card over the phone dashboard's picture: the company
// alerts first, then the hero alerts, one at a time, a "+n" chip stepping to
// the next. `compact` cuts the text after 2 lines instead of 4. Draws nothing
// when no alert is due.
class ShellHeroAlert : public QWidget
{
    Q_OBJECT
public:
    using GoFn = std::function<void(const QString &location)>;

    ShellHeroAlert(ShellController &shell, GoFn go, bool compact = false, QWidget *parent = nullptr);

    int total() const { return _steps.total(); }
    int shown() const;
    // "hero-alert-<kind>" or "hero-alert-generic-<key>"; empty when nothing shows.
    QString shownKey() const;
    void next();
    void runAction();
    void dismissShown();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void changeEvent(QEvent *event) override;

private:
    void _refresh();
    void _build();

    QPointer<ShellController> _shell;
    GoFn _go;
    bool _compact;
    ShellAlertSteps _steps;
    QWidget *_body = nullptr;
};

} // namespace pv
