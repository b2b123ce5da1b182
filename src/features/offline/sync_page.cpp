#include "features/offline/sync_page.h"

#include "core/async/detach.h"
#include "core/async/exception_text.h"
#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "features/offline/offline_card.h"
#include "features/offline/offline_op_label.h"
#include "features/offline/offline_texts.h"
#include "features/offline/queue_card.h"
#include "offline/controller/offline_controller.h"
#include "offline/controller/offline_shell.h"
#include "offline/store/sqlite_offline_store.h"
#include "offline/sync/offline_entity.h"
#include "offline/sync/sync_engine.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/icon.h"
#include "ui/components/label.h"
#include "ui/components/loaders.h"
#include "ui/components/modal.h"
#include "ui/components/toast.h"
#include "ui/views/layout/layout_primitives.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace pv::offline {

namespace {

using Font = PvIconData::Font;

QColor fixed(QRgb rgb)
{
    return QColor::fromRgba(rgb);
}

QLinearGradient brandGradient(const QRectF &box)
{
    QLinearGradient g(box.topLeft(), box.bottomRight());
    g.setColorAt(0, fixed(PvFixed::indigo500));
    g.setColorAt(1, fixed(PvFixed::violet500));
    return g;
}

// A rounded progress track; no colour means the brand gradient.
class Bar : public QWidget
{
public:
    Bar(double value, std::optional<QColor> color, int height, QWidget *parent)
        : QWidget(parent), _value(std::clamp(value, 0.0, 1.0)), _color(color)
    {
        setFixedHeight(height);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool dark = PvTheme::of(this).isDark;
        const QRectF track = rect();
        const qreal r = track.height() / 2;
        QColor base = dark ? QColor(Qt::white) : fixed(PvFixed::gray100);
        if (dark)
            base.setAlphaF(0.08);
        p.setPen(Qt::NoPen);
        p.setBrush(base);
        p.drawRoundedRect(track, r, r);
        if (_value <= 0)
            return;
        const QRectF fill(track.left(), track.top(), track.width() * _value, track.height());
        if (_color)
            p.setBrush(*_color);
        else
            p.setBrush(brandGradient(fill));
        p.drawRoundedRect(fill, r, r);
    }

private:
    double _value;
    std::optional<QColor> _color;
};

// The database and file shares of the space used.
class StorageBar : public QWidget
{
public:
    StorageBar(qint64 db, qint64 files, QWidget *parent)
        : QWidget(parent), _shares(storageShares(db, files))
    {
        setFixedHeight(6);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const PvTheme &theme = PvTheme::of(this);
        QColor base = theme.isDark ? QColor(Qt::white) : fixed(PvFixed::gray100);
        if (theme.isDark)
            base.setAlphaF(0.08);
        p.setPen(Qt::NoPen);
        p.setBrush(base);
        p.drawRoundedRect(rect(), 3, 3);
        const int total = _shares.first + _shares.second;
        if (total == 0)
            return;
        const qreal dbWidth = width() * qreal(_shares.first) / total;
        p.setClipRect(rect());
        QPainterPath track;
        track.addRoundedRect(rect(), 3, 3);
        p.setClipPath(track);
        p.fillRect(QRectF(0, 0, dbWidth, height()), theme.accent);
        QColor pale = theme.accent;
        pale.setAlphaF(0.45);
        p.fillRect(QRectF(dbWidth, 0, width() - dbWidth, height()), pale);
    }

private:
    std::pair<int, int> _shares;
};

PvLabel *text(const QString &value, PvLabel::StyleFn style, QWidget *parent, int lines = 1)
{
    auto *label = new PvLabel(value, std::move(style), lines, parent);
    label->setWordWrap(lines != 1);
    return label;
}

QString jsonText(const Json &row, const char *key)
{
    if (!row.is_object() || !row.contains(key) || row[key].is_null())
        return QString();
    const Json &value = row[key];
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString::fromStdString(value.dump());
}

std::optional<QDateTime> lastSyncOf(const SyncEngine *engine)
{
    if (!engine)
        return std::nullopt;
    std::optional<QDateTime> last = engine->lastFullAt();
    if (engine->lastIncrementalAt() && (!last || *engine->lastIncrementalAt() > *last))
        last = engine->lastIncrementalAt();
    return last;
}

// Wraps children on as many lines as the width needs.
class FlowRow : public QWidget
{
public:
    explicit FlowRow(QWidget *parent, int gap = 8)
        : QWidget(parent), _gap(gap)
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }
    void add(QWidget *child)
    {
        child->setParent(this);
        _items << child;
        updateGeometry();
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return place(width, false); }
    QSize sizeHint() const override { return QSize(400, place(400, false)); }
    QSize minimumSizeHint() const override { return QSize(0, place(width() > 0 ? width() : 400, false)); }

protected:
    void resizeEvent(QResizeEvent *) override { place(width(), true); }

private:
    int place(int width, bool apply) const
    {
        int x = 0, y = 0, line = 0;
        for (QWidget *item : _items) {
            if (item->isHidden())
                continue;
            const QSize hint = item->sizeHint();
            if (x > 0 && x + hint.width() > width) {
                x = 0;
                y += line + _gap;
                line = 0;
            }
            if (apply)
                item->setGeometry(x, y, hint.width(), hint.height());
            x += hint.width() + _gap;
            line = std::max(line, hint.height());
        }
        return y + line;
    }
    int _gap;
    QList<QWidget *> _items;
};

