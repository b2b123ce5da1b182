#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class QVariantAnimation;

namespace pv {

class PvCountBadge;
class ShellController;

// The toolbar that hangs from the top edge of the desktop window: only a
// coloured handle shows at rest; the pointer (or a tap) slides it down with
// its entries. The bell carries the unread count and opens the
// notifications panel; the other entries move the router.
class FloatingActionsBar : public QWidget
{
    Q_OBJECT
public:
    using GoFn = std::function<void(const QString &)>;
    FloatingActionsBar(ShellController &shell, GoFn go, QWidget *parent = nullptr);

    bool isOpen() const { return _open; }
    void setOpen(bool open);
    // The bar's offset from the top of its box: 0 down, -42 up.
    int barOffset() const;
    qint64 unread() const;
    // Width and first colour of the handle line.
    int handleWidth() const;
    QColor handleColor() const;
    QString bellBadge() const;
    QWidget *bell() const { return _bell; }
    QSize sizeHint() const override { return QSize(344, 64); }

protected:
    void paintEvent(QPaintEvent *) override;
    void enterEvent(QEnterEvent *) override;
    void leaveEvent(QEvent *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *) override;

private:
    void _render();
    void _place(qreal offset);

    QPointer<ShellController> _shell;
    GoFn _go;
    bool _open = false;
    QWidget *_bar;
    QWidget *_bell;
    PvCountBadge *_badge;
    QVariantAnimation *_slide;
    qreal _offset = -42;
};

} // namespace pv
