#include "services/desktop/desktop_settings_panel.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "services/desktop/desktop_app_service.h"
#include "services/desktop/desktop_sync_status.h"
#include "services/notifications/notifications_service.h"
#include "services/push/push_service.h"
#include "theme/pv_fixed_colors.h"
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

    _notificationsBox = new QVBoxLayout;
    root->addLayout(_notificationsBox);
    _launchBox = new QVBoxLayout;
    root->addLayout(_launchBox);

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
    paint(_error, PvText::xs(PvFixed::color(PvFixed::red600)));
    // At most three lines of the error.
    _error->setMaximumHeight(3 * QFontMetrics(_error->font()).lineSpacing());
    paint(_scope, PvText::xs(theme.textSecondary));
    paint(_approvalText, PvText::xs(theme.textSecondary));
    paint(_closing, PvText::xs(theme.textSecondary));
    switch (_icon) {
    case SyncIcon::syncing:
        _statusIcon->setColor(theme.accent);
        break;
    case SyncIcon::synchronised:
        _statusIcon->setColor(PvFixed::color(PvFixed::green600));
        break;
    case SyncIcon::error:
        _statusIcon->setColor(PvFixed::color(PvFixed::red600));
        break;
    }
}

void DesktopSettingsPanel::_placeSwitch(QVBoxLayout *box, PvSwitch *&current, QString &key, const QString &newKey,
                                        PvSwitch *made)
{
    // A switch's text and whether it reacts are fixed when it is made: it is
    // replaced only when one of them changes.
    if (current && key == newKey) {
        delete made;
        return;
    }
    if (current) {
        box->removeWidget(current);
        current->deleteLater();
    }
    current = made;
    key = newKey;
    made->setParent(this);
    box->addWidget(made);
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
    const QString notificationsHelp =
        PushService::registeredToken()
            ? QStringLiteral(PV_TR_NOOP("Reçues par push Apple, même quand l’app est fermée."))
            : QStringLiteral(PV_TR_NOOP("Tant que Pelvaro tourne (même fenêtre fermée), les nouveautés sont vérifiées "
                                        "toutes les 60 s : nouvelle facture Peppol, paiement reçu, message, nouvelle "
                                        "connexion…"));
    if (_notificationsSwitch && _notificationsKey == notificationsHelp) {
        _notificationsSwitch->setValue(notificationsOn);
    } else {
        _placeSwitch(_notificationsBox, _notificationsSwitch, _notificationsKey, notificationsHelp,
                     new PvSwitch(
                         notificationsOn,
                         [self](bool on) {
                             if (self && self->_service)
                                 detach(self->_service->setNotificationsEnabled(on),
                                        QStringLiteral("desktop notifications switch"));
                         },
                         PvSwitchOptions{.label = QStringLiteral(PV_TR_NOOP("Notifications activées")),
                                         .description = notificationsHelp}));
    }

    const LaunchAtLoginState state = service.launchAtLogin();
    const bool supported = state != LaunchAtLoginState::unsupported;
    const bool launchOn = state == LaunchAtLoginState::enabled || state == LaunchAtLoginState::requiresApproval;
    const QString launchHelp =
        supported ? QStringLiteral(PV_TR_NOOP("Pelvaro s’ouvre automatiquement à l’ouverture de votre session."))
                  : QStringLiteral(PV_TR_NOOP("Nécessite macOS 13 ou plus récent."));
    if (_launchSwitch && _launchKey == launchHelp) {
        _launchSwitch->setValue(launchOn);
    } else {
        std::function<void(bool)> onChanged;
        if (supported) {
            onChanged = [self](bool on) {
                if (self && self->_service)
                    detach(self->_service->setLaunchAtLogin(on), QStringLiteral("launch at login switch"));
            };
        }
        _placeSwitch(_launchBox, _launchSwitch, _launchKey, launchHelp,
                     new PvSwitch(launchOn, std::move(onChanged),
                                  PvSwitchOptions{.label = QStringLiteral(PV_TR_NOOP("Ouvrir au démarrage de la session")),
                                                  .description = launchHelp}));
    }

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