QCoro::Task<void> sendInto(QPointer<OfflineController> controller, std::shared_ptr<int> sent)
{
    if (controller)
        *sent = co_await controller->sendQueue();
}

QCoro::Task<void> clearLocal(QPointer<OfflineController> controller, bool filesOnly)
{
    if (!controller)
        co_return;
    if (filesOnly)
        co_await controller->clearFileCache();
    else
        co_await controller->wipeLocalData();
}

} // namespace

SyncPage::SyncPage(OfflineController *controller, GoFn go, QWidget *parent)
    : QWidget(parent), _controller(controller), _go(std::move(go)), _debounce(Clock::instance().createTimer()),
      _lastReload(QDateTime::fromMSecsSinceEpoch(0, Qt::UTC))
{
    setObjectName(QStringLiteral("pv-sync-page"));
    _debounce->setSingleShot(true);
    connect(_debounce.get(), &Timer::timeout, this, [this] { reload(); });

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("pv-sync-content"));
    scroll->setWidget(content);
    auto *centre = new QHBoxLayout(content);
    centre->setContentsMargins(0, 0, 0, 0);
    auto *columnWidget = new QWidget(content);
    columnWidget->setMaximumWidth(920);
    centre->addWidget(columnWidget);
    auto *column = new QVBoxLayout(columnWidget);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);

    _header = new QWidget(columnWidget);
    auto *headerRow = new QHBoxLayout(_header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(12);
    headerRow->addWidget(new PvIconBox({0xF2F1, Font::faSolid}, 40,
                                       PvIconBoxOptions{.gradient = brandGradient(QRectF(0, 0, 1, 1)), .tint = QColor(Qt::white)},
                                       _header));
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(PvLabel::translated(QStringLiteral(PV_TR_NOOP("Synchronisation hors ligne")),
                                          [](const PvTheme &t) { return PvText::xl(t.text); }, 1, _header));
    titles->addWidget(PvLabel::translated(QStringLiteral(PV_TR_NOOP("Données disponibles sans connexion, chiffrées sur cet appareil")),
                                          [](const PvTheme &t) { return PvText::sm(t.textSecondary); }, 2, _header));
    headerRow->addLayout(titles, 1);
    column->addWidget(_header);

    column->addWidget(new PvBanner(
        QStringLiteral(PV_TR_NOOP("Numérotation provisoire")), PvBannerVariant::info,
        PvBannerOptions{.message = QStringLiteral(PV_TR_NOOP(
                            "Hors ligne, les documents reçoivent un numéro provisoire. À la reconnexion, le serveur attribue le numéro définitif (le prochain libre) ; vous êtes averti si le numéro change.")),
                        .icon = PvIconData{0xF05A, Font::faSolid}},
        columnWidget));
    _statusCard = new OfflineCard({0xF0ED, Font::faSolid}, QStringLiteral(PV_TR_NOOP("État")), columnWidget);
    _entitiesCard = new OfflineCard({0xF5FD, Font::faSolid}, QStringLiteral(PV_TR_NOOP("Avancement par type")), columnWidget);
    _storageCard = new OfflineCard({0xF0A0, Font::faRegular}, QStringLiteral(PV_TR_NOOP("Stockage sur cet appareil")), columnWidget);
    QPointer<SyncPage> self(this);
    _queueCard = new QueueCard([self] { if (self) detach(self->_send(), QStringLiteral("offline send")); },
                               [self] { if (self) self->reload(); }, columnWidget);
    _renumberCard = new OfflineCard({0x0023, Font::faSolid}, QStringLiteral(PV_TR_NOOP("Renumérotations")), columnWidget);
    _renumberCard->setSubtitle(pv::tr("Numéros provisoires remplacés par le serveur"));
    _journalCard = new OfflineCard({0xF0CA, Font::faSolid}, QStringLiteral(PV_TR_NOOP("Journal")), columnWidget);
    for (QWidget *card : {static_cast<QWidget *>(_statusCard), static_cast<QWidget *>(_entitiesCard),
                          static_cast<QWidget *>(_storageCard), static_cast<QWidget *>(_queueCard),
                          static_cast<QWidget *>(_renumberCard), static_cast<QWidget *>(_journalCard)})
        column->addWidget(card);
    column->addStretch(1);

    if (_controller) {
        connect(_controller, &OfflineController::changed, this, [this] {
            _onChange();
            render();
        });
    }
    render();
    reload();
}

