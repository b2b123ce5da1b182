#pragma once

#include "ui/components/icon.h"
#include "ui/components/motion.h"

#include <QAbstractButton>
#include <QLinearGradient>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace pv {

class PvHover;
class PvAnimation;

enum class PvButtonVariant { primary, gradient, secondary, outline, ghost, danger, link, dark };
enum class PvButtonSize { sm, md, lg };

struct PvButtonOptions
{
    PvButtonVariant variant = PvButtonVariant::primary;
    PvButtonSize size = PvButtonSize::md;
    std::optional<PvIconData> icon;
    std::optional<PvIconData> trailingIcon;
    bool loading = false;
    bool fullWidth = false;
    bool pill = false;
    QString tooltip;                       // French source text
    std::optional<QColor> color;           // tint of primary, outline and link
    std::optional<QLinearGradient> gradient;
    bool iconOnly = false;                 // collapses to the icon when one is given (as under PvButtonIconOnly)
};

// The one text button of the application. No callback disables it; the label
// is a French source text translated when shown. A real button to Qt: clicked,
// shortcuts, button groups and the screen reader's press all reach onPressed.
class PvButton : public QAbstractButton
{
    Q_OBJECT
public:
    PvButton(const QString &label, std::function<void()> onPressed, PvButtonOptions options = {},
             QWidget *parent = nullptr);

    static PvButton *secondary(const QString &label, std::function<void()> onPressed, PvButtonOptions options = {});
    static PvButton *gradient(const QString &label, std::function<void()> onPressed, PvButtonOptions options = {});

    bool isActive() const { return _onPressed && !_options.loading; }
    void setOnPressed(std::function<void()> onPressed);
    void setLoading(bool loading);
    void setLabel(const QString &label);
    const QString &label() const { return _label; }
    const PvButtonOptions &options() const { return _options; }

    // The resolved look for the current theme and hover state.
    struct Look
    {
        QColor background;
        std::optional<QLinearGradient> gradient;
        QColor foreground;
        QColor border;
        bool glow = false;
        bool smallShadow = false;
    };
    Look look(bool hovered, bool pressed) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Icon-only: an icon, not full width, and the option or a PvButtonIconOnly marker says so.
    bool iconOnlyMode() const;
    // The tooltip shown over the button (empty: none).
    QString tooltipText() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void activate();
    qreal height() const;

    QString _label;
    std::function<void()> _onPressed;
    PvButtonOptions _options;
    PvHover *_hover;
    PvAnimation *_spin = nullptr;
    PvLookTween _look{this}; // hover and press colours ease over 150 ms
};

struct PvIconButtonOptions
{
    qreal size = 36;
    std::optional<qreal> iconSize; // none: 42 % of size
    QString tooltip;                // French source text
    bool outlined = false;
    bool primary = false;
    std::optional<QColor> color;
    std::optional<QColor> hoverColor;
    std::optional<QColor> fill;
    bool round = false;
};

// A square or round icon-only button; its tooltip is also its spoken name.
class PvIconButton : public QAbstractButton
{
    Q_OBJECT
public:
    PvIconButton(PvIconData icon, std::function<void()> onPressed, PvIconButtonOptions options = {},
                 QWidget *parent = nullptr);
    ~PvIconButton() override;
    void setIcon(PvIconData icon) { _icon = icon; update(); }
    void setTooltipText(const QString &french);
    const QString &tooltipKey() const { return _options.tooltip; } // French source text
    bool isActive() const { return bool(_onPressed); }
    // A count bubble over the top-right corner, 6 px beyond it (none removes it).
    void setBadge(QWidget *badge);
    QWidget *badge() const { return _badge; }
    // The round bordered action of list rows: 34 px, icon 14.
    static PvIconButton *roundAction(PvIconData icon, const QString &tooltip, std::function<void()> onTap,
                                     std::optional<QColor> hoverColor = {});
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    PvIconData _icon;
    std::function<void()> _onPressed;
    PvIconButtonOptions _options;
    PvHover *_hover;
    QPointer<QWidget> _badge;
    PvLookTween _look{this};
};

} // namespace pv
