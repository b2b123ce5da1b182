#pragma once

#include "ui/components/icon.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;

namespace pv {

class PvHover;

// Geometry of the floating phone bars, from the screen's safe-area insets.
struct PvMobileGeometry
{
    static qreal barBottom(qreal topInset) { return topInset + 4 + 52; }
    static qreal topInset(qreal topSafeArea) { return topSafeArea + 52 + 18; }
    static qreal bottomInset(qreal bottomSafeArea) { return bottomSafeArea + 90; }
};
// The same for a widget's screen (a desktop window has no safe area).
qreal pvMobileBarBottom(const QWidget *widget);
qreal pvMobileTopInset(const QWidget *widget);
qreal pvMobileBottomInset(const QWidget *widget);

// The frosted capsule of the floating phone bars (a translucent fill and a
// light border; corner radius half the height).
class PvMobileZeltra : public QWidget
{
    Q_OBJECT
public:
    PvMobileZeltra(QWidget *child, std::optional<qreal> width, qreal height, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;
};

// A round bar button with an optional count badge.
class PvMobileBarButton : public QWidget
{
    Q_OBJECT
public:
    PvMobileBarButton(PvIconData icon, std::function<void()> onPressed, const QString &tooltip,
                      std::optional<int> badge = {}, qreal iconSize = 22, QWidget *parent = nullptr);
    bool showsBadge() const { return _badge != nullptr; }

private:
    QWidget *_badge = nullptr;
};

// The back button of phone pages. Without an action it closes the overlay
// it sits in, else it asks the shell's fallback (when installed).
class PvMobileBackButton : public QWidget
{
    Q_OBJECT
public:
    explicit PvMobileBackButton(std::function<void()> onPressed = {}, bool frosted = false, QWidget *parent = nullptr);
    void press();

    // Installed once by the shell: back navigation to the page's parent route.
    static std::function<void(QWidget *)> fallbackHook;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    std::function<void()> _onPressed;
    bool _frosted;
    PvHover *_hover;
};

struct PvMobileSearchBarOptions
{
    std::function<void(const QString &)> onChanged;
    std::function<void(const QString &)> onSubmitted;
    QString hint; // shown unchanged
    bool showBack = false;
    std::function<void()> onBack;
    QList<QWidget *> actions;
    bool autofocus = false;
    bool clearable = true; // the clear button follows the text
};

// The search header of phone pages: back, the search capsule, actions. Every
// edit is told at once (no debounce).
class PvMobileSearchBar : public QWidget
{
    Q_OBJECT
public:
    explicit PvMobileSearchBar(PvMobileSearchBarOptions options, QWidget *parent = nullptr);
    QLineEdit *input() const { return _input; }
    QWidget *clearButton() const { return _clear; }
    const PvMobileSearchBarOptions &options() const { return _o; }

private:
    PvMobileSearchBarOptions _o;
    QLineEdit *_input;
    QWidget *_clear = nullptr;
};

struct PvMobileListHeaderOptions
{
    QString title; // shown unchanged
    QWidget *titleView = nullptr;
    QString subtitle;
    bool showBack = false;
    std::function<void()> onBack;
    QList<QWidget *> actions;
    qreal height = 52;
};

// The title header of phone pages.
class PvMobileListHeader : public QWidget
{
    Q_OBJECT
public:
    explicit PvMobileListHeader(PvMobileListHeaderOptions options, QWidget *parent = nullptr);

    // Hooks the shell installs once, only while empty.
    static std::function<std::optional<bool>(const QWidget *)> inlineSearchHook;
    static std::function<QWidget *(const QWidget *)> statusHook;
    static bool inlineSearch(const QWidget *context);
};

// The blurred fade under the floating top bar (here a gradient of the page
// background); with a child, touches on the whole box stop there.
class PvMobileTopScrim : public QWidget
{
    Q_OBJECT
public:
    PvMobileTopScrim(qreal extent, qreal fade, QWidget *child = nullptr, std::optional<qreal> childHeight = {},
                     QWidget *parent = nullptr);
    // Opacity of the background at the band's bottom edge: 97 % under a band, 86 % without.
    qreal opacityAtBand() const { return _extent > 0 ? 0.97 : 0.86; }

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    qreal _extent, _fade;
    QWidget *_child;
    std::optional<qreal> _childHeight;
};

} // namespace pv
