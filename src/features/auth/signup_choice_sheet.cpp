#include "features/auth/signup_choice_sheet.h"

#include "core/async/detach.h"
#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "core/links/activation_qr.h"
#include "core/links/url_launcher.h"
#include "features/auth/activation_qr_scan.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/empty_state.h"
#include "ui/components/icon.h"
#include "ui/components/label.h"
#include "ui/components/modal.h"
#include "ui/components/motion.h"
#include "ui/components/overlay_host.h"
#include "ui/components/paint_utils.h"

#include <QAbstractButton>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace pv::auth {

namespace {

// A tappable card: icon tile, title over an optional second line, chevron.
// A Qt button for the keyboard and screen readers; its texts wrap rather than
// lose their end when the sheet is narrow.
class ChoiceRow : public QAbstractButton
{
public:
    ChoiceRow(PvIconData icon, QColor tone, const QString &title, const QString &detail, std::function<void()> onTap,
              QWidget *parent)
        : QAbstractButton(parent)
        , _icon(icon)
        , _tone(tone)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(title);
        setAccessibleDescription(detail);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(14 + 42 + 12, 12, 36, 12);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto *titleLabel = new PvLabel(title, [](const PvTheme &t) { return PvText::sans(15, t.text, {.weight = 700}); },
                                       0, this);
        titleLabel->setWordWrap(true);
        texts->addWidget(titleLabel);
        if (!detail.isEmpty()) {
            auto *detailLabel = new PvLabel(detail, [](const PvTheme &t) {
                return PvText::sans(12.5, pvAlpha(t.text, 0.66), {.height = 1.3});
            }, 0, this);
            detailLabel->setWordWrap(true);
            texts->addWidget(detailLabel);
        }
        row->addLayout(texts, 1);
        setMinimumHeight(66);
        for (QWidget *w : findChildren<QWidget *>())
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
        connect(this, &QAbstractButton::clicked, this, std::move(onTap));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPainterPath card = pvRoundedPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18);
        p.setPen(QPen(pvAlpha(t.text, 0.10), 1));
        p.drawPath(card);
        const QRectF tile(14, (height() - 42) / 2.0, 42, 42);
        p.fillPath(pvRoundedPath(tile, 13), pvAlpha(_tone, 0.12));
        pvPaintIcon(p, tile, _icon, 17, _tone);
        pvPaintIcon(p, QRectF(width() - 30, (height() - 16) / 2.0, 16, 16), PvIcons::chevronRight, 12,
                    pvAlpha(t.text, 0.66));
        if (hasFocus())
            pvPaintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), 18, t.focusRing, t.surface);
    }

private:
    PvIconData _icon;
    QColor _tone;
};

} // namespace

SignupChoiceSheet::SignupChoiceSheet(std::function<void()> onRegister, QWidget *parent)
    : QWidget(parent)
    , _onRegister(std::move(onRegister))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 8, 20, 16);
    build();
    rebuild();
}

SignupChoiceSheet::~SignupChoiceSheet() = default;

void SignupChoiceSheet::setInvited(bool invited)
{
    _invited = invited;
    _error.clear();
    rebuild();
}

void SignupChoiceSheet::chooseRegister()
{
    const auto onRegister = _onRegister;
    PvOverlayEntry::popFrom(this, std::nullopt);
    if (onRegister)
        onRegister();
}

QCoro::Task<void> SignupChoiceSheet::scan()
{
    QPointer<SignupChoiceSheet> self(this);
    _error.clear();
    rebuild();
    std::optional<QString> text;
    QString failure;
    try {
        text = co_await scanActivationQr(pv::tr(QStringLiteral("Placez le QR code de votre courrier dans le cadre")),
                                         pv::tr(QStringLiteral("Annuler")));
    } catch (const ActivationQrException &error) {
        failure = error.code();
    }
    if (!self)
        co_return;
    if (!failure.isEmpty()) {
        _error = failure == QLatin1String("denied")
            ? pv::tr(QStringLiteral("Autorisez l’appareil photo dans les réglages pour scanner le QR code."))
            : pv::tr(QStringLiteral("Le scanner n’est pas disponible sur cet appareil."));
        rebuild();
        co_return;
    }
    if (!text)
        co_return;
    const std::optional<QString> token = ActivationQr::tokenFrom(*text);
    if (!token) {
        _error = pv::tr(QStringLiteral("Ce QR code n’est pas un QR code d’activation Pelvaro."));
        rebuild();
        co_return;
    }
    co_await UrlLauncher::open(ActivationQr::activationUrl(*token));
    if (self)
        PvOverlayEntry::popFrom(self, std::nullopt);
}

