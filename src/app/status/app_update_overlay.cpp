#include "app/status/app_update_overlay.h"

#include "core/async/detach.h"
#include "core/formats/build_label.h"
#include "core/i18n/pv_i18n.h"
#include "core/update/app_update_service.h"
#include "platform/launcher/url_launcher.h"
#include "theme/pv_breakpoint.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/icon.h"
#include "ui/components/label.h"
#include "ui/components/loaders.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

namespace pv {

namespace {

using Font = PvIconData::Font;

QColor white(qreal opacity = 1)
{
    return PvFixed::withOpacity(PvFixed::white, opacity);
}

// The release's page, only over https; none otherwise.
std::optional<QString> releasePage(const AppUpdateInfo &info)
{
    for (const std::optional<QString> &candidate : {info.storeUrl, info.url}) {
        if (!candidate)
            continue;
        const QUrl url(candidate->trimmed(), QUrl::StrictMode);
        if (url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty())
            return url.toString();
    }
    return std::nullopt;
}

// The gradient card of the update and check messages.
class GradientCard : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(rect().topLeft(), rect().bottomRight());
        g.setColorAt(0, QColor::fromRgba(PvFixed::indigo600));
        g.setColorAt(0.5, QColor::fromRgba(PvFixed::violet600));
        g.setColorAt(1, QColor::fromRgba(PvFixed::purple600));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(rect(), 20, 20);
    }
};

// The solid white action of the gradient cards; inert without an action.
class WhiteButton : public QWidget
{
public:
    WhiteButton(const QString &source, PvIconData icon, std::function<void()> action, QWidget *parent)
        : QWidget(parent), _source(source), _icon(icon), _action(std::move(action))
    {
        setFixedHeight(40);
        setAttribute(Qt::WA_Hover, true);
        setCursor(_action ? Qt::PointingHandCursor : Qt::ArrowCursor);
        setEnabled(bool(_action));
        setAccessibleName(pv::tr(source));
    }
    QSize sizeHint() const override { return QSize(140, 40); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setOpacity(isEnabled() ? 1.0 : 0.55);
        p.setPen(Qt::NoPen);
        p.setBrush(white(underMouse() ? 0.95 : 1.0));
        p.drawRoundedRect(QRectF(rect()), 12, 12);
        const PvTextStyle style = PvText::sans(13.5, QColor::fromRgba(PvFixed::indigo600)).withWeight(700);
        const QString label = pv::tr(_source);
        const qreal textWidth = QFontMetricsF(style.font()).horizontalAdvance(label);
        const qreal left = (width() - (13 + 8 + textWidth)) / 2;
        pvPaintIcon(p, QRectF(left, 0, 13, height()), _icon, 13, style.color);
        p.setFont(style.font());
        p.setPen(style.color);
        p.drawText(QRectF(left + 21, 0, textWidth + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, label);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _action)
            _action();
    }

private:
    QString _source;
    PvIconData _icon;
    std::function<void()> _action;
};

QWidget *whiteButton(const char *label, PvIconData icon, std::function<void()> action, QWidget *parent)
{
    return new WhiteButton(QString::fromUtf8(label), icon, std::move(action), parent);
}

PvButton *ghostButton(const char *label, std::function<void()> action, QWidget *parent)
{
    return new PvButton(QString::fromUtf8(label), std::move(action),
                        PvButtonOptions{.variant = PvButtonVariant::link, .color = white()}, parent);
}

} // namespace

QString updateNotesSummary(const QString &notes, int lines)
{
    static const QRegularExpression bullet(QStringLiteral("^\\s*[•\\-*]\\s*"));
    QStringList kept;
    for (QString line : notes.split(QLatin1Char('\n'))) {
        line.remove(bullet);
        line = line.trimmed();
        if (!line.isEmpty())
            kept << line;
        if (kept.size() == lines)
            break;
    }
    return kept.join(QStringLiteral(" · "));
}

