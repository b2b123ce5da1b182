#include "features/common/offline/offline_views.h"

#include "core/formats/pv_formats.h"
#include "core/i18n/pv_i18n.h"
#include "offline/controller/offline_controller.h"
#include "offline/queue/offline_queue.h"
#include "offline/sync/sync_engine.h"
#include "offline/writes/offline_device_writer.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_offline_palette.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace pv {

namespace {

using Font = PvIconData::Font;

QColor amberOf(const PvTheme &theme)
{
    return QColor::fromRgba(theme.isDark ? PvFixed::amber300 : PvFixed::amber600);
}

} // namespace

bool isLocalResponse(const Json &answer)
{
    if (!answer.is_object())
        return false;
    const auto it = answer.find("_offline");
    return it != answer.end() && it->is_boolean() && it->get<bool>();
}

bool isOfflineIn(const OfflineController *controller)
{
    return controller ? controller->offline() : isAppOffline();
}

// ---- Inline notice ---------------------------------------------------------

OfflineInlineNotice::OfflineInlineNotice(const QString &message, int margin, QWidget *parent)
    : QWidget(parent)
    , _message(message)
    , _margin(margin)
{
    setObjectName(QStringLiteral("pv-offline-inline-notice"));
    setAccessibleName(message);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize OfflineInlineNotice::sizeHint() const
{
    return QSize(360, heightForWidth(360));
}

int OfflineInlineNotice::heightForWidth(int width) const
{
    const QFontMetrics fm(PvText::sans(12, {}, PvTextOptions{.weight = 500}).font());
    const int textWidth = std::max(60, width - 2 * _margin - 12 - 14 - 8 - 12);
    const QRect text = fm.boundingRect(QRect(0, 0, textWidth, 10000), Qt::TextWordWrap, _message);
    return text.height() + 2 * 10 + 2 * _margin;
}

void OfflineInlineNotice::paintEvent(QPaintEvent *)
{
    const PvTheme &theme = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(_margin + 0.5, _margin + 0.5, -_margin - 0.5, -_margin - 0.5);
    p.setPen(QPen(PvFixed::withOpacity(PvFixed::amber500, theme.isDark ? 0.4 : 0.3), 1));
    p.setBrush(theme.isDark ? PvFixed::withOpacity(PvFixed::amber500, 0.14) : QColor::fromRgba(PvOfflinePalette::inlineNoticeLight));
    p.drawRoundedRect(box, 10, 10);
    const QColor ink = QColor::fromRgba(theme.isDark ? PvFixed::amber300 : PvFixed::amber700);
    pvPaintIcon(p, QRectF(box.left() + 12, box.top(), 14, box.height()), PvIconData{0xF1EB, Font::faSolid}, 12, ink);
    p.setFont(PvText::sans(12, {}, PvTextOptions{.weight = 500}).font());
    p.setPen(ink);
    p.drawText(box.adjusted(12 + 14 + 8, 10, -12, -10), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, _message);
}

// ---- Data note -------------------------------------------------------------

OfflineDataNote::OfflineDataNote(int padding, QWidget *parent)
    : QWidget(parent)
    , _padding(padding)
{
    setObjectName(QStringLiteral("pv-offline-data-note"));
    setAccessibleName(pv::tr(QStringLiteral("Données enregistrées sur cet appareil")));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize OfflineDataNote::sizeHint() const
{
    return QSize(240, 18 + 2 * _padding);
}

void OfflineDataNote::paintEvent(QPaintEvent *)
{
    const PvTheme &theme = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(_padding, _padding, -_padding, -_padding);
    pvPaintIcon(p, QRectF(box.left(), box.top(), 12, box.height()), PvIconData{0xF3CF, Font::faSolid}, 10, theme.textMuted);
    const QFont font = PvText::sans(11).font();
    p.setFont(font);
    p.setPen(theme.textMuted);
    const QRectF text = box.adjusted(18, 0, 0, 0);
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(font).elidedText(accessibleName(), Qt::ElideRight, int(text.width())));
}

// ---- Pending-sync icon -------------------------------------------------------

PendingSyncIcon::PendingSyncIcon(qreal size, int padding, QWidget *parent)
    : QWidget(parent)
    , _size(size)
    , _padding(padding)
{
    setObjectName(QStringLiteral("pv-pending-sync-icon"));
    setToolTip(pv::tr(QStringLiteral("En attente d'envoi : sera synchronisé à la reconnexion.")));
    setAccessibleName(toolTip());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize PendingSyncIcon::sizeHint() const
{
    const int side = int(std::ceil(_size)) + 2 * _padding;
    return QSize(side, side);
}

void PendingSyncIcon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    pvPaintIcon(p, QRectF(rect()).adjusted(_padding, _padding, -_padding, -_padding), PvIconData{0xF1DA, Font::faSolid},
                _size, amberOf(PvTheme::of(this)));
}

// ---- Offline-data card ---------------------------------------------------------

OfflineDataInputs OfflineDataInputs::of(const OfflineController *controller)
{
    OfflineDataInputs in;
    if (!controller)
        return in;
    const SyncEngine *engine = controller->engine();
    const OfflineQueue *queue = controller->queue();
    in.setUp = controller->store() && engine && queue;
    in.online = controller->online();
    if (engine) {
        in.phase = engine->phase();
        in.ratio = engine->overallRatio();
        in.fullSyncDone = engine->isFullSyncDone();
        in.lastError = engine->lastError();
        in.lastIncremental = engine->lastIncrementalAt();
        in.fetched = engine->fetchedItems();
    }
    if (queue) {
        in.pending = queue->pendingCount();
        in.conflicts = queue->conflictCount();
        in.errors = queue->errorCount();
    }
    return in;
}

OfflineDataCardState offlineDataCardState(const OfflineDataInputs &in, const PvTheme &theme)
{
    OfflineDataCardState s;
    const QColor amber = QColor::fromRgba(PvFixed::amber500);
    if (!in.setUp) {
        s = {pv::tr(QStringLiteral("Initialisation…")), {}, {0xF252, Font::faRegular}, theme.textMuted, 0};
    } else if (in.phase == SyncPhase::running) {
        const int percent = int(std::lround(std::clamp(in.ratio * 100.0, 0.0, 100.0)));
        s = {pv::tr(QStringLiteral("Synchronisation en cours · {pct} %"), {{QStringLiteral("pct"), percent}}), {},
             {0xF2F1, Font::faSolid}, theme.accent, 0};
    } else if (!in.online || in.phase == SyncPhase::waitingNetwork) {
        s = {pv::tr(QStringLiteral("En attente du réseau")), {}, PvIconData{0xE648}, amber, 0};
    } else if (in.phase == SyncPhase::paused) {
        s = {pv::tr(QStringLiteral("En pause")), {}, {0xF04C, Font::faSolid}, amber, 0};
    } else if (in.phase == SyncPhase::error) {
        s = {pv::tr(QStringLiteral("Erreur")), {}, {0xF071, Font::faSolid}, QColor::fromRgba(PvFixed::red500), 0};
    } else if (in.fullSyncDone) {
        const QString title = in.lastIncremental
                                  ? pv::tr(QStringLiteral("À jour · {time}"),
                                           {{QStringLiteral("time"),
                                             QLocale(pvIntlLocale()).toString(in.lastIncremental->toLocalTime(), QStringLiteral("dd/MM HH:mm"))}})
                                  : pv::tr(QStringLiteral("À jour"));
        s = {title, {}, {0xF058, Font::faRegular}, QColor::fromRgba(PvFixed::emerald500), 0};
    } else {
        s = {pv::tr(QStringLiteral("Jamais synchronisé")), {}, {0xF0C2, Font::faRegular}, theme.textMuted, 0};
    }
    s.badge = in.conflicts + in.errors;
    QStringList parts;
    if (in.fetched > 0)
        parts << pv::tr(QStringLiteral("{n} éléments disponibles hors ligne"),
                        {{QStringLiteral("n"), PvFormats::number(double(in.fetched), 0)}});
    if (in.pending > 0)
        parts << pv::tr(QStringLiteral("{n} modification(s) en attente"), {{QStringLiteral("n"), in.pending}});
    if (s.badge > 0)
        parts << pv::tr(QStringLiteral("{n} à vérifier"), {{QStringLiteral("n"), s.badge}});
    s.detail = parts.isEmpty() ? pv::tr(QStringLiteral("Vos données sont enregistrées chiffrées (AES-256) sur cet appareil "
                                                       "pour rester consultables sans connexion."))
                               : parts.join(QStringLiteral(" · "));
    return s;
}

OfflineDataCard::OfflineDataCard(OfflineController *controller, std::function<void(const QString &)> go, QWidget *parent)
    : QWidget(parent)
    , _controller(controller)
{
    setObjectName(QStringLiteral("pv-offline-data-card"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16 + 40 + 12, 14, 16, 14);
    row->setSpacing(12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(6);
    _title = new QLabel(this);
    _title->setTextFormat(Qt::PlainText);
    _title->setFont(PvText::sans(14, {}, PvTextOptions{.weight = 700}).font());
    titleRow->addWidget(_title);
    _badge = new QLabel(this);
    _badge->setTextFormat(Qt::PlainText);
    _badge->setAlignment(Qt::AlignCenter);
    _badge->setFont(PvText::sans(10, {}, PvTextOptions{.weight = 700}).font());
    _badge->setMinimumSize(20, 18);
    titleRow->addWidget(_badge);
    titleRow->addStretch(1);
    texts->addLayout(titleRow);
    _detail = new QLabel(this);
    _detail->setTextFormat(Qt::PlainText);
    _detail->setWordWrap(true);
    _detail->setFont(PvText::sans(12).font());
    texts->addWidget(_detail);
    row->addLayout(texts, 1);
    row->addWidget(new PvButton(pv::tr(QStringLiteral("Gérer")), [go] {
        if (go)
            go(QStringLiteral("/sync"));
    }, PvButtonOptions{.variant = PvButtonVariant::outline, .size = PvButtonSize::sm, .icon = PvIconData{0xF1DE, Font::faSolid}},
                                this), 0, Qt::AlignVCenter);
    setMinimumHeight(40 + 28);
    if (controller)
        connect(controller, &OfflineController::changed, this, &OfflineDataCard::refresh);
    refresh();
}

void OfflineDataCard::refresh()
{
    const PvTheme &theme = PvTheme::of(this);
    _state = offlineDataCardState(OfflineDataInputs::of(_controller), theme);
    setAccessibleName(_state.title);
    setAccessibleDescription(_state.detail);
    _title->setText(_state.title);
    _detail->setText(_state.detail);
    _badge->setText(QString::number(_state.badge));
    _badge->setVisible(_state.badge > 0);
    _badge->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 9px; padding: 0 5px; }")
                              .arg(QColor::fromRgba(PvFixed::red500).name(), QColor::fromRgba(PvFixed::white).name()));
    QPalette palette = _title->palette();
    palette.setColor(QPalette::WindowText, theme.text);
    _title->setPalette(palette);
    palette.setColor(QPalette::WindowText, theme.textSecondary);
    _detail->setPalette(palette);
    update();
}

void OfflineDataCard::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        refresh();
}

void OfflineDataCard::paintEvent(QPaintEvent *)
{
    const PvTheme &theme = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(theme.border, 1));
    p.setBrush(theme.surface);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    const QRectF tile(16, (height() - 40) / 2.0, 40, 40);
    QColor tint = _state.color;
    tint.setAlphaF(0.14);
    p.setPen(Qt::NoPen);
    p.setBrush(tint);
    p.drawRoundedRect(tile, 10, 10);
    pvPaintIcon(p, tile, _state.icon, 18, _state.color);
}

} // namespace pv
