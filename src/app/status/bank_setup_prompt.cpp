#include "app/status/bank_setup_prompt.h"

#include "app/shell/shell_controller.h"
#include "core/async/detach.h"
#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "core/links/web_addresses.h"
#include "platform/launcher/url_launcher.h"
#include "theme/pv_fixed_colors.h"
#include "ui/components/full_window_modal.h"
#include "ui/components/overlay_host.h"

namespace pv {

namespace {

using Font = PvIconData::Font;

} // namespace

BankSetupPrompter::BankSetupPrompter(ShellController &shell, QWidget *context, std::function<bool()> demo,
                                     std::function<void(const QString &)> go, ShowFn show, QObject *parent)
    : QObject(parent), _shell(&shell), _context(context), _demo(std::move(demo)), _go(std::move(go)), _show(std::move(show)),
      _timer(Clock::instance().createTimer())
{
    _timer->setSingleShot(true);
    connect(_timer.get(), &Timer::timeout, this, &BankSetupPrompter::_fire);
}

BankSetupPrompter::~BankSetupPrompter() = default;

void BankSetupPrompter::maybePrompt(const QString &location)
{
    if (_scheduled || location != QLatin1String("/dashboard") || !_shell || !_shell->shouldPromptBankSetup())
        return;
    if (_demo && _demo())
        return;
    _scheduled = true;
    _timer->start(std::chrono::milliseconds(700));
}

void BankSetupPrompter::_fire()
{
    // A company that got a bank meanwhile, or a shell gone, cancels it.
    if (!_context || !_shell || !_shell->shouldPromptBankSetup()) {
        _scheduled = false;
        return;
    }
    if (_held && _held()) {
        _timer->start(std::chrono::milliseconds(700));
        return;
    }
    if (_show)
        detach(_show(_context), QStringLiteral("bank setup prompt"));
    else
        detach(showBankSetupModal(_context, *_shell, _go), QStringLiteral("bank setup prompt"));
}

QCoro::Task<void> showBankSetupModal(QWidget *context, ShellController &shell, std::function<void(const QString &)> go)
{
    shell.markBankSetupPrompted();
    QPointer<QWidget> self(context);
    auto *anchor = new QWidget;
    anchor->setFixedHeight(0);
    QPointer<QWidget> at(anchor);
    auto answer = [at](const char *value) {
        return [at, value] {
            if (at)
                PvOverlayEntry::popFrom(at, QVariant(QString::fromLatin1(value)));
        };
    };
    PvHeroModalOptions options;
    options.icon = {0xF19C, Font::faSolid};
    options.title = QStringLiteral(PV_TR_NOOP("Reliez votre compte bancaire"));
    options.text = QStringLiteral(PV_TR_NOOP(
        "Connectez votre banque pour lier vos paiements à vos factures et garder des documents de facturation parfaitement conformes."));
    options.features = {
        {{0xF0C1, Font::faSolid}, QStringLiteral(PV_TR_NOOP("Chaque paiement lié")),
         QStringLiteral(PV_TR_NOOP("Rapprochez automatiquement vos transactions et vos factures.")), QColor::fromRgba(PvFixed::indigo500)},
        {{0xF3ED, Font::faSolid}, QStringLiteral(PV_TR_NOOP("Documents conformes")),
         QStringLiteral(PV_TR_NOOP("Vos justificatifs de paiement rendent votre comptabilité irréprochable.")), QColor::fromRgba(PvFixed::emerald500)},
        {{0xF1E0, Font::faSolid}, QStringLiteral(PV_TR_NOOP("Fichier CODA pour votre comptable")),
         QStringLiteral(PV_TR_NOOP("Un fichier CODA de vos mouvements bancaires est partagé automatiquement avec votre comptable.")),
         QColor::fromRgba(PvFixed::teal600)},
        {{0xF023, Font::faSolid}, QStringLiteral(PV_TR_NOOP("100 % sécurisé")),
         QStringLiteral(PV_TR_NOOP("Connexion via un prestataire agréé, en lecture seule. Vos identifiants ne sont jamais stockés.")),
         QColor::fromRgba(PvFixed::violet500)},
    };
    options.primaryLabel = QStringLiteral(PV_TR_NOOP("Connecter ma banque"));
    options.primaryIcon = PvIconData{0xF19C, Font::faSolid};
    options.onPrimary = answer("connect");
    options.secondaryLabel = QStringLiteral(PV_TR_NOOP("Continuer sur mon smartphone"));
    options.secondaryIcon = PvIconData{0xF029, Font::faSolid};
    options.onSecondary = answer("mobile");
    options.dismissLabel = QStringLiteral(PV_TR_NOOP("Plus tard"));
    options.onDismiss = answer("later");
    options.form = anchor;
    const std::optional<QVariant> result = co_await PvHeroModal::show(context, options);
    if (!self || !result)
        co_return;
    const QString choice = result->toString();
    if (choice == QLatin1String("connect")) {
        // The bank pages carry the connection.
        if (go)
            go(QStringLiteral("/bank-sync"));
    } else if (choice == QLatin1String("mobile")) {
        const QUrl base = WebAddresses::webBase();
        if (base.isValid() && !base.isEmpty())
            openWebAddress(WebAddresses::join(base, QStringLiteral("/integrations/bank-sync")).toString()
                           + QStringLiteral("?connect=1"));
    }
}

} // namespace pv
