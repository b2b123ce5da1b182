#include "ui/components/bank/bank_visuals.h"

#include "core/async/detach.h"
#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "data/models/bank/bank_records.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_media.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/bank/pv_bank_avatar.h"
#include "ui/components/count_up.h"
#include "ui/components/hover.h"
#include "ui/components/motion.h"
#include "ui/components/paint_utils.h"

#include <QEasingCurve>
#include <QLineEdit>
#include <QPainter>
#include <QRadialGradient>
#include <QRegularExpression>
#include <QtMath>
#include <cmath>

namespace pv {

namespace {

QColor cardWhite(qreal opacity = 1) { return pvAlpha(PvFixed::color(PvFixed::white), opacity); }
// The navy of card shades and text shadows.
QColor navy(qreal opacity) { return pvAlpha(QColor::fromRgb(0x0D1220), opacity); }

constexpr QRgb kTreasuryFrom = 0xFF4F46E5;
constexpr QRgb kTreasuryTo = 0xFF7C3AED;
constexpr QRgb kNegativeBalance = 0xFFFECACA;
constexpr QRgb kValidCheck = 0xFF16A34A;
// Room around the card for its lift on hover and its shadow.
constexpr qreal kLift = 2;
constexpr qreal kShadowRoom = 8;

std::optional<QColor> bankSixHex(const QString &hex)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-fA-F]{6}$"));
    if (!pattern.match(hex).hasMatch())
        return std::nullopt;
    return QColor::fromRgb(QRgb(0xFF000000u | hex.toUInt(nullptr, 16)));
}

QString jsonText(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return {};
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}

} // namespace

std::optional<QColor> pvBankHexOrNull(const std::optional<QString> &text)
{
    QString hex = text.value_or(QString()).trimmed().remove(QLatin1Char('#'));
    if (hex.size() == 3)
        hex = QString(hex[0]) + hex[0] + hex[1] + hex[1] + hex[2] + hex[2];
    return bankSixHex(hex);
}

std::optional<QColor> pvBankHexStrict(const std::optional<QString> &text)
{
    return bankSixHex(text.value_or(QString()).remove(QLatin1Char('#')));
}

// ---- PvBankTile -------------------------------------------------------------

PvBankTile::PvBankTile(std::optional<QColor> color, std::optional<QString> iconUrl, const QString &bankName,
                       qreal size, QWidget *parent)
    : QWidget(parent)
    , _avatar(new PvBankAvatar({.logoUrl = std::move(iconUrl), .color = color, .name = bankName, .size = size,
                                .tinted = true},
                               this))
{
    setFixedSize(_avatar->size());
}

PvBankTile *PvBankTile::hex(const std::optional<QString> &hex, std::optional<QString> iconUrl,
                            const QString &bankName, qreal size, QWidget *parent)
{
    return new PvBankTile(pvBankHexOrNull(hex), std::move(iconUrl), bankName, size, parent);
}

PvBankTile *PvBankTile::account(const ShopBankAccount &account, qreal size, QWidget *parent)
{
    const QString name = account.bankName.value_or(account.label.value_or(QString())).trimmed();
    return new PvBankTile(pvBankHexOrNull(account.bgColor()), account.iconUrl(), name, size, parent);
}

QSize PvBankTile::sizeHint() const { return _avatar->sizeHint(); }

// ---- PvBankLogo -------------------------------------------------------------

PvBankLogo::PvBankLogo(const std::optional<QString> &logoUrl, PvIconData icon, qreal size, QWidget *parent)
    : QWidget(parent), _icon(icon), _size(size)
{
    setFixedSize(qCeil(size), qCeil(size));
    if (const auto address = PvMedia::resolveOrNull(logoUrl))
        _avatar = new PvBankAvatar({.logoUrl = *address, .name = QString(), .size = size, .tinted = false}, this);
}

QSize PvBankLogo::sizeHint() const { return QSize(qCeil(_size), qCeil(_size)); }

void PvBankLogo::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0.5, 0.5, _size - 1, _size - 1);
    const QPainterPath shape = pvRoundedPath(box, 10);
    // Frosted: the card behind is a smooth gradient, so a translucent white
    // veil reads as the blurred glass.
    p.fillPath(shape, cardWhite(0.16));
    p.setPen(QPen(cardWhite(0.30), 1));
    p.drawPath(shape);
    if (!_avatar)
        pvPaintIcon(p, QRectF(0, 0, _size, _size), _icon, 16, cardWhite());
}