SyncPage::~SyncPage()
{
    _debounce->stop();
}

bool SyncPage::_ready() const
{
    return _controller && _controller->store() && _controller->engine() && _controller->queue()
           && _controller->shopId().value_or(0) > 0;
}

QString SyncPage::stateLabel() const
{
    return _stateLabel ? _stateLabel->text() : QString();
}

QString SyncPage::percentText() const
{
    return _percent ? _percent->text() : QString();
}

QString SyncPage::storageText() const
{
    return _storageText;
}

PvButton *SyncPage::button(const QString &label) const
{
    for (OfflineCard *card : {_statusCard, _storageCard}) {
        for (PvButton *b : card->body()->findChildren<PvButton *>()) {
            if (b->label() == label)
                return b;
        }
    }
    return nullptr;
}

void SyncPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool wide = width() >= 640;
    _header->setVisible(width() >= 700);
    if (wide != _wide) {
        _wide = wide;
        render();
    }
}

void SyncPage::render()
{
    _renderStatus();
    _renderEntities();
    _renderStorage();
    const bool online = !_controller || _controller->online();
    _queueCard->render(_controller ? _controller->queue() : nullptr, online, _busy, _wide);
    _renderRenumbers();
    _renderJournal();
}

void SyncPage::_renderStatus()
{
    const SyncEngine *engine = _controller ? _controller->engine() : nullptr;
    const SyncPhase phase = engine ? engine->phase() : SyncPhase::idle;
    const bool online = !_controller || _controller->online();
    const bool ready = _ready();
    const bool running = phase == SyncPhase::running;
    const QColor amber = fixed(PvFixed::amber500);
    const QColor red = fixed(PvFixed::red500);
    const QColor green = fixed(PvFixed::emerald500);
    const PvTheme &theme = PvTheme::of(this);
    struct State
    {
        QString label;
        QColor color;
        PvIconData icon;
    } state;
    if (!ready)
        state = {pv::tr("Initialisation…"), theme.textSecondary, {0xF252, Font::faRegular}};
    else if (running)
        state = {pv::tr("Synchronisation en cours"), theme.accent, {0xF2F1, Font::faSolid}};
    else if (phase == SyncPhase::paused)
        state = {pv::tr("En pause"), amber, {0xF04C, Font::faSolid}};
    else if (phase == SyncPhase::waitingNetwork || (!online && phase != SyncPhase::error))
        state = {pv::tr("En attente du réseau"), amber, {0xE648, Font::material}};
    else if (phase == SyncPhase::error)
        state = {pv::tr("Erreur"), red, {0xF071, Font::faSolid}};
    else if (phase == SyncPhase::done || (engine && engine->isFullSyncDone()))
        state = {pv::tr("À jour"), green, {0xF058, Font::faRegular}};
    else
        state = {pv::tr("Jamais synchronisé"), theme.textSecondary, {0xF0C2, Font::faSolid}};

    const std::optional<qint64> shop = _controller ? _controller->shopId() : std::nullopt;
    _statusCard->setSubtitle(shop.value_or(0) > 0 && _controller
                                 ? pv::tr("Entreprise : {name}", {{QStringLiteral("name"), _controller->shell().shopName()}})
                                 : QString());
    QVBoxLayout *body = _statusCard->resetBody();
    QWidget *host = _statusCard->body();
    auto *top = new QHBoxLayout;
    top->setSpacing(12);
    QColor soft = state.color;
    soft.setAlphaF(theme.isDark ? 0.18 : 0.12);
    top->addWidget(new PvIconBox(state.icon, 44, PvIconBoxOptions{.iconSize = 18, .background = soft, .tint = state.color, .circle = true}, host));
    _stateLabel = text(state.label, [](const PvTheme &t) { return PvText::lg(t.text); }, host, 2);
    top->addWidget(_stateLabel, 1);
    const double ratio = engine ? engine->overallRatio() : 0.0;
    const int percent = int(std::lround(std::clamp(100.0 * ratio, 0.0, 100.0)));
    const QColor stateColor = state.color;
    _percent = text(QString::number(percent) + QStringLiteral(" %"), [stateColor](const PvTheme &) { return PvText::lg(stateColor, 700); }, host);
    top->addWidget(_percent);
    body->addLayout(top);
    body->addWidget(new Bar(ratio, phase == SyncPhase::error ? std::optional<QColor>(red)
                                   : phase == SyncPhase::done ? std::optional<QColor>(green) : std::nullopt,
                            8, host));
    if (engine) {
        if (running && engine->currentEntity())
            body->addWidget(text(pv::tr("En cours : {entity}", {{QStringLiteral("entity"), OfflineEntity::label(*engine->currentEntity())}}),
                                 [](const PvTheme &t) { return PvText::xs(t.textSecondary); }, host));
        else if (phase == SyncPhase::error && engine->lastError())
            body->addWidget(text(*engine->lastError(), [red](const PvTheme &) { return PvText::xs(red); }, host, 2));
        else
            body->addWidget(text(pv::tr("{fetched} éléments sur {total}", {{QStringLiteral("fetched"), countText(engine->fetchedItems())},
                                                                             {QStringLiteral("total"), countText(engine->totalItems())}}),
                                 [](const PvTheme &t) { return PvText::xs(t.textSecondary); }, host));
    }
    auto *facts = new FlowRow(host, 24);
    auto fact = [&](PvIconData icon, const QString &label, const QString &value) {
        auto *item = new QWidget;
        auto *row = new QHBoxLayout(item);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        row->addWidget(new PvIcon(icon, 12, theme.textSecondary, item));
        row->addWidget(text(label + QStringLiteral(" : "), [](const PvTheme &t) { return PvText::xs(t.textSecondary); }, item));
        row->addWidget(text(value, [](const PvTheme &t) { return PvText::xs(t.text, 600); }, item));
        facts->add(item);
    };
    fact({0xF274, Font::faRegular}, pv::tr("Dernière synchro complète"), dateTimeText(engine ? engine->lastFullAt() : std::nullopt));
    fact({0xF1DA, Font::faSolid}, pv::tr("Dernière mise à jour"), dateTimeText(engine ? engine->lastIncrementalAt() : std::nullopt));
    fact(online ? PvIconData{0xE63E, Font::material} : PvIconData{0xE648, Font::material}, pv::tr("Réseau"),
         online ? pv::tr("En ligne") : pv::tr("Hors ligne"));
    body->addWidget(facts);

    const bool busy = _busy || (_controller && _controller->busy());
    auto *buttons = new FlowRow(host, 8);
    QPointer<SyncPage> self(this);
    if (!online)
        buttons->add(new PvButton(QStringLiteral(PV_TR_NOOP("Retour à l'accueil")), [self] { if (self && self->_go) self->_go(QStringLiteral("/dashboard")); },
                                  PvButtonOptions{.variant = PvButtonVariant::outline, .size = PvButtonSize::sm,
                                                  .icon = PvIconData{0xF015, Font::faSolid}}));
    QPointer<OfflineController> controller = _controller;
    buttons->add(new PvButton(QStringLiteral(PV_TR_NOOP("Synchroniser maintenant")),
                              ready && !running && online ? std::function<void()>([controller] {
                                  if (controller)
                                      detach(controller->requestSync(false), QStringLiteral("sync now"));
                              }) : std::function<void()>(),
                              PvButtonOptions{.size = PvButtonSize::sm, .icon = PvIconData{0xF2F1, Font::faSolid},
                                              .loading = busy && !running}));
    if (running)
        buttons->add(new PvButton(QStringLiteral(PV_TR_NOOP("Pause")), [controller] { if (controller) controller->pauseSync(); },
                                  PvButtonOptions{.variant = PvButtonVariant::secondary, .size = PvButtonSize::sm,
                                                  .icon = PvIconData{0xF04C, Font::faSolid}}));
    else if (phase == SyncPhase::paused)
        buttons->add(new PvButton(QStringLiteral(PV_TR_NOOP("Reprendre")),
                                  ready && online ? std::function<void()>([controller] {
                                      if (controller)
                                          detach(controller->requestSync(false), QStringLiteral("sync resume"));
                                  }) : std::function<void()>(),
                                  PvButtonOptions{.variant = PvButtonVariant::secondary, .size = PvButtonSize::sm,
                                                  .icon = PvIconData{0xF04B, Font::faSolid}}));
    buttons->add(new PvButton(QStringLiteral(PV_TR_NOOP("Effacer les données locales")),
                              ready && !running ? std::function<void()>([self] { if (self) detach(self->_confirmThen(2), QStringLiteral("offline wipe")); })
                                                : std::function<void()>(),
                              PvButtonOptions{.variant = PvButtonVariant::danger, .size = PvButtonSize::sm,
                                              .icon = PvIconData{0xF2ED, Font::faRegular}}));
    body->addWidget(buttons);
}

