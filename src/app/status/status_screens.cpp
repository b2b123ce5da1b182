#include "app/status/status_screens.h"

#include "app/status/status_format.h"
#include "core/async/detach.h"
#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "core/status/app_status_service.h"
#include "core/update/app_update_service.h"
#include "platform/launcher/url_launcher.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "theme/pv_tones.h"
#include "ui/components/button.h"
#include "ui/components/icon.h"
#include "ui/components/label.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QUrl>

namespace pv {

namespace {

bool isWeb(const std::optional<QString> &text)
{
    if (!text || text->trimmed().isEmpty())
        return false;
    const QUrl url(text->trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

PvButton *linkButton(const char *frenchLabel, std::function<void()> action, QWidget *parent)
{
    auto *button = new PvButton(QString::fromUtf8(frenchLabel), std::move(action),
                                PvButtonOptions{.variant = PvButtonVariant::link, .size = PvButtonSize::sm,
                                                .color = PvTheme::dark().text},
                                parent);
    return button;
}

QWidget *linkRow(QWidget *parent, std::initializer_list<PvButton *> buttons)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addStretch(1);
    for (PvButton *button : buttons) {
        button->setParent(row);
        layout->addWidget(button);
    }
    layout->addStretch(1);
    return row;
}

void runCheck(QPointer<AppStatusService> status)
{
    if (status)
        detach(status->check(), QStringLiteral("status retry"));
}

} // namespace

// ---- Maintenance -------------------------------------------------------------

MaintenanceScreen::MaintenanceScreen(AppStatusService &status, QWidget *parent)
    : StatusScaffold(Art::tools, parent)
    , _status(&status)
    , _timer(Clock::instance().createTimer())
{
    setObjectName(QStringLiteral("pv-status-maintenance"));
    _countdownLine = new PvLabel(QString(), [](const PvTheme &) {
        QColor muted = PvTheme::dark().text;
        muted.setAlphaF(0.62);
        return PvText::sans(12, muted);
    }, 1, this);
    _countdownLine->setAlignment(Qt::AlignHCenter);
    _countdownLine->setObjectName(QStringLiteral("pv-status-countdown"));
    extras()->addWidget(_countdownLine);
    QPointer<AppStatusService> service(&status);
    _info = linkButton(PV_TR_NOOP("Plus d'informations"), [service] {
        if (service && service->urlInfo())
            openWebAddress(*service->urlInfo());
    }, this);
    auto *support = linkButton(PV_TR_NOOP("Contacter le support"), [] {
        openMailTo(QString::fromLatin1(kSupportEmail), pv::tr("Maintenance Pelvaro"));
    }, this);
    extras()->addWidget(linkRow(this, {_info, support}));
    setEnterAction([this] {
        if (_status && !_status->checking())
            retry();
    });
    connect(_timer.get(), &Timer::timeout, this, &MaintenanceScreen::_tick);
    _timer->start(std::chrono::seconds(1));
    connect(&status, &AppStatusService::changed, this, &MaintenanceScreen::refresh);
    refresh();
}

MaintenanceScreen::~MaintenanceScreen() = default;

void MaintenanceScreen::_tick()
{
    _countdown = _countdown <= 1 ? kCountdownStart : _countdown - 1;
    refresh();
}

void MaintenanceScreen::retry()
{
    _countdown = kCountdownStart;
    refresh();
    runCheck(_status);
}

void MaintenanceScreen::refresh()
{
    if (!_status)
        return;
    setTitle(_status->title().value_or(pv::tr("Maintenance en cours")));
    setMessage(_status->message().value_or(pv::tr(
        "Nous améliorons Pelvaro. La connexion est temporairement indisponible, merci de votre patience.")));
    QStringList pills;
    if (const auto end = formatStatusEnd(_status->endsAt(), Clock::instance().now()))
        pills << pv::tr("Fin estimée : {time}", {{QStringLiteral("time"), *end}});
    setPills(pills);
    const bool busy = _status->checking();
    setPrimary(QStringLiteral(PV_TR_NOOP("Réessayer")), busy ? std::function<void()>() : [this] { retry(); }, busy);
    _countdownLine->setText(pv::tr("Nouvelle vérification automatique dans {n} s",
                               {{QStringLiteral("n"), _countdown}}));
    _info->setVisible(isWeb(_status->urlInfo()));
}

// ---- Update required -----------------------------------------------------------

UpdateRequiredScreen::UpdateRequiredScreen(AppStatusService &status, AppUpdateService &updates, QWidget *parent)
    : StatusScaffold(Art::update, parent)
    , _status(&status)
    , _updates(&updates)
{
    setObjectName(QStringLiteral("pv-status-update"));
    QPointer<AppStatusService> service(&status);
    auto *retry = linkButton(PV_TR_NOOP("Réessayer"), [service] { runCheck(service); }, this);
    auto *support = linkButton(PV_TR_NOOP("Contacter le support"),
                               [] { openMailTo(QString::fromLatin1(kSupportEmail)); }, this);
    extras()->addWidget(linkRow(this, {retry, support}));
    setEnterAction([this] {
        if (const auto url = updateUrl())
            openWebAddress(*url);
    });
    connect(&status, &AppStatusService::changed, this, &UpdateRequiredScreen::refresh);
    connect(&updates, &AppUpdateService::changed, this, &UpdateRequiredScreen::refresh);
    refresh();
}

std::optional<QString> UpdateRequiredScreen::updateUrl() const
{
    if (_status && isWeb(_status->storeUrl()))
        return _status->storeUrl()->trimmed();
    if (_updates && _updates->info()) {
        const auto &info = *_updates->info();
        if (isWeb(info.storeUrl))
            return info.storeUrl->trimmed();
        if (isWeb(info.downloadUrl))
            return info.downloadUrl->trimmed();
    }
    return std::nullopt;
}

void UpdateRequiredScreen::refresh()
{
    if (!_status)
        return;
    setTitle(pv::tr("Mise à jour requise"));
    const QString &word = _status->status();
    const bool ownMessage = word != QLatin1String("maintenance") && word != QLatin1String("disruption")
                            && _status->message() && !_status->message()->isEmpty();
    setMessage(ownMessage ? *_status->message()
                          : pv::tr(
                              "Cette version de Pelvaro n'est plus prise en charge. Installez la dernière version pour continuer."));
    QStringList pills;
    if (!_status->installedVersion().isEmpty())
        pills << pv::tr("Version installée : {v}", {{QStringLiteral("v"), _status->installedVersion()}});
    setPills(pills);
    const auto url = updateUrl();
    setPrimary(QStringLiteral(PV_TR_NOOP("Mettre à jour")),
               url ? std::function<void()>([target = *url] { openWebAddress(target); }) : std::function<void()>(),
               false);
}

// ---- Disruption banner -----------------------------------------------------------

DisruptionBanner::DisruptionBanner(AppStatusService &status, QWidget *parent)
    : QWidget(parent)
    , _status(&status)
{
    setObjectName(QStringLiteral("pv-status-disruption"));
    setAccessibleDescription(QStringLiteral("live"));
    auto tone = [](const PvTheme &theme) { return pvBannerTone(PvBannerVariant::warning, &theme == &PvTheme::dark()); };
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 6, 10);
    row->setSpacing(10);
    auto *icon = new PvIcon(PvIcons::warningRounded, 20, pvBannerTone(PvBannerVariant::warning, &PvTheme::of(parent) == &PvTheme::dark()).icon, this);
    row->addWidget(icon, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    _title = new PvLabel(QString(), [tone](const PvTheme &t) { return PvText::sans(13.5, tone(t).title).withWeight(600); }, 1, this);
    _message = new PvLabel(QString(), [tone](const PvTheme &t) { return PvText::s13(tone(t).message); }, 3, this);
    _message->setWordWrap(true);
    _end = new PvLabel(QString(), [tone](const PvTheme &t) { return PvText::xs(tone(t).message); }, 1, this);
    for (QLabel *label : {_title, _message, _end})
        label->setTextFormat(Qt::PlainText);
    QPointer<AppStatusService> service(&status);
    _info = new PvButton(QStringLiteral(PV_TR_NOOP("Plus d'informations")), [service] {
        if (service && service->urlInfo())
            openWebAddress(*service->urlInfo());
    }, PvButtonOptions{.variant = PvButtonVariant::link, .size = PvButtonSize::sm}, this);
    auto *endRow = new QHBoxLayout;
    endRow->setSpacing(12);
    endRow->addWidget(_end);
    endRow->addWidget(_info);
    endRow->addStretch(1);
    column->addWidget(_title);
    column->addWidget(_message);
    column->addLayout(endRow);
    row->addLayout(column, 1);
    _close = new PvButton(QStringLiteral(PV_TR_NOOP("Fermer")), [service] {
        if (service)
            service->dismissDisruption();
    }, PvButtonOptions{.variant = PvButtonVariant::ghost, .size = PvButtonSize::sm, .icon = PvIcons::close,
                       .iconOnly = true}, this);
    _close->setMinimumSize(40, 40);
    row->addWidget(_close, 0, Qt::AlignTop);
    connect(&status, &AppStatusService::changed, this, &DisruptionBanner::refresh);
    refresh();
}

void DisruptionBanner::refresh()
{
    if (!_status)
        return;
    _title->setText(_status->title().value_or(pv::tr("Service perturbé")));
    const QString message = _status->message().value_or(QString());
    _message->setText(message);
    _message->setVisible(!message.isEmpty());
    const auto end = formatStatusEnd(_status->endsAt(), Clock::instance().now());
    _end->setText(end ? pv::tr("Retour à la normale prévu : {time}", {{QStringLiteral("time"), *end}})
                      : QString());
    _end->setVisible(end.has_value());
    _info->setVisible(isWeb(_status->urlInfo()));
    updateGeometry();
}

QSize DisruptionBanner::sizeHint() const
{
    return QSize(640, layout()->heightForWidth(640) > 0 ? layout()->heightForWidth(640) : layout()->sizeHint().height());
}

void DisruptionBanner::paintEvent(QPaintEvent *)
{
    const PvTheme &theme = PvTheme::of(this);
    const PvBannerTone tone = pvBannerTone(PvBannerVariant::warning, &theme == &PvTheme::dark());
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(tone.iconBox, 1));
    p.setBrush(tone.background);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

} // namespace pv
