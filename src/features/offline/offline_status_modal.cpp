#include "features/offline/offline_status_modal.h"

#include "core/async/detach.h"
#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "features/offline/offline_texts.h"
#include "offline/controller/offline_controller.h"
#include "offline/network/network_status.h"
#include "offline/sync/sync_engine.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/icon.h"
#include "ui/components/label.h"
#include "ui/components/modal.h"
#include "ui/components/overlay_host.h"
#include "ui/components/toast.h"
#include "ui/views/layout/layout_primitives.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace pv::offline {

namespace {

using Font = PvIconData::Font;

// One row: a tinted icon tile (or the settings tile), a title and a text.
class StatusRow : public QWidget
{
public:
    StatusRow(PvIconData icon, QWidget *parent)
        : QWidget(parent)
    {
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(12);
        _tile = new QWidget(this);
        _tile->setFixedSize(36, 36);
        auto *tileLayout = new QHBoxLayout(_tile);
        tileLayout->setContentsMargins(0, 0, 0, 0);
        _icon = icon;
        layout->addWidget(_tile, 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        _title = new PvLabel(QString(), [](const PvTheme &t) { return PvText::sm(t.text, 600); }, 1, this);
        _text = new PvLabel(QString(), [](const PvTheme &t) { return PvText::s13(t.textSecondary); }, 0, this);
        _text->setWordWrap(true);
        texts->addWidget(_title);
        texts->addWidget(_text);
        layout->addLayout(texts, 1);
    }
    void set(PvIconData icon, const QString &title, const QString &text, std::optional<QColor> tint)
    {
        _title->setText(title);
        _text->setText(text);
        if (_icon == icon && _tint == tint && _tile->layout()->count() > 0)
            return;
        _icon = icon;
        _tint = tint;
        while (QLayoutItem *item = _tile->layout()->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        QWidget *tile = nullptr;
        if (tint) {
            QColor soft = *tint;
            soft.setAlphaF(0.12);
            tile = new PvIconBox(icon, 36, PvIconBoxOptions{.iconSize = 16, .background = soft, .tint = *tint}, _tile);
        } else {
            tile = new PvSettingsIcon(36, 10, PvSettingsIconOptions{.icon = icon}, _tile);
        }
        _tile->layout()->addWidget(tile);
    }
    QString text() const { return _text->text(); }

private:
    QWidget *_tile;
    PvIconData _icon;
    std::optional<QColor> _tint;
    PvLabel *_title;
    PvLabel *_text;
};

} // namespace

// The modal's body; follows the controller while open.
class OfflineStatusBody : public QWidget
{
public:
    OfflineStatusBody(OfflineController *controller, std::function<void(const QString &)> go)
        : _controller(controller), _go(std::move(go))
    {
        setObjectName(QStringLiteral("pv-offline-status-body"));
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(14);
        _network = new StatusRow({0xE648, Font::material}, this);
        _stock = new StatusRow({0xF3CF, Font::faSolid}, this);
        _queue = new StatusRow({0xF0EE, Font::faSolid}, this);
        _last = new StatusRow({0xF1DA, Font::faSolid}, this);
        for (QWidget *row : {static_cast<QWidget *>(_network), static_cast<QWidget *>(_stock),
                             static_cast<QWidget *>(_queue), static_cast<QWidget *>(_last)})
            layout->addWidget(row);
        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(8);
        buttons->addStretch(1);
        buttons->addWidget(new PvButton(QStringLiteral(PV_TR_NOOP("Retour à l'accueil")), [this] { _leaveTo(QStringLiteral("/dashboard")); },
                                        PvButtonOptions{.variant = PvButtonVariant::ghost, .size = PvButtonSize::sm,
                                                        .icon = PvIconData{0xF015, Font::faSolid}},
                                        this));
        buttons->addWidget(new PvButton(QStringLiteral(PV_TR_NOOP("Détails de la synchronisation")), [this] { _leaveTo(QStringLiteral("/sync")); },
                                        PvButtonOptions{.variant = PvButtonVariant::ghost, .size = PvButtonSize::sm,
                                                        .icon = PvIconData{0xF061, Font::faSolid}},
                                        this));
        _retry = new PvButton(QStringLiteral(PV_TR_NOOP("Réessayer")), [this] { detach(_retryNow(), QStringLiteral("offline retry")); },
                              PvButtonOptions{.size = PvButtonSize::sm, .icon = PvIconData{0xF01E, Font::faSolid}}, this);
        buttons->addWidget(_retry);
        layout->addLayout(buttons);
        if (controller)
            connect(controller, &OfflineController::changed, this, [this] { render(); });
        render();
        detach(_loadStats(), QStringLiteral("offline storage stats"));
    }

