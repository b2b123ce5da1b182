#pragma once

#include "app/alerts/hero_alert_look.h"
#include "app/shell/shell_controller.h"
#include "ui/components/icon.h"

#include <QAbstractButton>
#include <QColor>
#include <functional>
#include <optional>

namespace pv {

// The long text of a company alert, for the phone dashboard's hero card.
QString shellAlertLongText(ShellAlertKind kind, qint64 reconnects);

// A round tinted badge holding an alert's glyph at 0.42 of its size.
class ShellAlertBadge : public QWidget
{
public:
    ShellAlertBadge(PvIconData glyph, QColor accent, int size, std::optional<qreal> tint, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    PvIconData _glyph;
    QColor _accent;
    std::optional<qreal> _tint; // none: 0.2 on dark, 0.12 on light
};

// The action pill: a gradient (or white on photographs), an icon and a bold label.
class ShellAlertCta : public QAbstractButton
{
public:
    ShellAlertCta(const QString &label, PvIconData icon, ShellAlertCtaStyle style, std::function<void()> onTap,
                  int height = 36, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    ShellAlertCtaStyle style() const { return _style; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    PvIconData _icon;
    ShellAlertCtaStyle _style;
};

// The "+n" chip that steps to the next alert; translucent white on photographs.
class ShellAlertMoreChip : public QAbstractButton
{
public:
    ShellAlertMoreChip(int n, bool onPhoto, std::function<void()> onTap, QWidget *parent);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    bool _onPhoto;
};

// "Votre code : {code}" with the code in bold monospace and a copy icon; one
// button that puts the code alone on the clipboard and confirms with "Copié".
class HeroAlertCodeLine : public QAbstractButton
{
public:
    HeroAlertCodeLine(const QString &code, bool onPhoto, std::optional<QColor> accent, QWidget *parent);
    const QString &code() const { return _code; }
    // The sentence around the code: before, code, after (the code is appended
    // when a translation lost its place).
    struct Parts
    {
        QString before, code, after;
    };
    static Parts split(const QString &sentence, const QString &code);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void copy();

    QString _code;
    bool _onPhoto;
    std::optional<QColor> _accent;
};

} // namespace pv
