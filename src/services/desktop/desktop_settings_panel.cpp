#include "services/desktop/desktop_settings_panel.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "services/desktop/desktop_app_service.h"
#include "services/desktop/desktop_sync_status.h"
#include "services/notifications/notifications_service.h"
#include "services/push/push_service.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/icon.h"
#include "ui/components/toggles.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace pv {

namespace {

constexpr PvIconData kSyncing{0xE627};      // sync
constexpr PvIconData kSynchronised{0xE2BF}; // cloud_done

QLabel *textLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

void paint(QLabel *label, const PvTextStyle &style)
{
    label->setFont(style.font());
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, style.color);
    label->setPalette(palette);
}

} // namespace

QWidget *DesktopSettingsPanel::section(QWidget *parent)
{
    if (DesktopAppService *service = DesktopAppService::running())
        return new DesktopSettingsPanel(*service, parent);
    QLabel *note = textLabel(parent);
    note->setText(pv::tr("Disponible dans l’app Pelvaro pour ordinateur."));
    paint(note, PvText::sm(PvTheme::of(parent).textSecondary));
    return note;
}

DesktopSettingsPanel::DesktopSettingsPanel(DesktopAppService &service, QWidget *parent)
    : QWidget(parent)
    , _service(&service)
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(12);

    _heading = textLabel(this);
    root->addWidget(_heading);

    auto *statusRow = new QHBoxLayout;
    statusRow->setSpacing(10);
    _statusIcon = new PvIcon(kSynchronised, 20, std::nullopt, this);
    statusRow->addWidget(_statusIcon, 0, Qt::AlignVCenter);
    _status = textLabel(this);
    statusRow->addWidget(_status, 1, Qt::AlignVCenter);
    QPointer<DesktopSettingsPanel> self(this);
    _syncButton = new PvButton(QStringLiteral(PV_TR_NOOP("Synchroniser maintenant")), {},
                               PvButtonOptions{.variant = PvButtonVariant::secondary, .size = PvButtonSize::sm}, this);
    statusRow->addWidget(_syncButton, 0, Qt::AlignVCenter);
    root->addLayout(statusRow);

    _error = textLabel(this);
    root->addWidget(_error);
    _scope = textLabel(this);
    root->addWidget(_scope);

    _notificationsRow = _switchRow(_notificationsTitle, _notificationsHelp);
    root->addLayout(_notificationsRow);
    _launchRow = _switchRow(_launchTitle, _launchHelp);
    root->addLayout(_launchRow);

    _approval = new QWidget(this);
    auto *approval = new QHBoxLayout(_approval);
    approval->setContentsMargins(0, 0, 0, 0);
    _approvalText = textLabel(_approval);
    approval->addWidget(_approvalText, 1);
    _approvalButton = new PvButton(
        QStringLiteral(PV_TR_NOOP("Ouvrir les Réglages Système")),
        [self] {
            if (self && self->_service)
                detach(self->_service->openLoginItemsSettings(), QStringLiteral("login items settings"));
        },
        PvButtonOptions{.variant = PvButtonVariant::outline, .size = PvButtonSize::sm}, _approval);
    approval->addWidget(_approvalButton, 0, Qt::AlignVCenter);
    root->addWidget(_approval);

    _closing = textLabel(this);
    root->addWidget(_closing);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    _testButton = new PvButton(QStringLiteral(PV_TR_NOOP("Envoyer une notification de test")), {},
                               PvButtonOptions{.variant = PvButtonVariant::secondary, .size = PvButtonSize::sm}, this);
    buttons->addWidget(_testButton);
    _quitButton = new PvButton(
        QStringLiteral(PV_TR_NOOP("Quitter complètement")),
        [self] {
            if (self && self->_service)
                detach(self->_service->quit(), QStringLiteral("desktop quit"));
        },
        PvButtonOptions{.variant = PvButtonVariant::danger, .size = PvButtonSize::sm}, this);
    buttons->addWidget(_quitButton);
    buttons->addStretch(1);
    root->addLayout(buttons);
    root->addStretch(1);

    connect(&service, &DesktopAppService::changed, this, &DesktopSettingsPanel::_refresh);
    connect(&service.notifications(), &NotificationsService::changed, this, &DesktopSettingsPanel::_refresh);
    if (DesktopSyncStatus *sync = service.syncStatus())
        connect(sync, &DesktopSyncStatus::changed, this, &DesktopSettingsPanel::_refresh);
    connect(&PushService::instance(), &PushService::changed, this, &DesktopSettingsPanel::_refresh);
    connect(&PvI18n::instance(), &PvI18n::changed, this, &DesktopSettingsPanel::_refresh);
    _restyle();
    _refresh();
}

QString DesktopSettingsPanel::errorText() const
{
    if (!_service)
        return {};
    if (_service->syncError())
        return *_service->syncError();
    const DesktopSyncStatus *sync = _service->syncStatus();
    return sync && sync->inErrorPhase() ? sync->errorText() : QString();
}

void DesktopSettingsPanel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        _restyle();
}

