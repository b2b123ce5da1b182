#pragma once

#include "core/json.h"
#include "ui/components/icon.h"

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QLineEdit;

namespace pv {

class PvAnimatedValue;
class PvBankAvatar;
class PvCountUp;
class PvHover;
class PvLoop;
class Timer;
struct ShopBankAccount;

// A colour text of bank data as an opaque colour: "#" removed, three
// characters doubled, then exactly six hex digits; none otherwise.
std::optional<QColor> pvBankHexOrNull(const std::optional<QString> &text);
// The stricter reading of lookup answers: exactly six hex digits after the
// "#" are removed (three-character texts give none).
std::optional<QColor> pvBankHexStrict(const std::optional<QString> &text);

// A bank avatar from a colour, an icon address and a bank name (tinted).
class PvBankTile : public QWidget
{
    Q_OBJECT
public:
    PvBankTile(std::optional<QColor> color, std::optional<QString> iconUrl, const QString &bankName, qreal size,
               QWidget *parent = nullptr);
    static PvBankTile *hex(const std::optional<QString> &hex, std::optional<QString> iconUrl, const QString &bankName,
                           qreal size, QWidget *parent = nullptr);
    static PvBankTile *account(const ShopBankAccount &account, qreal size = 44, QWidget *parent = nullptr);
    PvBankAvatar *avatar() const { return _avatar; }
    QSize sizeHint() const override;

private:
    PvBankAvatar *_avatar;
};

// The frosted square holding a bank logo on a coloured card: the logo
// (untinted) when there is an address, else the glyph in white.
class PvBankLogo : public QWidget
{
    Q_OBJECT
public:
    PvBankLogo(const std::optional<QString> &logoUrl, PvIconData icon, qreal size = 34, QWidget *parent = nullptr);
    PvBankAvatar *avatar() const { return _avatar; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    PvIconData _icon;
    qreal _size;
    PvBankAvatar *_avatar = nullptr;
};

struct PvBankCardOptions
{
    QColor color;
    QString title;
    QString subtitle;
    double balance = 0;
    std::optional<double> share;
    int badgeCount = 0;
    std::optional<QString> logoUrl;
    PvIconData icon{0xF19C, PvIconData::Font::faSolid};
    std::optional<QString> actionLabel;
    bool highlighted = false;
    std::function<void()> onTap;
    double driftPhase = 0;
    std::function<QString(double)> format;
};

// One bank account (or the cash box, or the treasury total) as a coloured
// card: logo, two lines, a counting balance, an optional share bar, count
// pill and action line, and a soft glow drifting across it.
class PvBankCard : public QWidget
{
    Q_OBJECT
public:
    explicit PvBankCard(PvBankCardOptions options, QWidget *parent = nullptr);
    ~PvBankCard() override;
    const PvBankCardOptions &options() const { return _options; }
    // The card colour: indigo for the treasury card.
    QColor baseColor() const;
    // The balance's colour: pale red when negative.
    QColor balanceColor() const;
    // The share shown on the bar (0 to 100); none without a share.
    std::optional<double> shownShare() const;
    QString shareText() const;
    bool hovered() const;
    // Drift position 0..1 (back and forth over 9 s each way).
    qreal drift() const;
    PvCountUp *balanceView() const { return _balance; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    QRectF cardRect() const;
    qreal contentHeight() const;

    PvBankCardOptions _options;
    PvBankLogo *_logo;
    PvCountUp *_balance;
    PvAnimatedValue *_share = nullptr;
    PvHover *_hover;
    PvLoop *_drift;
};

// Bank cards in rows of equal height: four columns from 710 pixels of width,
// two below; a short last row keeps empty slots so its cards keep their width.
class PvBankCardsGrid : public QWidget
{
    Q_OBJECT
public:
    explicit PvBankCardsGrid(QList<QWidget *> cards, qreal spacing = 12, QWidget *parent = nullptr);
    static int columnsFor(int width) { return width >= 710 ? 4 : 2; }
    int columns() const { return columnsFor(width()); }
    const QList<QWidget *> &cards() const { return _cards; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *) override;

private:
    void place(int width);
    QList<QWidget *> _cards;
    qreal _spacing;
};

// A round mark standing for a bank in transaction lists: the bank's colour
// with its logo (when there is one) or its initial.
class PvBankCircle : public QWidget
{
    Q_OBJECT
public:
    PvBankCircle(const QColor &color, const std::optional<QString> &logoUrl, const QString &bankName, qreal size,
                 qreal fontSize, QWidget *parent = nullptr);
    PvBankAvatar *avatar() const { return _avatar; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor _color;
    QString _name;
    qreal _size, _fontSize;
    PvBankAvatar *_avatar = nullptr;
};

// Under an IBAN typed or filled in `field` (owned by the caller), the bank of
// that IBAN once the server knows it as valid: its tile, name and BIC. Looks
// up once per 400 ms pause in typing and only from 12 characters on; an
// answer for an older IBAN is dropped.
class IbanBankBadge : public QWidget
{
    Q_OBJECT
public:
    using Lookup = std::function<QCoro::Task<Json>(QString iban)>;
    IbanBankBadge(QLineEdit *field, Lookup lookup, QWidget *parent = nullptr);
    ~IbanBankBadge() override;

    // The accepted answer shown; none while nothing is shown.
    const std::optional<Json> &answer() const { return _answer; }
    const QString &lastCompact() const { return _last; }
    bool lookupPending() const;
    PvBankTile *tile() const { return _tile; }
    QString lineText() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void changed();
    void accept(const QString &iban, std::optional<Json> answer);
    void rebuild();
    friend struct IbanBankBadgeLookup;

    QPointer<QLineEdit> _field;
    Lookup _lookup;
    std::unique_ptr<Timer> _timer;
    QString _last;
    std::optional<Json> _answer;
    PvBankTile *_tile = nullptr;
};

} // namespace pv