void SignupChoiceSheet::build()
{
    auto *column = static_cast<QVBoxLayout *>(layout());
    column->setSpacing(0);
    // Both pictures share one place so that a change of mode cross-fades them.
    auto *arts = new QWidget(this);
    _startArt = new PvFloatingArt(QStringLiteral("assets/empty/inbox.svg"), 120, arts);
    _invitedArt = new PvFloatingArt(QStringLiteral("assets/empty/customers.svg"), 120, arts);
    arts->setFixedSize(_startArt->sizeHint());
    _startArt->move(0, 0);
    _invitedArt->move(0, 0);
    column->addWidget(arts, 0, Qt::AlignHCenter);
    column->addSpacing(12);
    _title = PvLabel::translated(QStringLiteral("Créer votre compte Pelvaro"), [](const PvTheme &t) {
        return PvText::poppins({.color = t.text, .letterSpacing = -0.3, .size = 20, .weight = 700});
    }, 0, this);
    _title->setAlignment(Qt::AlignHCenter);
    column->addWidget(_title);
    column->addSpacing(6);
    const auto secondary = [](const PvTheme &t) {
        QColor c = t.text;
        c.setAlphaF(0.66f);
        return PvText::sans(13.5, c, {.height = 1.4});
    };
    _startLine = PvLabel::translated(QStringLiteral("Comment souhaitez-vous commencer ?"), secondary, 0, this);
    _invitedLine = PvLabel::translated(QStringLiteral("Votre cabinet vous a envoyé un e-mail ou un courrier avec un QR code. "
                                                      "Scannez-le ou ouvrez le lien de l’e-mail : votre entreprise est déjà prête."),
                                       secondary, 0, this);
    for (PvLabel *line : {_startLine, _invitedLine}) {
        line->setAlignment(Qt::AlignHCenter);
        column->addWidget(line);
    }
    column->addSpacing(16);
    QPointer<SignupChoiceSheet> self(this);

    _startChoices = new QWidget(this);
    auto *start = new QVBoxLayout(_startChoices);
    start->setContentsMargins(0, 0, 0, 0);
    start->setSpacing(10);
    start->addWidget(new ChoiceRow(PvIconData{0xF01C, PvIconData::Font::faSolid}, PvFixed::color(PvFixed::sky500),
                                   pv::tr(QStringLiteral("Recevoir mes factures Peppol")),
                                   pv::tr(QStringLiteral("Réception Peppol, prête pour votre comptable")),
                                   [self] { if (self) self->chooseRegister(); }, _startChoices));
    start->addWidget(new ChoiceRow(PvIconData{0xF508, PvIconData::Font::faSolid}, PvFixed::color(PvFixed::emerald500),
                                   pv::tr(QStringLiteral("Mon comptable m’a invité")), {},
                                   [self] { if (self) self->setInvited(true); }, _startChoices));
    column->addWidget(_startChoices);

    _invitedChoices = new QWidget(this);
    auto *invited = new QVBoxLayout(_invitedChoices);
    invited->setContentsMargins(0, 0, 0, 0);
    invited->setSpacing(0);
    invited->addWidget(new PvButton(QStringLiteral("Scanner le QR code du courrier"),
                                    [self] { if (self) detach(self->scan(), QStringLiteral("activation scan")); },
                                    {.size = PvButtonSize::lg, .icon = PvIconData{0xF029, PvIconData::Font::faSolid}, .fullWidth = true, .pill = true}));
    invited->addSpacing(10);
    invited->addWidget(PvButton::secondary(QStringLiteral("Créer mon compte avec l’e-mail de l’invitation"),
                                           [self] { if (self) self->chooseRegister(); },
                                           {.size = PvButtonSize::lg, .fullWidth = true, .pill = true}));
    _errorLabel = new PvLabel(QString(), [](const PvTheme &) { return PvText::sans(12.5, PvFixed::color(PvFixed::red500)); }, 0,
                              _invitedChoices);
    _errorLabel->setAlignment(Qt::AlignHCenter);
    _errorLabel->setContentsMargins(0, 10, 0, 0);
    invited->addWidget(_errorLabel);
    invited->addSpacing(6);
    invited->addWidget(new PvButton(QStringLiteral("Retour"), [self] { if (self) self->setInvited(false); },
                                    {.variant = PvButtonVariant::ghost, .size = PvButtonSize::md}),
                       0, Qt::AlignHCenter);
    column->addWidget(_invitedChoices);
}