void DesktopSettingsPanel::_restyle()
{
    const PvTheme &theme = PvTheme::of(this);
    paint(_heading, PvText::base(theme.text, 600));
    paint(_status, PvText::sm(theme.text));
    paint(_error, PvText::xs(theme.negative));
    // At most three lines of the error.
    _error->setMaximumHeight(3 * QFontMetrics(_error->font()).lineSpacing());
    paint(_scope, PvText::xs(theme.textSecondary));
    paint(_notificationsTitle, PvText::sm(theme.text, 500));
    paint(_notificationsHelp, PvText::xs(theme.textSecondary));
    paint(_launchTitle, PvText::sm(theme.text, 500));
    paint(_launchHelp, PvText::xs(theme.textSecondary));
    paint(_approvalText, PvText::xs(theme.textSecondary));
    paint(_closing, PvText::xs(theme.textSecondary));
    switch (_icon) {
    case SyncIcon::syncing:
        _statusIcon->setColor(theme.accent);
        break;
    case SyncIcon::synchronised:
        _statusIcon->setColor(PvTheme::of(this).positive);
        break;
    case SyncIcon::error:
        _statusIcon->setColor(PvTheme::of(this).negative);
        break;
    }
}

QHBoxLayout *DesktopSettingsPanel::_switchRow(QLabel *&title, QLabel *&help)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    title = textLabel(this);
    help = textLabel(this);
    texts->addWidget(title);
    texts->addWidget(help);
    row->addLayout(texts, 1);
    return row;
}

void DesktopSettingsPanel::_placeSwitch(QHBoxLayout *row, PvSwitch *&current, std::optional<bool> &active,
                                        bool nowActive, bool value, std::function<void(bool)> onChanged,
                                        const QString &name)
{
    // Whether a switch reacts is fixed when it is made: it is replaced only
    // when that changes.
    if (current && active == nowActive) {
        current->setValue(value);
        current->setAccessibleName(name);
        return;
    }
    if (current) {
        row->removeWidget(current);
        current->deleteLater();
    }
    active = nowActive;
    current = new PvSwitch(value, nowActive ? std::move(onChanged) : std::function<void(bool)>(), {}, this);
    current->setAccessibleName(name);
    row->addWidget(current, 0, Qt::AlignVCenter);
}

void DesktopSettingsPanel::_refresh()
{
    if (!_service)
        return;
    DesktopAppService &service = *_service;
    QPointer<DesktopSettingsPanel> self(this);

    _heading->setText(pv::tr("Synchronisation"));
    const bool syncing = service.syncing();
    const QString error = errorText();
    _icon = syncing ? SyncIcon::syncing : (error.isEmpty() ? SyncIcon::synchronised : SyncIcon::error);
    _statusIcon->setIcon(_icon == SyncIcon::syncing ? kSyncing
                                                    : (_icon == SyncIcon::error ? PvIcons::errorOutline : kSynchronised));
    _status->setText(service.syncStatusText());
    if (service.signedIn() && !syncing) {
        _syncButton->setOnPressed([self] {
            if (self && self->_service)
                detach(self->_service->syncNow(), QStringLiteral("desktop sync"));
        });
    } else {
        _syncButton->setOnPressed({});
    }
    _error->setText(error);
    _error->setVisible(!error.isEmpty() && !syncing);
    _scope->setText(pv::tr(
        "Données de l’entreprise et pièces jointes disponibles hors ligne, chiffres des widgets et notifications."));

    const bool notificationsOn = service.notifications().enabled();
    _notificationsTitle->setText(pv::tr("Notifications activées"));
    _notificationsHelp->setText(
        PushService::registeredToken()
            ? pv::tr("Reçues par push Apple, même quand l’app est fermée.")
            : pv::tr("Tant que Pelvaro tourne (même fenêtre fermée), les nouveautés sont vérifiées toutes les 60 s : "
                     "nouvelle facture Peppol, paiement reçu, message, nouvelle connexion…"));
    _placeSwitch(
        _notificationsRow, _notificationsSwitch, _notificationsActive, true, notificationsOn,
        [self](bool on) {
            if (self && self->_service)
                detach(self->_service->setNotificationsEnabled(on), QStringLiteral("desktop notifications switch"));
        },
        _notificationsTitle->text());

    const LaunchAtLoginState state = service.launchAtLogin();
    const bool supported = state != LaunchAtLoginState::unsupported;
    _launchTitle->setText(pv::tr("Ouvrir au démarrage de la session"));
    _launchHelp->setText(supported ? pv::tr("Pelvaro s’ouvre automatiquement à l’ouverture de votre session.")
                                   : pv::tr("Nécessite macOS 13 ou plus récent."));
    _placeSwitch(
        _launchRow, _launchSwitch, _launchActive, supported,
        state == LaunchAtLoginState::enabled || state == LaunchAtLoginState::requiresApproval,
        [self](bool on) {
            if (self && self->_service)
                detach(self->_service->setLaunchAtLogin(on), QStringLiteral("launch at login switch"));
        },
        _launchTitle->text());

    _approval->setVisible(state == LaunchAtLoginState::requiresApproval);
    _approvalText->setText(pv::tr("À autoriser dans Réglages Système › Général › Ouverture."));
    _closing->setText(pv::tr("Fermer la fenêtre ou ⌘Q masque Pelvaro : l’icône reste dans la barre des menus et les "
                             "notifications continuent. Pour l’arrêter, utilisez « Quitter complètement »."));
    if (notificationsOn) {
        _testButton->setOnPressed([self] {
            if (self && self->_service)
                detach(self->_service->notifications().showTest(), QStringLiteral("test notification"));
        });
    } else {
        _testButton->setOnPressed({});
    }
    _restyle();
}

} // namespace pv
