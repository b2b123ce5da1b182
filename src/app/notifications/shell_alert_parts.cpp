#include "app/notifications/shell_alert_parts.h"
#include "app/notifications/shell_alert_steps.h"

#include "app/notifications/shell_alert_look.h"
#include "app/shell/shell_routes.h"
#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "core/links/web_addresses.h"
#include "platform/launcher/url_launcher.h"
#include "services/notifications/notification_route.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_nav_palette.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/paint_utils.h"
#include "ui/components/toast.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLayout>
#include <QPainter>
#include <QPointer>

namespace pv {

namespace {

QFont ctaFont() { return PvText::sans(13, {}, PvTextOptions{.weight = 700}).font(); }

QFont codeFont()
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPixelSize(13); // 12.5 rounded: pixel sizes are whole
    f.setBold(true);
    return f;
}

} // namespace

QString shellAlertLongText(ShellAlertKind kind, qint64 reconnects)
{
    switch (kind) {
    case ShellAlertKind::peppolInactive:
        return pv::tr("Activez votre identifiant Peppol pour envoyer et recevoir vos factures électroniques.");
    case ShellAlertKind::bankMissing:
        return pv::tr("Connectez votre compte bancaire pour que vos factures soient conformes (IBAN, BIC) et pour activer "
                      "les paiements et Peppol.");
    case ShellAlertKind::bankReconnect:
        return reconnects < 2
                   ? pv::tr("Une connexion bancaire est à renouveler : les transactions de ce compte ne sont plus "
                            "synchronisées.")
                   : pv::tr("{n} connexions bancaires à renouveler : les transactions de ces comptes ne sont plus "
                            "synchronisées.",
                            {{QStringLiteral("n"), reconnects}});
    }
    return {};
}

int ShellAlertSteps::shown() const
{
    const int n = total();
    return n == 0 ? -1 : ((step % n) + n) % n;
}

void ShellAlertSteps::next()
{
    if (total() > 0)
        step = (shown() + 1) % total();
}

std::optional<ShellAlertKind> ShellAlertSteps::shownKind() const
{
    const int at = shown();
    if (at < 0 || at >= kinds.size())
        return std::nullopt;
    return kinds[at];
}

const HeroAlert *ShellAlertSteps::shownHero() const
{
    const int at = shown();
    if (at < kinds.size())
        return nullptr;
    return &heroes[at - kinds.size()];
}

void ShellAlertSteps::runAction(const std::function<void(const QString &)> &go) const
{
    if (const std::optional<ShellAlertKind> kind = shownKind()) {
        if (go)
            go(QString::fromLatin1(shellAlertLook(*kind, 0, false, false).route));
        return;
    }
    const HeroAlert *alert = shownHero();
    if (!alert)
        return;
    const QUrl web = WebAddresses::webBase();
    const HeroAlertCtaAction action = heroAlertCtaAction(alert->ctaUrl.value_or(QString()), alert->ctaExternal,
                                                         web.toString(), NotificationRouting::webDomain().isEmpty()
                                                                             ? web.host()
                                                                             : NotificationRouting::webDomain());
    if (action.kind == HeroAlertCtaAction::Kind::navigate && go)
        go(action.target);
    else if (action.kind == HeroAlertCtaAction::Kind::openOutside)
        openWebAddress(action.target);
}

void ShellAlertSteps::dismiss(ShellController &shell) const
{
    if (const std::optional<ShellAlertKind> kind = shownKind()) {
        switch (*kind) {
        case ShellAlertKind::peppolInactive:
            shell.dismissPeppolBanner();
            break;
        case ShellAlertKind::bankMissing:
            shell.dismissBankMissingBanner();
            break;
        case ShellAlertKind::bankReconnect:
            shell.dismissBankReconnectBanner();
            break;
        }
        return;
    }
    if (const HeroAlert *alert = shownHero(); alert && alert->dismissable)
        detach(shell.dismissHeroAlert(*alert), QStringLiteral("hero alert dismiss"));
}

int shellAlertCardHeight(const QWidget *card, int width)
{
    if (!card)
        return 0;
    if (card->layout() && card->layout()->hasHeightForWidth())
        return card->layout()->totalHeightForWidth(width);
    return card->sizeHint().height();
}

