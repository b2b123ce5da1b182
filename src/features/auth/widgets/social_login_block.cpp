#include "features/auth/widgets/social_login_block.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "features/auth/social_sign_in.h"
#include "theme/auth_tone.h"
#include "ui/components/auth.h"
#include "ui/components/paint_utils.h"
#include "ui/components/toast.h"

#include <QPainter>
#include <QVBoxLayout>

namespace pv::auth {

namespace social_block_detail {

void webToast(QWidget *context)
{
    PvToast::show(context, pv::tr(QStringLiteral("Disponible sur le web pour l'instant")),
                  {.type = PvToastType::info});
}
} // namespace social_block_detail

AuthOrDivider::AuthOrDivider(QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(30);
}

void AuthOrDivider::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient line(0, 0, width(), 0);
    line.setColorAt(0, AuthTone::on(0));
    line.setColorAt(0.5, AuthTone::on(0.22));
    line.setColorAt(1, AuthTone::on(0));
    p.fillRect(QRectF(0, height() / 2.0, width(), 1), line);
    const PvTextStyle style = authText(13, AuthTone::on(0.65));
    const QString text = pv::tr(QStringLiteral("OU"));
    const qreal w = pvTextWidth(style, text) + 24;
    const QRectF pill((width() - w) / 2, 3, w, height() - 6);
    const QPainterPath path = pvRoundedPath(pill, pill.height() / 2);
    p.fillPath(path, AuthTone::mid());
    p.setPen(QPen(AuthTone::on(0.1), 1));
    p.drawPath(path);
    pvDrawText(p, pill, style, text, Qt::AlignCenter);
}

SocialLoginBlock::SocialLoginBlock(AuthDeps deps, std::function<void()> onLoggedIn,
                                   std::function<void(const QString &)> onError, QWidget *parent)
    : QWidget(parent)
    , _controller(new SocialSignIn(deps, this))
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 10, 0, 0);
    v->setSpacing(12);
    v->addWidget(new AuthOrDivider);
    _apple = new PvAuthButton(QStringLiteral("Continuer avec Apple"), {}, true);
    _apple->setObjectName(QStringLiteral("auth-apple"));
    _google = new PvAuthButton(QStringLiteral("Continuer avec Google"), {}, true);
    v->addWidget(_apple);
    v->addWidget(_google);
    connect(_controller, &SocialSignIn::changed, this, &SocialLoginBlock::_sync);
    connect(_controller, &SocialSignIn::loggedIn, this, [onLoggedIn] {
        if (onLoggedIn)
            onLoggedIn();
    });
    connect(_controller, &SocialSignIn::failed, this, [this, onError](const QString &message) {
        if (onError)
            onError(pv::tr(message));
        PvToast::show(this, pv::tr(message), {.type = PvToastType::error});
    });
    connect(_controller, &SocialSignIn::handedToWeb, this, [this] { social_block_detail::webToast(this); });
    _sync();
}

void SocialLoginBlock::_sync()
{
    QPointer<SocialSignIn> controller(_controller);
    const bool busy = _controller->busy();
    _apple->setLoading(_controller->appleLoading());
    _apple->setOnPressed(busy ? std::function<void()>() : std::function<void()>([controller] {
        if (controller)
            detach(controller->apple(), QStringLiteral("apple sign-in"));
    }));
    QPointer<QWidget> self(this);
    _google->setOnPressed(busy ? std::function<void()>() : std::function<void()>([self] {
        if (self)
            social_block_detail::webToast(self);
        detach(SocialSignIn::openWebSignIn(QStringLiteral("google")), QStringLiteral("google sign-in"));
    }));
}

} // namespace pv::auth