// ---- PvBankCircle -----------------------------------------------------------

PvBankCircle::PvBankCircle(const QColor &color, const std::optional<QString> &logoUrl, const QString &bankName,
                           qreal size, qreal fontSize, QWidget *parent)
    : QWidget(parent), _color(color), _name(bankName.trimmed()), _size(size), _fontSize(fontSize)
{
    setFixedSize(qCeil(size), qCeil(size));
    setAccessibleName(_name);
    if (const auto address = PvMedia::resolveOrNull(logoUrl)) {
        // The logo in the circle's inner square, on the circle's own colour.
        const qreal inner = size * 0.62;
        _avatar = new PvBankAvatar({.logoUrl = *address, .name = _name, .size = inner, .tinted = false}, this);
        _avatar->move(qRound((size - inner) / 2), qRound((size - inner) / 2));
        // Without a logo the circle draws the initial itself.
        auto follow = [this](PvBankAvatar::Kind kind) {
            _avatar->setVisible(kind != PvBankAvatar::Kind::none);
            update();
        };
        connect(_avatar, &PvBankAvatar::kindChanged, this, follow);
        follow(_avatar->kind());
    }
}

QSize PvBankCircle::sizeHint() const { return QSize(qCeil(_size), qCeil(_size)); }

void PvBankCircle::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(_color);
    p.drawEllipse(QRectF(0, 0, _size, _size));
    if (_avatar && _avatar->isVisibleTo(this))
        return;
    // Light fills (the grey of banks without a colour) take dark ink.
    const QColor ink = pvRelativeLuminance(_color) > 0.6 ? PvTheme::of(this).textSecondary : cardWhite();
    if (_name.isEmpty())
        pvPaintIcon(p, QRectF(0, 0, _size, _size), PvIconData{0xF19C, PvIconData::Font::faSolid}, _fontSize * 0.8, ink);
    else
        pvDrawText(p, QRectF(0, 0, _size, _size), PvText::sans(_fontSize, ink, {.weight = 700, .height = 1.0}),
                   pvBankInitial(_name), Qt::AlignCenter);
}

// ---- PvBankCard -------------------------------------------------------------