// ---- badge -----------------------------------------------------------------------

ShellAlertBadge::ShellAlertBadge(PvIconData glyph, QColor accent, int size, std::optional<qreal> tint, QWidget *parent)
    : QWidget(parent)
    , _glyph(glyph)
    , _accent(accent)
    , _tint(tint)
{
    setFixedSize(size, size);
}

void ShellAlertBadge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(pvAlpha(_accent, _tint.value_or(PvTheme::of(this).isDark ? 0.2 : 0.12)));
    p.drawEllipse(QRectF(rect()));
    pvPaintIcon(p, rect(), _glyph, width() * 0.42, _accent);
}

// ---- action pill -----------------------------------------------------------------

ShellAlertCta::ShellAlertCta(const QString &label, PvIconData icon, ShellAlertCtaStyle style, std::function<void()> onTap,
                             int height, QWidget *parent)
    : QAbstractButton(parent)
    , _icon(icon)
    , _style(style)
{
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
}

QSize ShellAlertCta::sizeHint() const
{
    // A few pixels of slack: the label is never cut at its natural width.
    return QSize(16 + 13 + 8 + QFontMetrics(ctaFont()).horizontalAdvance(text()) + 6 + 16, height());
}

QSize ShellAlertCta::minimumSizeHint() const { return QSize(72, height()); }

void ShellAlertCta::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    p.setPen(Qt::NoPen);
    QColor ink;
    switch (_style) {
    case ShellAlertCtaStyle::white:
        p.setBrush(QColor::fromRgba(PvFixed::white));
        ink = QColor::fromRgba(PvNavPalette::alertWhiteInk);
        break;
    case ShellAlertCtaStyle::brand: {
        QLinearGradient fill(box.topLeft(), box.topRight());
        fill.setColorAt(0, QColor::fromRgba(PvFixed::deepPurple));
        fill.setColorAt(1, QColor::fromRgba(PvFixed::indigo600));
        p.setBrush(fill);
        ink = QColor::fromRgba(PvFixed::white);
        break;
    }
    case ShellAlertCtaStyle::warning: {
        QLinearGradient fill(box.topLeft(), box.bottomRight());
        fill.setColorAt(0, QColor::fromRgba(PvFixed::amber400));
        fill.setColorAt(1, QColor::fromRgba(PvFixed::orange500));
        p.setBrush(fill);
        ink = QColor::fromRgba(PvNavPalette::alertWarningInk);
        break;
    }
    }
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    pvPaintIcon(p, QRectF(16, 0, 13, height()), _icon, 13, ink);
    const QFont font = ctaFont();
    p.setFont(font);
    p.setPen(ink);
    const QRectF label(16 + 13 + 8, 0, std::max(0, width() - 16 - 13 - 8 - 16), height());
    p.drawText(label, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(font).elidedText(text(), Qt::ElideRight, int(label.width())));
}

// ---- "+n" chip -------------------------------------------------------------------

ShellAlertMoreChip::ShellAlertMoreChip(int n, bool onPhoto, std::function<void()> onTap, QWidget *parent)
    : QAbstractButton(parent)
    , _onPhoto(onPhoto)
{
    setText(QStringLiteral("+%1").arg(n));
    const QString tip = pv::trN(n, QStringLiteral("{n} autre alerte"), QStringLiteral("{n} autres alertes"),
                                {{QStringLiteral("n"), n}});
    setToolTip(tip);
    setAccessibleName(tip);
    setObjectName(QStringLiteral("alert-more"));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(28);
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
}

QSize ShellAlertMoreChip::sizeHint() const
{
    return QSize(QFontMetrics(ctaFont()).horizontalAdvance(text()) + 20, 28);
}

void ShellAlertMoreChip::paintEvent(QPaintEvent *)
{
    const PvTheme &theme = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor white = QColor::fromRgba(PvFixed::white);
    p.setPen(QPen(_onPhoto ? pvAlpha(white, 0.30) : theme.border, 1));
    p.setBrush(_onPhoto ? pvAlpha(white, 0.16) : theme.surface);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    p.setFont(ctaFont());
    p.setPen(_onPhoto ? white : theme.text);
    p.drawText(rect(), Qt::AlignCenter, text());
}

