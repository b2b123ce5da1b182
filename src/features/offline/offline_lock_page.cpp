#include "features/offline/offline_lock_page.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "core/session/app_session.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/label.h"

#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace pv::offline {

namespace {

const PvTheme &ink()
{
    return PvTheme::dark();
}

} // namespace

OfflineLockPage::OfflineLockPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pv-offline-lock"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 24, 24, 24);
    outer->addStretch(1);
    auto *column = new QWidget(this);
    column->setMaximumWidth(420);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    auto *title = new PvLabel(pv::tr("Mode hors ligne"),
                              [](const PvTheme &) { return PvText::sans(26, ink().text).withWeight(700); }, 1, column);
    title->setAlignment(Qt::AlignHCenter);
    layout->addWidget(title);
    _text = new PvLabel(QString(), [](const PvTheme &) { return PvText::sans(15, ink().textSecondary); }, 4, column);
    _text->setTextFormat(Qt::PlainText);
    _text->setWordWrap(true);
    _text->setAlignment(Qt::AlignHCenter);
    layout->addWidget(_text);
    _errorLabel = new PvLabel(QString(), [](const PvTheme &) { return PvText::s13(ink().text); }, 3, column);
    _errorLabel->setObjectName(QStringLiteral("pv-offline-lock-error"));
    _errorLabel->setTextFormat(Qt::PlainText);
    _errorLabel->setWordWrap(true);
    _errorLabel->setAlignment(Qt::AlignHCenter);
    layout->addWidget(_errorLabel);
    _unlock = new PvButton(QStringLiteral(PV_TR_NOOP("Déverrouiller")), [this] { unlock(); },
                           PvButtonOptions{.size = PvButtonSize::lg, .fullWidth = true}, column);
    layout->addWidget(_unlock);
    auto *hint = new PvLabel(pv::tr("Face ID, Touch ID ou code de l'appareil"),
                             [](const PvTheme &) { return PvText::xs(ink().textMuted); }, 1, column);
    hint->setAlignment(Qt::AlignHCenter);
    layout->addWidget(hint);
    // The home page is reached only through the unlock.
    _home = new PvButton(QStringLiteral(PV_TR_NOOP("Retour à l'accueil")), [this] { unlock(); },
                         PvButtonOptions{.variant = PvButtonVariant::link, .color = ink().text}, column);
    layout->addWidget(_home, 0, Qt::AlignHCenter);
    _other = new PvButton(QStringLiteral(PV_TR_NOOP("Se connecter avec un autre compte")), [this] {
        if (AppSession *session = AppSession::of(this))
            detach(session->forgetLocked(), QStringLiteral("forget locked session"));
    }, PvButtonOptions{.variant = PvButtonVariant::link, .color = ink().textSecondary}, column);
    layout->addWidget(_other, 0, Qt::AlignHCenter);
    auto *offline = new PvLabel(pv::tr("Hors ligne"), [](const PvTheme &) { return PvText::xs(ink().textMuted); }, 1,
                                column);
    offline->setAlignment(Qt::AlignHCenter);
    layout->addWidget(offline);
    outer->addWidget(column, 0, Qt::AlignHCenter);
    outer->addStretch(1);
    _render();
}

void OfflineLockPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The device prompt opens by itself once the page is drawn.
    if (!_autoStarted) {
        _autoStarted = true;
        QTimer::singleShot(0, this, [this] { unlock(); });
    }
}

void OfflineLockPage::unlock()
{
    if (_busy)
        return;
    detach(_attempt(), QStringLiteral("offline unlock"));
}

QCoro::Task<void> OfflineLockPage::_attempt()
{
    QPointer<OfflineLockPage> self(this);
    AppSession *session = AppSession::of(this);
    _busy = true;
    _error.reset();
    _render();
    std::optional<QString> answer = pv::tr("Aucune session mémorisée.");
    if (session)
        answer = co_await session->unlockOffline();
    if (!self)
        co_return;
    _busy = false;
    _error = answer;
    // On success the session is signed in and the router leaves "/locked".
    _render();
}

void OfflineLockPage::_render()
{
    const AppSession *session = AppSession::of(this);
    _text->setText(pv::tr("Aucune connexion. Déverrouillez pour consulter les données de {name} enregistrées sur cet appareil.",
                          {{QStringLiteral("name"), session ? session->lockedDisplayName() : pv::tr("Utilisateur")}}));
    _errorLabel->setText(_error.value_or(QString()));
    _errorLabel->setVisible(_error.has_value());
    _unlock->setLoading(_busy);
    _home->setOnPressed(_busy ? std::function<void()>() : [this] { unlock(); });
}

void OfflineLockPage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient backdrop(rect().topLeft(), rect().bottomRight());
    backdrop.setColorAt(0, ink().background);
    backdrop.setColorAt(1, ink().surfaceAlt);
    p.fillRect(rect(), backdrop);
}

} // namespace pv::offline
