#pragma once

#include "app/shell/shell_controller.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace pv {

class ShopAlertRow;

// The company alerts above the notification centre's list: every alert of
// every company (or of one), folded to one row per company with a "+n"
// chip when the user has several companies and no company is chosen.
class NotificationAlertRows : public QWidget
{
    Q_OBJECT
public:
    using GoFn = std::function<void(const QString &)>;
    NotificationAlertRows(ShellController &shell, std::optional<qint64> shopId, std::function<void(qint64)> select,
                          GoFn go, QWidget *parent = nullptr);

    // "shop-alert-<shop id>-<kind>", in order.
    QStringList rowKeys() const;
    ShopAlertRow *row(const QString &key) const;
    void render();

private:
    QPointer<ShellController> _shell;
    std::optional<qint64> _shopId;
    std::function<void(qint64)> _select;
    GoFn _go;
    QWidget *_rows = nullptr;
};

// One alert of one company.
class ShopAlertRow : public QWidget
{
    Q_OBJECT
public:
    ShopAlertRow(ShellController &shell, const ShopAlertGroup &group, ShellAlertKind kind, bool showShop, int folded,
                 std::function<void()> onChip, std::function<void(const QString &)> go, QWidget *parent = nullptr);
    bool dismissable() const { return _dismissable; }
    QString title() const;
    QString chipText() const;
    // Hides the company's Peppol alert on the server; the row comes back
    // with a toast when the server refuses.
    void dismiss();
    // Does what the action button does.
    void open();

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPointer<ShellController> _shell;
    ShopAlertGroup _group;
    ShellAlertKind _kind;
    bool _dismissable;
    std::function<void(const QString &)> _go;
    QString _title;
    QString _chip;
    std::optional<QPointF> _pressAt;
    qreal _drag = 0;
};

// Name of an alert kind in the row keys: "peppolInactive", ...
QString shellAlertKindName(ShellAlertKind kind);

} // namespace pv
