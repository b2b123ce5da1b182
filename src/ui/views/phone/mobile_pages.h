#pragma once

#include "ui/components/icon.h"
#include "ui/views/phone/mobile_bars.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>

class QScrollArea;
class QVBoxLayout;

namespace pv {

// What the shell's phone header shows for the destination on screen: the
// page under the scope publishes its title, actions and search field, after
// the current event, and only when no overlay covers it. Each value names
// its destination, so a value left by the previous page never shows on the next.
class PvMobileShellTitle : public QWidget
{
    Q_OBJECT
public:
    PvMobileShellTitle(const QString &title, const QString &destination, QWidget *child, QWidget *parent = nullptr);

    const QString &title() const { return _title; }
    const QString &destination() const { return _destination; }
    void setTitle(const QString &title);
    void setDestination(const QString &destination);

    // The process-wide published values.
    struct Published
    {
        std::optional<std::pair<QString, QString>> title;
        std::optional<std::pair<QString, QList<QPointer<QWidget>>>> actions;
        std::optional<std::pair<QString, QPointer<QWidget>>> search;
        int titleWrites = 0;
        int actionWrites = 0;
        int searchWrites = 0;
        std::function<void()> onChange; // the shell's header listens here
    };
    static Published &published();

    static void publish(QWidget *page, const QString &title);
    static void publishActions(QWidget *page, const QList<QWidget *> &actions);
    static void publishSearch(QWidget *page, QWidget *search);

    // True when the shell draws this page's header (a scope above, and the
    // page not marked as pushed on its own with "pvPlainRoute").
    static bool ownsHeader(const QWidget *page);
    static PvMobileShellTitle *scopeOf(const QWidget *page);
    static std::optional<QString> maybeOf(const QWidget *page);
    static QString titleFor(const QString &destination, const QString &fallback);
    static QList<QWidget *> actionsFor(const QString &destination);
    static QWidget *searchFor(const QString &destination);
    // Same title: equal, or one starts with the other (trimmed, any case); an
    // empty text never matches.
    static bool sameTitle(const QString &a, const QString &b);

signals:
    void changed();

private:
    QString _title;
    QString _destination;
};

// The bottom room the shell's phone tab bar takes, none while it is hidden.
class PvMobileTabBarScope : public QWidget
{
    Q_OBJECT
public:
    PvMobileTabBarScope(std::optional<qreal> extent, QWidget *child, QWidget *parent = nullptr);
    static std::optional<qreal> extentOf(const QWidget *widget);

private:
    std::optional<qreal> _extent;
};

// The shell's flow alert inside a list; no room at all without one.
class PvListAlertSlot : public QWidget
{
    Q_OBJECT
public:
    explicit PvListAlertSlot(QMargins padding = {}, QWidget *parent = nullptr);
    bool showsAlert() const { return _shown != nullptr; }

protected:
    void showEvent(QShowEvent *) override;

private:
    void refresh();
    QMargins _padding;
    QPointer<QWidget> _shown;
    bool _connected = false;
};

// Where the alert slot goes in a phone list: after the last chip row or
// segmented control (after its spacer), else first; unchanged when a slot is
// already there. Returns the index to insert at, or none.
std::optional<int> pvAlertSlotIndex(const QList<QWidget *> &children);

class PvMobileFab;

struct PvMobileListPageOptions
{
    PvMobileSearchBarOptions searchBar;
    QString title; // already translated
    QString subtitle;
    std::function<void()> onBack;
    QList<QWidget *> actions;
    QList<QWidget *> children;
    std::function<void()> onRefresh;
    bool loading = false;
    QWidget *fab = nullptr;
    qreal horizontalPadding = 12;
    qreal bottomPadding = 0;
};

// The phone list page: header (or the shell's), search field, the list with
// the alert slot, an optional floating button and a loading veil.
class PvMobileListPage : public QWidget
{
    Q_OBJECT
public:
    explicit PvMobileListPage(PvMobileListPageOptions options, QWidget *parent = nullptr);
    QScrollArea *list() const { return _scroll; }
    QWidget *header() const { return _header; }
    bool ownsHeaderNow() const { return _owned; }
    void setLoading(bool loading);

protected:
    void showEvent(QShowEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    void build();
    PvMobileListPageOptions _o;
    QScrollArea *_scroll = nullptr;
    QWidget *_header = nullptr;
    QWidget *_veil = nullptr;
    bool _owned = false;
    bool _built = false;
};

struct PvMobileDetailPageOptions
{
    QString title;
    QString subtitle;
    std::function<void()> onBack;
    QList<QWidget *> actions;
    QList<QWidget *> children;
    std::function<void()> onRefresh;
    QWidget *bottomBar = nullptr;
    bool loading = false;
};

// The phone detail page: header, sections, an optional bar floating over the
// tab bar (or docked when there is none).
class PvMobileDetailPage : public QWidget
{
    Q_OBJECT
public:
    explicit PvMobileDetailPage(PvMobileDetailPageOptions options, QWidget *parent = nullptr);
    // The list's bottom padding for the tab bar's extent.
    static qreal listBottomPadding(bool hasBar, std::optional<qreal> tabBarExtent);
    bool barFloats() const { return _floats; }

protected:
    void showEvent(QShowEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    void build();
    PvMobileDetailPageOptions _o;
    bool _built = false;
    bool _floats = false;
    QWidget *_body = nullptr;
};

// A tile of actions on phone pages: settings tile, title, subtitle, chevron.
class PvMobileActionTile : public QWidget
{
    Q_OBJECT
public:
    PvMobileActionTile(PvIconData icon, const QString &title, std::function<void()> onTap, const QString &subtitle = {},
                       std::optional<QColor> color = {}, bool enabled = true, QWidget *parent = nullptr);
    bool isDanger() const { return _danger; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    bool _danger;
    bool _enabled;
};

// The floating add button of phone lists.
class PvMobileFab : public QWidget
{
    Q_OBJECT
public:
    PvMobileFab(std::function<void()> onPressed, PvIconData icon, const QString &label = {}, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    PvIconData _icon;
    QString _label;
};

// A label and value line of phone detail pages.
class PvMobileKv : public QWidget
{
    Q_OBJECT
public:
    PvMobileKv(const QString &label, const QString &value, std::optional<QColor> valueColor = {}, bool bold = false,
               QWidget *trailing = nullptr, QWidget *parent = nullptr);
};

// An upper-case section title of phone pages.
class PvMobileSectionTitle : public QWidget
{
    Q_OBJECT
public:
    explicit PvMobileSectionTitle(const QString &text, QWidget *trailing = nullptr, QWidget *parent = nullptr);
};

} // namespace pv