qreal SignupChoiceSheet::artFade() const
{
    if (!_fade || !_fade->isActive())
        return 1;
    return std::clamp((Clock::instance().nowMs() - _fadeStart) / 300.0, 0.0, 1.0);
}

void SignupChoiceSheet::_fadeArts()
{
    PvFloatingArt *in = _invited ? _invitedArt : _startArt;
    PvFloatingArt *out = _invited ? _startArt : _invitedArt;
    const qreal v = artFade();
    if (v >= 1) {
        if (_fade)
            _fade->stop();
        in->setGraphicsEffect(nullptr);
        out->setGraphicsEffect(nullptr);
        out->hide();
        in->show();
        return;
    }
    const auto opacity = [](QWidget *art, qreal value) {
        auto *effect = qobject_cast<QGraphicsOpacityEffect *>(art->graphicsEffect());
        if (!effect) {
            effect = new QGraphicsOpacityEffect(art);
            art->setGraphicsEffect(effect);
        }
        effect->setOpacity(value);
        art->show();
    };
    opacity(in, v);
    opacity(out, 1 - v);
}

int SignupChoiceSheet::heightForWidth(int width) const
{
    int target = layout() ? layout()->totalHeightForWidth(width) : -1;
    if (target < 0)
        target = sizeHint().height();
    if (_growFrom < 0)
        return target;
    const qreal t = std::clamp((Clock::instance().nowMs() - _growStart) / 260.0, 0.0, 1.0);
    return qRound(_growFrom + (target - _growFrom) * PvEase::outCubic(t));
}

void SignupChoiceSheet::rebuild()
{
    if (_artInvited != _invited && !PvMotion::reduced() && isVisible()) {
        // The sheet's height moves to the new mode's over 260 ms.
        _growFrom = height();
        _growStart = Clock::instance().nowMs();
        if (!_grow) {
            _grow = Clock::instance().createTimer();
            connect(_grow.get(), &Timer::timeout, this, [this] {
                if (Clock::instance().nowMs() - _growStart >= 260) {
                    _grow->stop();
                    _growFrom = -1;
                }
                updateGeometry();
            });
        }
        _grow->start(std::chrono::milliseconds(16));
        // The pictures cross-fade over 300 ms.
        _artInvited = _invited;
        _fadeStart = Clock::instance().nowMs();
        if (!_fade) {
            _fade = Clock::instance().createTimer();
            connect(_fade.get(), &Timer::timeout, this, &SignupChoiceSheet::_fadeArts);
        }
        _fade->start(std::chrono::milliseconds(16));
        _fadeArts();
    } else if (!_fade || !_fade->isActive()) {
        _artInvited = _invited;
        _startArt->setVisible(!_invited);
        _invitedArt->setVisible(_invited);
    }
    _title->setVisible(!_invited);
    _startLine->setVisible(!_invited);
    _invitedLine->setVisible(_invited);
    _startChoices->setVisible(!_invited);
    _invitedChoices->setVisible(_invited);
    _errorLabel->setText(_error);
    _errorLabel->setVisible(!_error.isEmpty());
    updateGeometry();
    emit changed();
}

QCoro::Task<void> showSignupChoiceSheet(QWidget *context, std::function<void()> onRegister)
{
    auto *sheet = new SignupChoiceSheet(std::move(onRegister));
    // The sheet keeps its own 20 px sides: no second padding around it.
    PvBottomSheetOptions options;
    options.padding = QMargins();
    co_await showPvBottomSheet(context, sheet, options);
}

} // namespace pv::auth
