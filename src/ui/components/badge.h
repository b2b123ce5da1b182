#pragma once

#include "core/i18n/pv_i18n.h"
#include "theme/pv_tones.h"
#include "ui/components/icon.h"

#include <QLinearGradient>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>

namespace pv {

class PvIconButton;

struct PvCountBadgeOptions
{
    QColor color;
    qreal size = 18;
    int max = 99;
    bool ring = false;
    bool soft = false;
};

// The numeric bubble: "99+" above its maximum.
class PvCountBadge : public QWidget
{
    Q_OBJECT
public:
    PvCountBadge(int count, PvCountBadgeOptions options, QWidget *parent = nullptr);
    static QString textFor(int count, int max);
    QString text() const { return textFor(_count, _options.max); }
    void setCount(int count);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    int _count;
    PvCountBadgeOptions _options;
};

enum class PvBadgeSize { sm, md, lg };

struct PvBadgeOptions
{
    PvBadgeVariant variant = PvBadgeVariant::neutral;
    PvBadgeSize size = PvBadgeSize::sm;
    bool solid = false;
    std::optional<PvIconData> icon;
    bool dot = false;
    std::optional<QColor> backgroundColor;
    std::optional<QColor> textColor;
    bool uppercase = false;
};

// The pill status chip; its label is shown unchanged.
class PvBadge : public QWidget
{
    Q_OBJECT
public:
    PvBadge(const QString &label, PvBadgeOptions options = {}, QWidget *parent = nullptr);
    QColor background() const;
    QColor textColor() const;
    QSize sizeHint() const override;
    const QString &label() const { return _label; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString shownLabel() const;
    QString _label;
    PvBadgeOptions _options;
};

// A status word of the server as a translated label and a tone.
struct PvStatusBadge
{
    static std::pair<QString, PvBadgeVariant> resolve(const QString &status);
    static PvBadge *create(const QString &status, PvBadgeSize size = PvBadgeSize::sm, bool solid = true,
                           std::optional<PvIconData> icon = {});
};

struct PvBannerOptions
{
    QString message; // French source texts
    std::optional<PvIconData> icon;
    QWidget *action = nullptr;
    std::function<void()> onClose;
    QMargins padding{18, 12, 18, 12};
    bool solid = false;
};

// The inline notice.
class PvBanner : public QWidget
{
    Q_OBJECT
public:
    PvBanner(const QString &title, PvBannerVariant variant, PvBannerOptions options = {}, QWidget *parent = nullptr);
    QWidget *closeButton() const;
    const QString &title() const { return _title; }
    const QString &message() const { return _options.message; }
    PvBannerVariant variant() const { return _variant; }

protected:
    void paintEvent(QPaintEvent *) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString _title;
    PvBannerVariant _variant;
    PvBannerOptions _options;
    PvIconButton *_close = nullptr;
};

struct PvFloatingNoticeOptions
{
    QString eyebrow;  // shown upper-cased, unchanged
    QString title;    // French source texts
    QString message;
    PvIconData icon;
    QString primaryLabel;
    std::optional<PvIconData> primaryIcon; // none: the add icon
    std::function<void()> onPrimary;
    QString secondaryLabel;
    std::optional<PvIconData> secondaryIcon;
    std::function<void()> onSecondary;
    std::function<void()> onClose;
    std::optional<QLinearGradient> gradient; // none: amber, diagonal
    qreal width = 360;
};

// The floating card that announces something the user should do (a missing
// bank account): eyebrow, title, message, a primary and a translucent button.
class PvFloatingNotice : public QWidget
{
    Q_OBJECT
public:
    explicit PvFloatingNotice(PvFloatingNoticeOptions options, QWidget *parent = nullptr);
    // Places `notice` over `page`, 20 from its right and bottom edges, and
    // keeps it there while the page resizes.
    static PvFloatingNotice *positioned(PvFloatingNotice *notice, QWidget *page);
    QLinearGradient gradient() const;
    QWidget *closeButton() const { return _close; }
    const PvFloatingNoticeOptions &options() const { return _options; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    PvFloatingNoticeOptions _options;
    QWidget *_close = nullptr;
};

} // namespace pv