AppUpdateOverlay::AppUpdateOverlay(AppUpdateService &service, std::function<void(const QString &)> go, QWidget *parent)
    : QWidget(parent), _service(&service), _go(std::move(go))
{
    setObjectName(QStringLiteral("pv-update-overlay"));
    if (parent)
        parent->installEventFilter(this);
    connect(&service, &AppUpdateService::changed, this, &AppUpdateOverlay::refresh);
    refresh();
}

QString AppUpdateOverlay::titleText() const
{
    return _title ? _title->text() : QString();
}

QString AppUpdateOverlay::bodyText() const
{
    return _body ? _body->text() : QString();
}

void AppUpdateOverlay::refresh()
{
    if (_panel) {
        _panel->hide();
        _panel->deleteLater();
    }
    _panel = nullptr;
    _action = nullptr;
    _title = nullptr;
    _body = nullptr;
    _mode = Mode::none;
    const bool compact = PvBreakpoint::of(parentWidget() ? parentWidget() : this) == PvBreakpoint::mobile;
    if (_service) {
        const std::optional<AppUpdateInfo> &info = _service->info();
        if (info && _service->mandatory()) {
            _mode = Mode::force;
            _panel = _forceScreen(*info, (parentWidget() ? parentWidget()->width() : width()) < 600);
        } else if (info && !_service->dismissed()) {
            _mode = Mode::card;
            _panel = _card(*info, compact);
        } else if (_service->feedbackVisible()) {
            _mode = Mode::feedback;
            _panel = _feedback(compact);
        }
    }
    _place();
}

bool AppUpdateOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded))
        _place();
    return QWidget::eventFilter(watched, event);
}

void AppUpdateOverlay::_place()
{
    QWidget *host = parentWidget();
    if (!host)
        return;
    setGeometry(host->rect());
    setVisible(_mode != Mode::none);
    if (_mode == Mode::none)
        return;
    raise();
    if (_mode == Mode::force) {
        clearMask();
        _panel->setGeometry(rect());
    } else {
        const bool compact = PvBreakpoint::of(host) == PvBreakpoint::mobile;
        const int w = compact ? width() - 24 : std::min(380, width() - 40);
        const int h = _panel->heightForWidth(w) > 0 ? _panel->heightForWidth(w) : _panel->sizeHint().height();
        const QRect box = compact ? QRect(12, height() - 86 - h, w, h) : QRect(width() - 20 - w, 72, w, h);
        _panel->setGeometry(box);
        // Clicks beside the card reach the page.
        setMask(QRegion(box));
    }
    _panel->show();
}

void AppUpdateOverlay::paintEvent(QPaintEvent *)
{
    if (_mode != Mode::force)
        return;
    QPainter p(this);
    QColor veil = PvTheme::of(this).background;
    veil.setAlphaF(0.96);
    p.fillRect(rect(), veil);
}

