#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class QVariantAnimation;

namespace pv {

class OfflineController;
class PlasmaOrb;
class PvCountBadge;
class PvIconButton;
class ShellController;

// The toolbar that hangs from the top edge of the desktop window: only a
// coloured handle shows at rest; the pointer (or a tap) slides it down with
// its entries: search, the assistant, notifications (with the unread count),
// messages, the team when the navigation has it, agenda and to-do list.
// Offline, the search and the assistant are inert and say why.
class FloatingActionsBar : public QWidget
{
    Q_OBJECT
public:
    using GoFn = std::function<void(const QString &)>;
    FloatingActionsBar(ShellController &shell, GoFn go, QWidget *parent = nullptr);

    // What the search entry opens (the universal search).
    void setOpenSearch(std::function<void()> openSearch) { _openSearch = std::move(openSearch); }
    // The offline state that makes the search and the assistant inert
    // (the process's offline controller by default).
    void setOfflineController(OfflineController *controller);
    bool offline() const { return _offline; }
    QWidget *searchEntry() const { return _search; }
    QWidget *assistantEntry() const { return _assistant; }
    QWidget *teamEntry() const { return _team; }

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
    void _fit();

    QPointer<ShellController> _shell;
    GoFn _go;
    bool _open = false;
    QWidget *_bar;
    QWidget *_bell;
    QWidget *_search = nullptr;
    QWidget *_assistant = nullptr;
    PlasmaOrb *_orb = nullptr;
    QWidget *_team = nullptr;
    std::function<void()> _openSearch;
    QPointer<OfflineController> _controller;
    QMetaObject::Connection _offlineWatch;
    bool _offline = false;
    PvCountBadge *_badge;
    QVariantAnimation *_slide;
    qreal _offset = -42;
};

// Whether the navigation of the current company has the team module.
bool hasTeamsModuleEntry(const ShellController &shell);

} // namespace pv