PvBankCard::PvBankCard(PvBankCardOptions options, QWidget *parent)
    : QWidget(parent), _options(std::move(options)), _hover(new PvHover(this)), _drift(new PvLoop(18000, this))
{
    if (!_options.format)
        _options.format = [](double v) { return QString::number(v, 'f', 2); };
    _logo = new PvBankLogo(_options.logoUrl, _options.icon, 34, this);
    PvTextStyle balanceStyle = PvText::sans(_options.highlighted ? 22 : 20, balanceColor(),
                                            {.weight = 900, .height = 1.2, .letterSpacing = -0.2});
    _balance = new PvCountUp(_options.balance, _options.format, balanceStyle, 900, Qt::AlignLeft | Qt::AlignVCenter,
                             this);
    if (_options.share) {
        _share = new PvAnimatedValue(std::clamp(*_options.share, 0.0, 100.0), 900, 0, false, this);
        connect(_share, &PvAnimatedValue::changed, this, qOverload<>(&QWidget::update));
    }
    _hover->setOnHoverChanged([this](bool) { resizeEvent(nullptr); update(); });
    if (_options.onTap)
        _hover->setOnTap(_options.onTap);
    connect(_drift, &PvLoop::ticked, this, qOverload<>(&QWidget::update));
    _drift->start();
    setAccessibleName(_options.title);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

PvBankCard::~PvBankCard() = default;

QColor PvBankCard::baseColor() const
{
    return _options.highlighted ? QColor::fromRgba(kTreasuryFrom) : _options.color;
}

QColor PvBankCard::balanceColor() const
{
    return _options.balance < 0 ? QColor::fromRgba(kNegativeBalance) : cardWhite();
}

std::optional<double> PvBankCard::shownShare() const
{
    if (!_share)
        return std::nullopt;
    return _share->current();
}

QString PvBankCard::shareText() const
{
    const auto share = shownShare();
    if (!share)
        return {};
    return pv::tr(QStringLiteral("{round} % de la trésorerie"), {{QStringLiteral("round"), qRound(*share)}});
}

bool PvBankCard::hovered() const { return _hover->hovered(); }

qreal PvBankCard::drift() const
{
    const qreal phase = std::fmod(_options.driftPhase * 1.0 + 2 * _drift->value(), 2.0);
    const qreal along = phase <= 1 ? phase : 2 - phase;
    static const QEasingCurve inOut = [] {
        QEasingCurve curve(QEasingCurve::BezierSpline);
        curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
        return curve;
    }();
    return inOut.valueForProgress(along);
}

qreal PvBankCard::contentHeight() const
{
    qreal h = 14 + 34 + 10 + (_options.highlighted ? 22 : 20) * 1.2;
    if (_options.share)
        h += 10 + 5 + 4 + 13;
    if (_options.actionLabel)
        h += 25;
    return h + 12;
}

QSize PvBankCard::sizeHint() const { return QSize(260, qCeil(contentHeight() + kLift + kShadowRoom)); }
QSize PvBankCard::minimumSizeHint() const { return QSize(140, sizeHint().height()); }

QRectF PvBankCard::cardRect() const
{
    const qreal lift = hovered() ? 0 : kLift;
    return QRectF(0, lift, width(), height() - kLift - kShadowRoom);
}

void PvBankCard::resizeEvent(QResizeEvent *)
{
    const QRectF card = cardRect();
    _logo->move(int(card.left() + 14), int(card.top() + 14));
    const qreal balanceHeight = (_options.highlighted ? 22 : 20) * 1.2;
    _balance->setGeometry(QRect(int(card.left() + 14), int(card.top() + 14 + 34 + 10), qMax(0, int(card.width() - 28)),
                                qCeil(balanceHeight)));
}

void PvBankCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = cardRect();
    const QColor c = baseColor();
    const QPainterPath shape = pvRoundedPath(card, 16);
    pvPaintShadow(p, shape, pvAlpha(c, hovered() ? 0.70 : 0.55), QPointF(0, hovered() ? 6 : 4), hovered() ? 8 : 6, -2);

    p.save();
    p.setClipPath(shape);
    if (_options.highlighted) {
        QLinearGradient fill(card.topLeft(), card.bottomRight());
        fill.setColorAt(0, QColor::fromRgba(kTreasuryFrom));
        fill.setColorAt(1, QColor::fromRgba(kTreasuryTo));
        p.fillRect(card, fill);
    } else {
        p.fillRect(card, c);
        // Alignments (-0.17, -1) to (0.17, 1) of the card.
        QLinearGradient shade(QPointF(card.center().x() - 0.17 * card.width() / 2, card.top()),
                              QPointF(card.center().x() + 0.17 * card.width() / 2, card.bottom()));
        shade.setColorAt(0, navy(0.06));
        shade.setColorAt(1, navy(0.34));
        p.fillRect(card, shade);
    }
    // Sheen from the top-right corner; radius 1.3 of the shorter side.
    QRadialGradient sheen(card.topRight(), 1.3 * std::min(card.width(), card.height()));
    sheen.setColorAt(0, cardWhite(0.22));
    sheen.setColorAt(0.52, cardWhite(0));
    p.fillRect(card, sheen);
    // The drifting glow.
    const qreal t = drift();
    const qreal glowSize = 140 * (1 + 0.25 * t);
    const QPointF glowCentre(card.right() + 36 - 70 - 42 * t, card.top() - 48 + 70 + 26 * t);
    QRadialGradient glow(glowCentre, glowSize / 2);
    const qreal opacity = 0.75 + 0.25 * t;
    glow.setColorAt(0, cardWhite(0.30 * opacity));
    glow.setColorAt(0.45, cardWhite(0.18 * opacity));
    glow.setColorAt(1, cardWhite(0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(glowCentre, glowSize / 2, glowSize / 2);
    p.restore();

    p.setPen(QPen(cardWhite(0.22), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(pvRoundedPath(card.adjusted(0.5, 0.5, -0.5, -0.5), 15.5));

    // Title and subtitle beside the logo, centred on it.
    const qreal textLeft = card.left() + 14 + 34 + 10;
    // The count pill sits at the top right: the lines stop before it.
    const qreal pillRoom = _options.badgeCount > 0
        ? std::max<qreal>(18, pvTextWidth(PvText::sans(10, c, {.weight = 800, .height = 1.0}),
                                          QString::number(_options.badgeCount)) + 10) + 6 - 4
        : 0;
    const qreal textWidth = card.right() - 14 - textLeft - pillRoom;
    const qreal titleH = 12 * 1.3, subH = 10.5 * 1.3;
    const qreal top = card.top() + 14 + (34 - titleH - subH) / 2;
    pvDrawText(p, QRectF(textLeft, top, textWidth, titleH), PvText::sans(12, cardWhite(), {.weight = 700, .height = 1.3}),
               _options.title);
    pvDrawText(p, QRectF(textLeft, top + titleH, textWidth, subH), PvText::sans(10.5, cardWhite(0.78), {.height = 1.3}),
               _options.subtitle);

    qreal y = card.top() + 14 + 34 + 10 + (_options.highlighted ? 22 : 20) * 1.2;
    if (const auto share = shownShare()) {
        y += 10;
        const QRectF track(card.left() + 14, y, card.width() - 28, 5);
        p.setPen(Qt::NoPen);
        p.setBrush(cardWhite(0.22));
        p.drawRoundedRect(track, 2.5, 2.5);
        const QRectF fill(track.left(), y, track.width() * *share / 100, 5);
        if (fill.width() > 0) {
            pvPaintShadow(p, pvRoundedPath(fill, 2.5), cardWhite(0.45), QPointF(0, 0), 3);
            p.setBrush(cardWhite());
            p.drawRoundedRect(fill, 2.5, 2.5);
        }
        y += 5 + 4;
        pvDrawText(p, QRectF(track.left(), y, track.width(), 13), PvText::sans(10, cardWhite(0.85), {.weight = 600, .height = 1.3}),
                   shareText());
    }
    if (_options.actionLabel) {
        const qreal opacityText = hovered() ? 1.0 : 0.85;
        const PvTextStyle style = PvText::sans(11, cardWhite(opacityText), {.weight = 600, .height = 1.3});
        const qreal lineTop = card.bottom() - 12 - 11 * 1.3;
        const qreal w = pvTextWidth(style, *_options.actionLabel);
        pvDrawText(p, QRectF(card.left() + 14, lineTop, card.width() - 28, 11 * 1.3), style, *_options.actionLabel);
        pvPaintIcon(p, QRectF(card.left() + 14 + w + 4, lineTop, 12, 11 * 1.3), PvIconData{0xF061, PvIconData::Font::faSolid},
                    10, cardWhite(opacityText));
    }
    if (_options.badgeCount > 0) {
        const QString count = QString::number(_options.badgeCount);
        const PvTextStyle style = PvText::sans(10, c, {.weight = 800, .height = 1.0});
        const qreal w = std::max<qreal>(18, pvTextWidth(style, count) + 10);
        const QRectF pill(card.right() - 10 - w, card.top() + 10, w, 18);
        const QPainterPath pillShape = pvRoundedPath(pill, 9);
        pvPaintShadow(p, pillShape, navy(0.25), QPointF(0, 2), 6);
        p.fillPath(pillShape, cardWhite());
        pvDrawText(p, pill, style, count, Qt::AlignCenter);
    }
}

// ---- PvBankCardsGrid ----------------------------------------------------------

PvBankCardsGrid::PvBankCardsGrid(QList<QWidget *> cards, qreal spacing, QWidget *parent)
    : QWidget(parent), _cards(std::move(cards)), _spacing(spacing)
{
    for (QWidget *card : _cards)
        card->setParent(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int PvBankCardsGrid::heightForWidth(int width) const
{
    const int columns = columnsFor(width);
    qreal height = 0;
    for (int start = 0; start < _cards.size(); start += columns) {
        int row = 0;
        for (int i = start; i < std::min<int>(start + columns, _cards.size()); ++i)
            row = std::max(row, _cards.at(i)->sizeHint().height());
        height += row + (start > 0 ? _spacing : 0);
    }
    return qCeil(height);
}

QSize PvBankCardsGrid::sizeHint() const { return QSize(720, heightForWidth(720)); }

void PvBankCardsGrid::resizeEvent(QResizeEvent *) { place(width()); }

void PvBankCardsGrid::place(int width)
{
    const int columns = columnsFor(width);
    const qreal cell = (width - _spacing * (columns - 1)) / columns;
    qreal y = 0;
    for (int start = 0; start < _cards.size(); start += columns) {
        const int end = std::min<int>(start + columns, _cards.size());
        int row = 0;
        for (int i = start; i < end; ++i)
            row = std::max(row, _cards.at(i)->sizeHint().height());
        for (int i = start; i < end; ++i) {
            const qreal x = (i - start) * (cell + _spacing);
            _cards.at(i)->setGeometry(QRect(qRound(x), qRound(y), qRound(x + cell) - qRound(x), row));
        }
        y += row + _spacing;
    }
}

// ---- IbanBankBadge -----------------------------------------------------------

struct IbanBankBadgeLookup
{
    static QCoro::Task<void> run(QPointer<IbanBankBadge> badge, IbanBankBadge::Lookup lookup, QString iban)
    {
        std::optional<Json> answer;
        try {
            auto asking = lookup(iban);
            answer = co_await std::move(asking);
        } catch (...) {
            co_return; // the badge stays as it was
        }
        if (badge)
            badge->accept(iban, std::move(answer));
    }
};

IbanBankBadge::IbanBankBadge(QLineEdit *field, Lookup lookup, QWidget *parent)
    : QWidget(parent), _field(field), _lookup(std::move(lookup)), _timer(Clock::instance().createTimer())
{
    _timer->setSingleShot(true);
    connect(_timer.get(), &Timer::timeout, this, [this] {
        if (_lookup)
            detach(IbanBankBadgeLookup::run(QPointer<IbanBankBadge>(this), _lookup, _last), QStringLiteral("IBAN lookup"));
    });
    if (_field)
        connect(_field, &QLineEdit::textChanged, this, &IbanBankBadge::changed);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    changed();
}

IbanBankBadge::~IbanBankBadge() { _timer->stop(); }

bool IbanBankBadge::lookupPending() const { return _timer->isActive(); }

void IbanBankBadge::changed()
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    const QString compact = (_field ? _field->text() : QString()).remove(spaces).toUpper();
    if (compact == _last)
        return;
    _last = compact;
    _timer->stop();
    if (compact.size() >= 12) {
        _timer->start(std::chrono::milliseconds(400));
    } else if (_answer) {
        _answer.reset();
        rebuild();
    }
}

void IbanBankBadge::accept(const QString &iban, std::optional<Json> answer)
{
    if (iban != _last)
        return; // an answer for an IBAN that is no longer there
    const bool valid = answer && answer->is_object() && answer->value("valid", Json()) == Json(true);
    if (valid)
        _answer = std::move(answer);
    else
        _answer.reset();
    rebuild();
}

QString IbanBankBadge::lineText() const
{
    if (!_answer)
        return {};
    QStringList parts;
    for (const char *key : {"bank_name", "bic"}) {
        const QString value = jsonText(*_answer, key);
        if (!value.isEmpty())
            parts.append(value);
    }
    return parts.join(QStringLiteral(" · "));
}

void IbanBankBadge::rebuild()
{
    delete _tile;
    _tile = nullptr;
    if (_answer) {
        const QString logo = jsonText(*_answer, "logo_url");
        _tile = new PvBankTile(pvBankHexStrict(jsonText(*_answer, "bg_color")),
                               logo.isEmpty() ? std::nullopt : std::optional<QString>(logo),
                               jsonText(*_answer, "bank_name"), 30, this);
        _tile->move(0, 8);
        _tile->show();
        setAccessibleName(lineText());
    } else {
        setAccessibleName(QString());
    }
    updateGeometry();
    update();
}

QSize IbanBankBadge::sizeHint() const { return _answer ? QSize(320, 38) : QSize(0, 0); }

void IbanBankBadge::paintEvent(QPaintEvent *)
{
    if (!_answer)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const PvTheme &theme = PvTheme::of(this);
    const qreal left = 30 + 10;
    const QRectF line(left, 8, width() - left - 16 - 6, 30);
    pvDrawText(p, line, PvText::sm(theme.text, 600), lineText());
    pvPaintIcon(p, QRectF(width() - 16, 8, 16, 30), PvIconData{0xE86C, PvIconData::Font::material}, 16,
                QColor::fromRgba(kValidCheck));
}

} // namespace pv