QWidget *AppUpdateOverlay::_card(const AppUpdateInfo &info, bool compact)
{
    auto *card = new GradientCard(this);
    card->setObjectName(QStringLiteral("pv-update-card"));
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(18, 16, 16, 16);
    layout->setSpacing(12);
    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(new PvIconBox({0xF021, Font::faSolid}, 40, PvIconBoxOptions{.background = white(0.18), .tint = white()}, card),
                      0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(new PvLabel(pv::tr("MISE À JOUR").toUpper(), [](const PvTheme &) { return PvText::upper(white(0.8), 10.5, 0.08, 700); }, 1, card));
    _title = new PvLabel(pv::tr("Nouvelle version {version} disponible", {{QStringLiteral("version"), info.version}}),
                         [compact](const PvTheme &) { return PvText::sans(compact ? 15 : 16, white()).withWeight(600); }, 2, card);
    _title->setWordWrap(true);
    texts->addWidget(_title);
    const std::optional<QString> &error = _service->installError();
    const QString summary = updateNotesSummary(info.notesFor(PvI18n::instance().language()), compact ? 2 : 4);
    const QString body = error ? *error : !summary.isEmpty() ? summary : pv::tr("Une nouvelle version de Pelvaro est prête à être installée.");
    const bool failed = error.has_value();
    _body = new PvLabel(body, [failed](const PvTheme &) { return PvText::s13(failed ? QColor::fromRgba(PvFixed::pink200) : white(0.88)); },
                        compact ? 2 : 4, card);
    _body->setWordWrap(true);
    texts->addWidget(_body);
    header->addLayout(texts, 1);
    QPointer<AppUpdateService> service = _service;
    header->addWidget(new PvIconButton(PvIcons::close, [service] { if (service) service->dismiss(); },
                                       PvIconButtonOptions{.size = 30, .tooltip = QStringLiteral(PV_TR_NOOP("Plus tard")), .color = white(),
                                                           .round = true},
                                       card), 0, Qt::AlignTop);
    layout->addLayout(header);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    const std::optional<QString> page = releasePage(info);
    _action = whiteButton(failed ? PV_TR_NOOP("Réessayer") : PV_TR_NOOP("Installer"), {0xF019, Font::faSolid},
                          page ? std::function<void()>([page] { openWebAddress(*page); }) : std::function<void()>(), card);
    _action->setObjectName(QStringLiteral("pv-update-action"));
    buttons->addWidget(_action, 1);
    buttons->addWidget(ghostButton(PV_TR_NOOP("Plus tard"), [service] { if (service) service->dismiss(); }, card));
    auto go = _go;
    buttons->addWidget(ghostButton(PV_TR_NOOP("Nouveautés"), [go] { if (go) go(QStringLiteral("/changelog")); }, card));
    layout->addLayout(buttons);
    return card;
}

QWidget *AppUpdateOverlay::_feedback(bool compact)
{
    auto *card = new GradientCard(this);
    card->setObjectName(QStringLiteral("pv-update-feedback"));
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(18, 16, 16, 16);
    layout->setSpacing(12);
    const AppUpdateCheckState state = _service->checkState();
    const bool busy = state == AppUpdateCheckState::checking || _service->serverChecking();
    const bool failed = !busy && state == AppUpdateCheckState::failed;
    QString title;
    QString text;
    PvIconData icon{0xF00C, Font::faSolid};
    if (busy) {
        title = pv::tr("Vérification des mises à jour…");
        text = pv::tr("Recherche d'une nouvelle version de Pelvaro.");
    } else if (failed) {
        title = pv::tr("Vérification impossible");
        text = _service->checkMessage().value_or(pv::tr("Vérification impossible pour le moment."));
        icon = {0xF071, Font::faSolid};
    } else {
        title = pv::tr("Pelvaro est à jour");
        const QString version = _service->installedVersion();
        if (!version.isEmpty() && !kBuildToken().isEmpty())
            text = pv::tr("Vous êtes à jour (version {version}, build {build}).",
                          {{QStringLiteral("version"), version}, {QStringLiteral("build"), kBuildToken()}});
        else if (!version.isEmpty())
            text = pv::tr("Vous utilisez la dernière version.") + QStringLiteral(" (") + version + QLatin1Char(')');
        else
            text = pv::tr("Vous utilisez la dernière version.");
    }
    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    if (busy)
        header->addWidget(new PvSpinner(18, PvSpinnerOptions{.color = white()}, card), 0, Qt::AlignTop);
    else
        header->addWidget(new PvIconBox(icon, 40, PvIconBoxOptions{.background = white(0.18), .tint = white()}, card), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(new PvLabel(pv::tr("MISE À JOUR").toUpper(), [](const PvTheme &) { return PvText::upper(white(0.8), 10.5, 0.08, 700); }, 1, card));
    _title = new PvLabel(title, [compact](const PvTheme &) { return PvText::sans(compact ? 15 : 16, white()).withWeight(600); }, 2, card);
    texts->addWidget(_title);
    _body = new PvLabel(text, [failed](const PvTheme &) { return PvText::s13(failed ? QColor::fromRgba(PvFixed::pink200) : white(0.88)); }, 4, card);
    _body->setWordWrap(true);
    texts->addWidget(_body);
    header->addLayout(texts, 1);
    QPointer<AppUpdateService> service = _service;
    header->addWidget(new PvIconButton(PvIcons::close, [service] { if (service) service->hideFeedback(); },
                                       PvIconButtonOptions{.size = 30, .tooltip = QStringLiteral(PV_TR_NOOP("Fermer")), .color = white(),
                                                           .round = true},
                                       card), 0, Qt::AlignTop);
    layout->addLayout(header);
    if (failed) {
        auto *buttons = new QHBoxLayout;
        _action = whiteButton(PV_TR_NOOP("Réessayer"), {0xF01E, Font::faSolid}, [service] {
            if (service)
                detach(service->check(true), QStringLiteral("update check"));
        }, card);
        buttons->addWidget(_action, 1);
        buttons->addWidget(ghostButton(PV_TR_NOOP("Fermer"), [service] { if (service) service->hideFeedback(); }, card));
        layout->addLayout(buttons);
    }
    return card;
}

QWidget *AppUpdateOverlay::_forceScreen(const AppUpdateInfo &info, bool compact)
{
    auto *screen = new QScrollArea(this);
    screen->setObjectName(QStringLiteral("pv-update-required"));
    screen->setFrameShape(QFrame::NoFrame);
    screen->setWidgetResizable(true);
    screen->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    screen->setWidget(content);
    auto *outer = new QHBoxLayout(content);
    outer->setContentsMargins(compact ? 24 : 40, 32, compact ? 24 : 40, 32);
    auto *column = new QWidget(content);
    column->setMaximumWidth(520);
    outer->addWidget(column);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch(1);
    QLinearGradient brand(0, 0, 1, 1);
    brand.setCoordinateMode(QGradient::ObjectBoundingMode);
    brand.setColorAt(0, QColor::fromRgba(PvFixed::indigo500));
    brand.setColorAt(1, QColor::fromRgba(PvFixed::violet500));
    layout->addWidget(new PvIconBox({0xF021, Font::faSolid}, 92, PvIconBoxOptions{.iconSize = 40, .gradient = brand, .tint = white()}, column),
                      0, Qt::AlignHCenter);
    layout->addSpacing(26);
    _title = new PvLabel(pv::tr("Mise à jour requise"), [compact](const PvTheme &t) { return PvText::sans(compact ? 24 : 28, t.text).withWeight(700); }, 2, column);
    _title->setAlignment(Qt::AlignHCenter);
    layout->addWidget(_title);
    layout->addSpacing(10);
    _body = new PvLabel(pv::tr("La version {version} de Pelvaro est nécessaire pour continuer. Vous utilisez la version {current}.",
                               {{QStringLiteral("version"), info.label()},
                                {QStringLiteral("current"), buildLabel(_service->installedVersion())}}),
                        [](const PvTheme &t) { return PvText::base(t.textSecondary); }, 0, column);
    _body->setWordWrap(true);
    _body->setAlignment(Qt::AlignHCenter);
    layout->addWidget(_body);
    if (!info.changes.isEmpty()) {
        layout->addSpacing(22);
        auto *box = new QWidget(column);
        box->setObjectName(QStringLiteral("pv-update-notes"));
        box->setAttribute(Qt::WA_StyledBackground, true);
        const PvTheme &theme = PvTheme::of(this);
        box->setStyleSheet(QStringLiteral("#pv-update-notes { border: 1px solid %1; border-radius: 14px; background: %2; }")
                               .arg(theme.border.name(QColor::HexArgb), theme.surface.name(QColor::HexArgb)));
        auto *notes = new QVBoxLayout(box);
        notes->setContentsMargins(16, 14, 16, 14);
        notes->setSpacing(8);
        notes->addWidget(new PvLabel(pv::tr("Nouveautés de la version {version}", {{QStringLiteral("version"), info.version}}),
                                     [](const PvTheme &t) { return PvText::upper(t.textSecondary, 12, 0.04, 700); }, 1, box));
        for (const AppUpdateNote &note : info.changes.mid(0, 6)) {
            auto *row = new QHBoxLayout;
            row->setSpacing(8);
            PvIconData icon{0xF35B, Font::faSolid};
            QRgb color = PvFixed::indigo500;
            if (note.type == QLatin1String("feature") || note.type == QLatin1String("added")) {
                icon = {0xF0D0, Font::faSolid};
                color = PvFixed::violet500;
            } else if (note.type == QLatin1String("fix")) {
                icon = {0xF188, Font::faSolid};
                color = PvFixed::amber500;
            } else if (note.type == QLatin1String("security")) {
                icon = {0xF3ED, Font::faSolid};
                color = PvFixed::emerald500;
            } else if (note.type == QLatin1String("breaking") || note.type == QLatin1String("removed")
                       || note.type == QLatin1String("deprecated")) {
                icon = {0xF071, Font::faSolid};
                color = PvFixed::red500;
            }
            row->addWidget(new PvIcon(icon, 12, QColor::fromRgba(color), box));
            row->addWidget(new PvLabel(note.title, [](const PvTheme &t) { return PvText::sans(13.5, t.text).withWeight(600); }, 1, box), 1);
            notes->addLayout(row);
        }
        layout->addWidget(box);
    }
    layout->addSpacing(26);
    const std::optional<QString> page = releasePage(info);
    _action = new PvButton(QStringLiteral(PV_TR_NOOP("Installer")),
                           page ? std::function<void()>([page] { openWebAddress(*page); }) : std::function<void()>(),
                           PvButtonOptions{.size = PvButtonSize::lg, .icon = PvIconData{0xF019, Font::faSolid}, .fullWidth = true},
                           column);
    _action->setObjectName(QStringLiteral("pv-update-action"));
    _action->setEnabled(page.has_value());
    layout->addWidget(_action);
    layout->addSpacing(14);
    auto *hint = new PvLabel(pv::tr("La page de la nouvelle version s'ouvre dans votre navigateur."),
                             [](const PvTheme &t) { return PvText::s13(t.textMuted); }, 0, column);
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignHCenter);
    layout->addWidget(hint);
    layout->addStretch(1);
    return screen;
}

AppUpdateCheckButton::AppUpdateCheckButton(AppUpdateService &service, QWidget *parent)
    : QWidget(parent), _service(&service)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _button = new PvButton(QStringLiteral(PV_TR_NOOP("Vérifier les mises à jour")), [this] { _check(); },
                           PvButtonOptions{.variant = PvButtonVariant::secondary, .size = PvButtonSize::sm,
                                           .icon = PvIconData{0xF021, Font::faSolid}},
                           this);
    layout->addWidget(_button);
}

namespace {

QCoro::Task<void> checkByHand(QPointer<AppUpdateService> service, QPointer<AppUpdateCheckButton> button,
                              std::function<void()> done)
{
    try {
        if (service)
            co_await service->check(true);
    } catch (...) {
        if (button)
            done();
        throw;
    }
    if (button)
        done();
}

} // namespace

void AppUpdateCheckButton::_check()
{
    if (_busy)
        return;
    _busy = true;
    _button->setLoading(true);
    QPointer<AppUpdateCheckButton> self(this);
    detach(checkByHand(_service, self, [self] {
        if (!self)
            return;
        self->_busy = false;
        self->_button->setLoading(false);
    }), QStringLiteral("update check"));
}

} // namespace pv