void SyncPage::_renderEntities()
{
    QVBoxLayout *body = _entitiesCard->resetBody();
    QWidget *host = _entitiesCard->body();
    const SyncEngine *engine = _controller ? _controller->engine() : nullptr;
    if (!engine || engine->progress().empty()) {
        body->addWidget(text(pv::tr("Aucune synchronisation effectuée sur cet appareil."),
                             [](const PvTheme &t) { return PvText::sm(t.textSecondary); }, host, 2));
        return;
    }
    const PvTheme &theme = PvTheme::of(this);
    const QColor red = fixed(PvFixed::red500);
    const QColor green = fixed(PvFixed::emerald500);
    for (const QString &kind : OfflineEntity::allKeys()) {
        const auto found = engine->progress().find(kind);
        if (found == engine->progress().end())
            continue;
        const SyncProgress &progress = found->second;
        const bool running = engine->phase() == SyncPhase::running && engine->currentEntity() == kind;
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        row->addWidget(new PvIcon(offlineKindIcon(kind), 13, running ? theme.accent : theme.textSecondary, host));
        row->addWidget(text(OfflineEntity::label(kind), [](const PvTheme &t) { return PvText::s13(t.text, 600); }, host), 1);
        const QString count = progress.total < 1 ? countText(progress.fetched)
                                                 : countText(std::min(progress.fetched, progress.total)) + QLatin1Char('/') + countText(progress.total);
        row->addWidget(text(count, [](const PvTheme &t) { return PvText::xs(t.textSecondary); }, host));
        if (progress.error)
            row->addWidget(new PvIcon({0xF06A, Font::faSolid}, 14, red, host));
        else if (progress.done)
            row->addWidget(new PvIcon({0xF058, Font::faRegular}, 14, green, host));
        else if (running)
            row->addWidget(new PvSpinner(14, PvSpinnerOptions{.color = theme.accent, .strokeWidth = 2}, host));
        else
            row->addWidget(new PvIcon({0xF111, Font::faRegular}, 12, theme.textMuted, host));
        body->addLayout(row);
        body->addWidget(new Bar(progress.ratio(), progress.error ? std::optional<QColor>(red)
                                                  : progress.done ? std::optional<QColor>(green) : std::nullopt,
                                5, host));
        if (progress.error)
            body->addWidget(text(*progress.error, [red](const PvTheme &) { return PvText::xs(red); }, host, 2));
    }
}