// ---- code line -------------------------------------------------------------------

HeroAlertCodeLine::HeroAlertCodeLine(const QString &code, bool onPhoto, std::optional<QColor> accent, QWidget *parent)
    : QAbstractButton(parent)
    , _code(code)
    , _onPhoto(onPhoto)
    , _accent(accent)
{
    const QString sentence = pv::tr(QStringLiteral("Votre code : {code}"), {{QStringLiteral("code"), code}});
    const Parts parts = split(sentence, code);
    setText(parts.before + parts.code + parts.after);
    setAccessibleName(text());
    setAccessibleDescription(pv::tr(QStringLiteral("Copier le code")));
    setToolTip(pv::tr(QStringLiteral("Copier le code")));
    setObjectName(QStringLiteral("hero-alert-code-") + code);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(28);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, &HeroAlertCodeLine::copy);
}

HeroAlertCodeLine::Parts HeroAlertCodeLine::split(const QString &sentence, const QString &code)
{
    const int at = code.isEmpty() ? -1 : int(sentence.indexOf(code));
    if (at < 0)
        return {sentence + QLatin1Char(' '), code, {}};
    return {sentence.left(at), code, sentence.mid(at + code.size())};
}

QSize HeroAlertCodeLine::sizeHint() const
{
    const QString sentence = pv::tr(QStringLiteral("Votre code : {code}"), {{QStringLiteral("code"), _code}});
    const Parts parts = split(sentence, _code);
    const QFontMetricsF plain(PvText::sans(12).font());
    const qreal w = plain.horizontalAdvance(parts.before) + QFontMetricsF(codeFont()).horizontalAdvance(parts.code)
                    + plain.horizontalAdvance(parts.after);
    return QSize(qCeil(10 + w + 6 + 11 + 10), 28);
}

QSize HeroAlertCodeLine::minimumSizeHint() const { return QSize(60, 28); }

void HeroAlertCodeLine::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor white = QColor::fromRgba(PvFixed::white);
    const QColor accent = _accent.value_or(t.accent);
    p.setPen(QPen(_onPhoto ? pvAlpha(white, 0.28) : t.border, 1));
    p.setBrush(_onPhoto ? pvAlpha(white, 0.14) : pvAlpha(accent, t.isDark ? 0.16 : 0.08));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    const QColor strong = _onPhoto ? white : t.text;
    const QColor soft = _onPhoto ? pvAlpha(white, 0.82) : t.textSecondary;
    const QString sentence = pv::tr(QStringLiteral("Votre code : {code}"), {{QStringLiteral("code"), _code}});
    const Parts parts = split(sentence, _code);
    // One line: the texts stop before the copy icon; what does not fit is cut with an ellipsis.
    const qreal right = width() - 10 - 11 - 6;
    qreal x = 10;
    const auto run = [&](const QString &text, const QFont &font, const QColor &ink) {
        if (text.isEmpty() || x >= right)
            return;
        const QFontMetricsF fm(font);
        const qreal room = right - x;
        const QString shown = fm.horizontalAdvance(text) <= room ? text : fm.elidedText(text, Qt::ElideRight, room);
        p.setFont(font);
        p.setPen(ink);
        p.drawText(QRectF(x, 0, room, height()), Qt::AlignVCenter | Qt::AlignLeft, shown);
        x += fm.horizontalAdvance(shown);
    };
    run(parts.before, PvText::sans(12).font(), soft);
    run(parts.code, codeFont(), strong);
    run(parts.after, PvText::sans(12).font(), soft);
    pvPaintIcon(p, QRectF(width() - 10 - 11, 0, 11, height()), PvIconData{0xE14D}, 11, strong); // content_copy
}

void HeroAlertCodeLine::copy()
{
    QGuiApplication::clipboard()->setText(_code);
    PvToastOptions o;
    o.type = PvToastType::success;
    PvToast::show(this, pv::tr(QStringLiteral("Copié")), o);
}

} // namespace pv
