#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>
#include <functional>

namespace pv {

// The fixed parts around the navigation list. Each follows the rail
// progress: its leading picture slides to the centre of the rail and its
// one-line texts fade out.

// The logo tile and wordmark; a tap folds or unfolds the sidebar.
class SidebarBrand : public QWidget
{
public:
    SidebarBrand(std::function<void()> onTap, QWidget *parent = nullptr);
    void setRailProgress(qreal t);
    void setTapAction(std::function<void()> onTap) { _onTap = std::move(onTap); }

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> _onTap;
    qreal _t = 0;
};

// The entry of the universal search, with its shortcut chip.
class SidebarSearchEntry : public QWidget
{
public:
    SidebarSearchEntry(std::function<void()> onTap, QWidget *parent = nullptr);
    void setRailProgress(qreal t);

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *) override;
    void leaveEvent(QEvent *) override;

private:
    std::function<void()> _onTap;
    qreal _t = 0;
    bool _hover = false;
};

class PlasmaOrb;

// The assistant entry: the orb and "Pelvaro Intelligence"; a tap opens or
// closes the docked assistant. Lit while hovered or while the assistant is open.
class SidebarAssistantEntry : public QWidget
{
public:
    SidebarAssistantEntry(std::function<void()> onTap, QWidget *parent = nullptr);
    void setRailProgress(qreal t);
    void setOpen(bool open);
    PlasmaOrb *orb() const { return _orb; }

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *) override;
    void leaveEvent(QEvent *) override;

private:
    void _place();
    void _light();

    std::function<void()> _onTap;
    PlasmaOrb *_orb = nullptr;
    qreal _t = 0;
    bool _open = false;
    bool _hover = false;
};

// A block at the foot of the panel (the company, the user): a picture with
// initials, a title over a line, and a trailing glyph; a tap opens its menu.
class SidebarAccountBlock : public QWidget
{
public:
    SidebarAccountBlock(char32_t trailing, std::function<void()> onTap, QWidget *parent = nullptr);
    void setRailProgress(qreal t);
    void setAccount(const QString &title, const QString &line);
    const QString &title() const { return _title; }
    // A small mark that follows the title when expanded and sits on the
    // picture's top-right corner on the rail (the company's offline mark).
    void setMark(QWidget *mark);
    QWidget *mark() const { return _mark; }
    // A picture in place of the initials (the company's logo), or none.
    void setPicture(const std::optional<QString> &url);
    QWidget *picture() const { return _picture; }

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *) override;
    void leaveEvent(QEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    void _placeMark();
    QRectF _avatarRect() const;

    QWidget *_mark = nullptr;
    QWidget *_picture = nullptr;
    std::optional<QString> _pictureUrl;
    char32_t _trailing;
    std::function<void()> _onTap;
    QString _title;
    QString _line;
    qreal _t = 0;
    bool _hover = false;
};

// The sync band above the company block: the sync pill (its small round
// form on the rail) under a divider line; it takes no room while the pill
// has nothing to say.
class SidebarSyncBand : public QWidget
{
public:
    explicit SidebarSyncBand(std::function<void(const QString &)> go, QWidget *parent = nullptr);
    void setCollapsed(bool collapsed);
    QWidget *pill() const { return _pill; }
    void refresh();

protected:
    void paintEvent(QPaintEvent *) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _build();

    std::function<void(const QString &)> _go;
    bool _collapsed = false;
    QWidget *_pill = nullptr;
};

} // namespace pv