void SyncPage::_renderStorage()
{
    QVBoxLayout *body = _storageCard->resetBody();
    QWidget *host = _storageCard->body();
    const bool attached = _controller && _controller->store() && _controller->engine() && _controller->queue();
    if (!attached) {
        _storageText = pv::tr("Stockage local non initialisé.");
        body->addWidget(text(_storageText, [](const PvTheme &t) { return PvText::sm(t.textSecondary); }, host));
        return;
    }
    const qint64 db = _stats.value(QStringLiteral("db_bytes"), 0);
    const qint64 filesBytes = _stats.value(QStringLiteral("files_bytes"), 0);
    const qint64 files = _stats.value(QStringLiteral("files"), 0);
    const std::optional<QDateTime> last = lastSyncOf(_controller->engine());
    struct Row
    {
        PvIconData icon;
        QString title;
        QString value;
        QString second;
        bool green = false;
    };
    const QList<Row> rows{
        {{0xF1C0, Font::faSolid}, pv::tr("Base de données"), megabytesText(db),
         pv::tr("{n} éléments", {{QStringLiteral("n"), countText(_stats.value(QStringLiteral("items"), 0))}})},
        {{0xF07C, Font::faRegular}, pv::tr("Fichiers"), megabytesText(filesBytes), pv::tr("{n} fichiers", {{QStringLiteral("n"), countText(files)}})},
        {{0xF023, Font::faSolid}, pv::tr("Chiffrement"), pv::tr("Actif"), QStringLiteral("AES-256-GCM"), true},
        {{0xF200, Font::faSolid}, pv::tr("Espace total utilisé"), megabytesText(db + filesBytes), QString()},
        {{0xF1DA, Font::faSolid}, pv::tr("Dernière synchronisation"),
         last ? last->toLocalTime().toString(QStringLiteral("dd/MM/yyyy")) : pv::tr("jamais"),
         last ? last->toLocalTime().toString(QStringLiteral("HH:mm")) : QString()},
    };
    QStringList summary;
    for (int i = 0; i < rows.size(); ++i) {
        const Row &r = rows[i];
        if (i > 0)
            body->addWidget(offlineRule(host));
        auto *line = new QHBoxLayout;
        line->setSpacing(12);
        line->addWidget(new PvSettingsIcon(32, 9, PvSettingsIconOptions{.icon = r.icon}, host));
        line->addWidget(text(r.title, [](const PvTheme &t) { return PvText::sm(t.text, 600); }, host), 1);
        auto *values = new QVBoxLayout;
        values->setSpacing(0);
        const bool green = r.green;
        auto *value = text(r.value, [green](const PvTheme &t) { return PvText::sm(green ? fixed(PvFixed::emerald500) : t.text, 700); }, host);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        values->addWidget(value);
        if (!r.second.isEmpty()) {
            auto *second = text(r.second, [](const PvTheme &t) { return PvText::xs(t.textSecondary); }, host);
            second->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            values->addWidget(second);
        }
        line->addLayout(values);
        body->addLayout(line);
        summary << r.title + QStringLiteral(" = ") + r.value;
        if (i == 3) {
            body->addWidget(new StorageBar(db, filesBytes, host));
            auto *legend = new QHBoxLayout;
            legend->setSpacing(6);
            const PvTheme &theme = PvTheme::of(this);
            QColor pale = theme.accent;
            pale.setAlphaF(0.45);
            legend->addWidget(new PvIcon({0xF111, Font::faSolid}, 8, theme.accent, host));
            legend->addWidget(text(pv::tr("Base de données"), [](const PvTheme &t) { return PvText::xs(t.textSecondary); }, host));
            legend->addSpacing(12);
            legend->addWidget(new PvIcon({0xF111, Font::faSolid}, 8, pale, host));
            legend->addWidget(text(pv::tr("Fichiers"), [](const PvTheme &t) { return PvText::xs(t.textSecondary); }, host));
            legend->addStretch(1);
            body->addLayout(legend);
        }
    }
    _storageText = summary.join(QStringLiteral(" | "));
    body->addWidget(offlineRule(host));
    const SyncEngine *engine = _controller->engine();
    const bool actionable = !_busy && !_controller->busy() && !(engine && engine->phase() == SyncPhase::running)
                            && _controller->online();
    QPointer<SyncPage> self(this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(new PvButton(QStringLiteral(PV_TR_NOOP("Vider le cache")),
                                    actionable && files >= 1 ? std::function<void()>([self] { if (self) detach(self->_confirmThen(1), QStringLiteral("offline clear cache")); })
                                                             : std::function<void()>(),
                                    PvButtonOptions{.variant = PvButtonVariant::ghost, .size = PvButtonSize::sm,
                                                    .icon = PvIconData{0xF51A, Font::faSolid}},
                                    host));
    buttons->addWidget(new PvButton(QStringLiteral(PV_TR_NOOP("Resynchroniser")),
                                    actionable ? std::function<void()>([self] { if (self) detach(self->_confirmThen(0), QStringLiteral("offline resync")); })
                                               : std::function<void()>(),
                                    PvButtonOptions{.variant = PvButtonVariant::ghost, .size = PvButtonSize::sm,
                                                    .icon = PvIconData{0xF021, Font::faSolid}},
                                    host));
    body->addLayout(buttons);
}

void SyncPage::_renderRenumbers()
{
    QVBoxLayout *body = _renumberCard->resetBody();
    QWidget *host = _renumberCard->body();
    if (_renumbers.empty()) {
        body->addWidget(text(pv::tr("Aucune renumérotation."), [](const PvTheme &t) { return PvText::sm(t.textSecondary); }, host));
        return;
    }
    static const QRegularExpression arrow(QStringLiteral("(\\S+)\\s*→\\s*(\\S+)"));
    bool first = true;
    for (const Json &line : _renumbers) {
        if (!first)
            body->addWidget(offlineRule(host));
        first = false;
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        row->addWidget(new PvIcon({0xF0EC, Font::faSolid}, 12, fixed(PvFixed::amber600), host));
        const QString message = jsonText(line, "message");
        const QRegularExpressionMatch match = arrow.match(message);
        if (match.hasMatch()) {
            row->addWidget(text(match.captured(1), [](const PvTheme &t) {
                PvTextStyle s = PvText::s13(t.textSecondary);
                s.lineThrough = true;
                return s;
            }, host));
            row->addWidget(text(QStringLiteral(" → "), [](const PvTheme &t) { return PvText::s13(t.textMuted); }, host));
            row->addWidget(text(match.captured(2), [](const PvTheme &t) { return PvText::s13(t.text, 700); }, host));
        } else {
            row->addWidget(text(message, [](const PvTheme &t) { return PvText::s13(t.text); }, host, 0));
        }
        row->addStretch(1);
        if (const std::optional<QDateTime> at = readTime(jsonText(line, "at")))
            row->addWidget(text(dayAtText(*at), [](const PvTheme &t) { return PvText::xs(t.textSecondary); }, host));
        body->addLayout(row);
    }
}

void SyncPage::_renderJournal()
{
    _journalCard->setSubtitle(pv::tr("{n} dernières lignes", {{QStringLiteral("n"), qint64(_journal.size())}}));
    QPointer<SyncPage> self(this);
    _journalCard->setTrailing(new PvButton(
        _journalUnfolded ? QStringLiteral(PV_TR_NOOP("Replier")) : QStringLiteral(PV_TR_NOOP("Afficher")),
        [self] {
            if (!self)
                return;
            self->_journalUnfolded = !self->_journalUnfolded;
            self->_renderJournal();
        },
        PvButtonOptions{.variant = PvButtonVariant::ghost, .size = PvButtonSize::sm,
                        .icon = PvIconData{_journalUnfolded ? char32_t(0xF077) : char32_t(0xF078), Font::faSolid}}));
    QVBoxLayout *body = _journalCard->resetBody();
    QWidget *host = _journalCard->body();
    if (_journal.empty() || !_journalUnfolded) {
        body->addWidget(text(_journal.empty() ? pv::tr("Journal vide.") : pv::tr("Journal replié."),
                             [](const PvTheme &t) { return PvText::sm(t.textSecondary); }, host));
        return;
    }
    for (const Json &line : _journal) {
        const QString level = jsonText(line, "level");
        const QRgb dot = level == QLatin1String("error") ? PvFixed::red500
                         : level == QLatin1String("warn") || level == QLatin1String("warning") ? PvFixed::amber500
                                                                                               : PvFixed::emerald500;
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        row->addWidget(new PvIcon({0xF111, Font::faSolid}, 8, fixed(dot), host), 0, Qt::AlignTop);
        auto *time = text(dateTimeText(readTime(jsonText(line, "at"))), [](const PvTheme &t) { return PvText::mono(t.textSecondary, 11); }, host);
        time->setFixedWidth(110);
        row->addWidget(time, 0, Qt::AlignTop);
        row->addWidget(text(jsonText(line, "message"), [](const PvTheme &t) { return PvText::sans(12, t.text); }, host, 0), 1);
        body->addLayout(row);
    }
}

// ---- Actions ----------------------------------------------------------------------------

void SyncPage::reload()
{
    detach(_reload(), QStringLiteral("sync page reload"));
}

QCoro::Task<void> SyncPage::_reload()
{
    if (!_controller)
        co_return;
    QPointer<SyncPage> self(this);
    QPointer<OfflineController> controller = _controller;
    _lastReload = Clock::instance().now();
    ++_reloads;
    try {
        QMap<QString, qint64> stats = co_await controller->storageStats();
        std::vector<Json> renumbers;
        std::vector<Json> journal;
        if (controller) {
            const std::shared_ptr<SqliteOfflineStore> store = controller->store();
            const std::optional<qint64> shop = controller->shopId();
            if (store && shop.value_or(0) > 0) {
                renumbers = co_await store->logs(*shop, 30, QStringLiteral("renumber"));
                journal = co_await store->logs(*shop, 50);
            }
        }
        if (!self)
            co_return;
        _stats = std::move(stats);
        _renumbers = std::move(renumbers);
        _journal = std::move(journal);
        render();
    } catch (...) {
        // The page keeps what it showed.
    }
}

void SyncPage::_onChange()
{
    if (!_controller)
        return;
    const SyncEngine *engine = _controller->engine();
    const std::optional<SyncPhase> phase = engine ? std::optional<SyncPhase>(engine->phase()) : std::nullopt;
    const OfflineQueue *queue = _controller->queue();
    const int count = queue ? int(queue->ops().size()) : 0;
    if (!_lastPhase || *_lastPhase != phase || count != _lastCount) {
        _lastPhase = phase;
        _lastCount = count;
        _debounce->stop();
        _debounce->start(std::chrono::milliseconds(400));
        return;
    }
    if (phase == SyncPhase::running && _lastReload.msecsTo(Clock::instance().now()) > 5000)
        reload();
}

QCoro::Task<bool> SyncPage::_run(std::function<QCoro::Task<void>()> action)
{
    if (_busy)
        co_return false;
    QPointer<SyncPage> self(this);
    _busy = true;
    render();
    bool ok = true;
    try {
        co_await action();
    } catch (...) {
        ok = false;
        if (self)
            PvToast::show(self, exceptionText(std::current_exception(), pv::tr("Erreur")), PvToastOptions{.type = PvToastType::error});
    }
    if (self) {
        _busy = false;
        render();
        reload();
    }
    co_return ok;
}

QCoro::Task<void> SyncPage::_send()
{
    QPointer<SyncPage> self(this);
    QPointer<OfflineController> controller = _controller;
    auto sent = std::make_shared<int>(0);
    const bool ok = co_await _run([controller, sent] { return sendInto(controller, sent); });
    if (!ok || !self)
        co_return;
    if (*sent == 0)
        PvToast::show(self, pv::tr("Aucune modification envoyée."), PvToastOptions{.type = PvToastType::info});
    else if (*sent == 1)
        PvToast::show(self, pv::tr("1 modification envoyée."), PvToastOptions{.type = PvToastType::success});
    else
        PvToast::show(self, pv::tr("{n} modifications envoyées.", {{QStringLiteral("n"), *sent}}),
                      PvToastOptions{.type = PvToastType::success});
}

// 0: resync all, 1: clear the file cache, 2: wipe the local data.
QCoro::Task<void> SyncPage::_confirmThen(int which)
{
    QPointer<SyncPage> self(this);
    QPointer<OfflineController> controller = _controller;
    PvConfirmOptions options;
    QString title;
    if (which == 0) {
        title = QStringLiteral(PV_TR_NOOP("Resynchroniser tout ?"));
        options.message = QStringLiteral(PV_TR_NOOP("Toutes les données de l'entreprise seront retéléchargées depuis le serveur (documents, tiers, produits, paiements, fichiers PDF). Les modifications en attente sont conservées."));
        options.confirmLabel = QStringLiteral(PV_TR_NOOP("Resynchroniser"));
        options.icon = PvIconData{0xF2F1, Font::faSolid};
    } else if (which == 1) {
        title = QStringLiteral(PV_TR_NOOP("Vider le cache ?"));
        options.message = QStringLiteral(PV_TR_NOOP("Les fichiers PDF et pièces jointes enregistrés sur cet appareil seront supprimés, puis retéléchargés à la prochaine synchronisation. Vos données et vos modifications en attente sont conservées."));
        options.confirmLabel = QStringLiteral(PV_TR_NOOP("Vider le cache"));
        options.icon = PvIconData{0xF51A, Font::faSolid};
    } else {
        title = QStringLiteral(PV_TR_NOOP("Effacer les données locales ?"));
        options.message = QStringLiteral(PV_TR_NOOP("Les documents, clients, fournisseurs, produits, paiements, transactions bancaires, pièces justificatives et fichiers PDF enregistrés sur cet appareil seront supprimés. La file des modifications en attente est conservée. Rien n'est supprimé sur le serveur."));
        options.confirmLabel = QStringLiteral(PV_TR_NOOP("Effacer"));
        options.icon = PvIconData{0xF2ED, Font::faRegular};
        options.danger = true;
    }
    const std::optional<bool> ok = co_await showPvConfirm(this, title, options);
    if (!self || !controller || ok != true)
        co_return;
    if (which == 0) {
        detach(controller->requestSync(true), QStringLiteral("offline resync"));
        co_return;
    }
    const bool done = co_await _run([controller, which] { return clearLocal(controller, which == 1); });
    if (done && self)
        PvToast::show(self, which == 1 ? pv::tr("Cache vidé.") : pv::tr("Données locales effacées."),
                      PvToastOptions{.type = PvToastType::success});
}

} // namespace pv::offline