    void render()
    {
        const QDateTime now = Clock::instance().now();
        const bool online = !_controller || _controller->online();
        if (online) {
            _network->set({0xE63E, Font::material}, pv::tr("Connexion rétablie"),
                          pv::tr("Vos modifications en attente sont envoyées et les données sont actualisées."),
                          QColor::fromRgba(PvFixed::emerald500));
        } else {
            const std::optional<QDateTime> since = _controller->network().offlineSince();
            _network->set({0xE648, Font::material}, pv::tr("Hors ligne"),
                          since ? pv::tr("Depuis {time}.", {{QStringLiteral("time"), timeWithAge(*since, now)}})
                                : pv::tr("La connexion au serveur Pelvaro est interrompue."),
                          QColor::fromRgba(PvFixed::amber500));
        }
        _stock->set({0xF3CF, Font::faSolid}, pv::tr("Toujours disponible"), stockLine(_stats), std::nullopt);
        const OfflineQueue *queue = _controller ? _controller->queue() : nullptr;
        const int pending = queue ? queue->pendingCount() : 0;
        const int toCheck = queue ? queue->conflictCount() + queue->errorCount() : 0;
        _queue->set({0xF0EE, Font::faSolid}, pv::tr("En attente de synchronisation"), queueLine(pending, toCheck),
                    pending > 0 || toCheck > 0 ? std::optional<QColor>(QColor::fromRgba(PvFixed::amber500)) : std::nullopt);
        std::optional<QDateTime> last;
        if (const SyncEngine *engine = _controller ? _controller->engine() : nullptr)
            last = engine->lastIncrementalAt() ? engine->lastIncrementalAt() : engine->lastFullAt();
        _last->set({0xF1DA, Font::faSolid}, pv::tr("Dernière synchronisation"),
                   last ? timeWithAge(*last, now) : pv::tr("Jamais synchronisé"), std::nullopt);
        _retry->setVisible(!online);
        _retry->setLoading(_retrying);
    }

    QString queueText() const { return _queue->text(); }
    QString stockText() const { return _stock->text(); }
    QString networkText() const { return _network->text(); }

private:
    void _leaveTo(const QString &location)
    {
        auto go = _go;
        PvOverlayEntry::popFrom(this, std::nullopt);
        if (go)
            go(location);
    }

    QCoro::Task<void> _loadStats()
    {
        QPointer<OfflineStatusBody> self(this);
        QMap<QString, qint64> stats;
        try {
            if (_controller)
                stats = co_await _controller->storageStats();
        } catch (...) {
            // No figures read as no data.
        }
        if (!self)
            co_return;
        _stats = stats;
        render();
    }

    QCoro::Task<void> _retryNow()
    {
        if (_retrying || !_controller)
            co_return;
        QPointer<OfflineStatusBody> self(this);
        _retrying = true;
        render();
        const bool online = co_await _controller->network().retryNow();
        if (!self)
            co_return;
        _retrying = false;
        render();
        if (online) {
            PvToast::show(this, pv::tr("Connexion rétablie"), PvToastOptions{.type = PvToastType::success});
            PvOverlayEntry::popFrom(this, std::nullopt);
        } else {
            PvToast::show(this, pv::tr("Toujours hors ligne. Nouvelle tentative automatique dans quelques secondes."),
                          PvToastOptions{.type = PvToastType::warning});
        }
    }

    QPointer<OfflineController> _controller;
    std::function<void(const QString &)> _go;
    std::optional<QMap<QString, qint64>> _stats;
    bool _retrying = false;
    StatusRow *_network;
    StatusRow *_stock;
    StatusRow *_queue;
    StatusRow *_last;
    PvButton *_retry;
};

QCoro::Task<void> showOfflineStatusModal(QWidget *context, std::function<void(const QString &)> go)
{
    auto *body = new OfflineStatusBody(OfflineController::current(), std::move(go));
    co_await showPvModal(context, body,
                         PvModalOptions{.title = QStringLiteral(PV_TR_NOOP("Mode hors ligne")),
                                        .icon = PvIconData{0xE648, Font::material},
                                        .size = PvModalSize::sm});
}

} // namespace pv::offline
