#include "features/offline/queue_card.h"

#include "core/async/detach.h"
#include "core/async/exception_text.h"
#include "core/i18n/pv_i18n.h"
#include "core/text/key_labels.h"
#include "features/offline/offline_op_label.h"
#include "features/offline/offline_texts.h"
#include "features/offline/provisional_badge.h"
#include "offline/queue/offline_queue.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/icon.h"
#include "ui/components/label.h"
#include "ui/components/modal.h"
#include "ui/components/toast.h"
#include "ui/views/layout/layout_primitives.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pv::offline {

namespace {

using Font = PvIconData::Font;

QString text(const Json &op, const char *key)
{
    if (!op.contains(key) || !op[key].is_string())
        return QString();
    return QString::fromStdString(op[key].get<std::string>());
}

struct StatusLook
{
    QString label;
    PvBadgeVariant variant;
};

StatusLook statusLook(const QString &status)
{
    if (status == QLatin1String("pending"))
        return {pv::tr("En attente"), PvBadgeVariant::neutral};
    if (status == QLatin1String("sending"))
        return {pv::tr("Envoi"), PvBadgeVariant::info};
    if (status == QLatin1String("conflict"))
        return {pv::tr("Conflit"), PvBadgeVariant::danger};
    if (status == QLatin1String("duplicate"))
        return {pv::tr("Doublon possible"), PvBadgeVariant::warning};
    if (status == QLatin1String("error"))
        return {pv::tr("Erreur"), PvBadgeVariant::danger};
    return {pvUnknownKeyLabel(status, QStringLiteral("sync_status")), PvBadgeVariant::neutral};
}

QString kindLabel(const QString &kind)
{
    if (kind == QLatin1String("create"))
        return pv::tr("Création");
    if (kind == QLatin1String("update"))
        return pv::tr("Modification");
    if (kind == QLatin1String("delete"))
        return pv::tr("Suppression");
    return pvUnknownKeyLabel(kind, QStringLiteral("sync_kind"));
}

PvLabel *line(const QString &value, PvLabel::StyleFn style, QWidget *parent, int lines = 1)
{
    auto *label = new PvLabel(value, std::move(style), lines, parent);
    label->setWordWrap(lines != 1);
    return label;
}

QWidget *diffBox(const std::vector<OpDiff> &diffs, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("pv-op-diffs"));
    box->setAttribute(Qt::WA_StyledBackground, true);
    const PvTheme &theme = PvTheme::of(parent);
    box->setStyleSheet(QStringLiteral("#pv-op-diffs { background: %1; border: 1px solid %2; border-radius: 10px; }")
                           .arg(theme.surfaceAlt.name(QColor::HexArgb), theme.border.name(QColor::HexArgb)));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(4);
    layout->addWidget(line(pv::tr("Différences (ma version → serveur)"),
                           [](const PvTheme &t) { return PvText::xs(t.textSecondary, 600); }, box));
    for (const OpDiff &diff : diffs) {
        auto *row = new QHBoxLayout;
        row->setSpacing(4);
        row->addWidget(line(diff.field + QStringLiteral(" : "), [](const PvTheme &t) { return PvText::xs(t.textSecondary); }, box));
        row->addWidget(line(diff.mine, [](const PvTheme &t) { return PvText::xs(t.text, 700); }, box));
        row->addWidget(line(QStringLiteral(" → "), [](const PvTheme &t) { return PvText::xs(t.textMuted); }, box));
        row->addWidget(line(diff.server, [](const PvTheme &t) { return PvText::xs(t.accent, 700); }, box));
        row->addStretch(1);
        layout->addLayout(row);
    }
    return box;
}

} // namespace

// ---- Card ---------------------------------------------------------------------------

QueueCard::QueueCard(std::function<void()> send, std::function<void()> reload, QWidget *parent)
    : OfflineCard({0xF0EE, Font::faSolid}, QStringLiteral(PV_TR_NOOP("Modifications en attente")), parent),
      _sendAction(std::move(send)), _reload(std::move(reload))
{
    setObjectName(QStringLiteral("pv-sync-queue-card"));
}

QList<OpRow *> QueueCard::rows() const
{
    return body()->findChildren<OpRow *>();
}

void QueueCard::render(OfflineQueue *queue, bool online, bool pageBusy, bool wide)
{
    _queue = queue;
    std::vector<Json> visible;
    if (queue) {
        for (const Json &op : queue->ops()) {
            if (text(op, "status") != QLatin1String("done"))
                visible.push_back(op);
        }
    }
    setSubtitle(visible.empty() ? pv::tr("Aucune modification en attente")
                                : pv::tr("{n} opération(s) à envoyer ou à vérifier",
                                         {{QStringLiteral("n"), qint64(visible.size())}}));
    const bool committing = queue && queue->busy();
    const bool canSend = online && queue && queue->pendingCount() != 0 && !pageBusy && !committing;
    QVBoxLayout *layout = resetBody();
    _send = new PvButton(QStringLiteral(PV_TR_NOOP("Envoyer maintenant")), canSend ? _sendAction : std::function<void()>(),
                         PvButtonOptions{.size = PvButtonSize::sm, .icon = PvIconData{0xF1D8, Font::faRegular},
                                         .loading = committing});
    _send->setObjectName(QStringLiteral("pv-sync-send"));
    if (wide) {
        setTrailing(_send);
    } else {
        setTrailing(nullptr);
        _send->setParent(body());
        layout->addWidget(_send, 0, Qt::AlignLeft);
        layout->addSpacing(4);
    }
    if (visible.empty()) {
        auto *row = new QHBoxLayout;
        row->addWidget(new PvIcon({0xF058, Font::faRegular}, 14, QColor::fromRgba(PvFixed::emerald500), body()));
        row->addWidget(PvLabel::translated(QStringLiteral(PV_TR_NOOP("Tout est envoyé.")),
                                           [](const PvTheme &t) { return PvText::sm(t.textSecondary); }, 1, body()));
        row->addStretch(1);
        layout->addLayout(row);
        return;
    }
    bool first = true;
    for (const Json &op : visible) {
        if (!first)
            layout->addWidget(offlineRule(body()));
        first = false;
        auto *row = new OpRow(text(op, "client_uuid"), queue, _reload, body());
        const QString status = text(op, "status");
        const QString kind = text(op, "kind");
        const QString entity = text(op, "entity");
        const QString message = text(op, "message");
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 4, 0, 4);
        rowLayout->setSpacing(12);
        rowLayout->addWidget(new PvSettingsIcon(36, 10, PvSettingsIconOptions{.icon = offlineEntityIcon(entity)}, row),
                             0, Qt::AlignTop);
        auto *column = new QVBoxLayout;
        column->setSpacing(4);
        auto *titleRow = new QHBoxLayout;
        titleRow->setSpacing(8);
        titleRow->addWidget(line(offlineOpLabel(op), [](const PvTheme &t) { return PvText::sm(t.text, 600); }, row, 2), 1);
        const bool provisional = op.contains("provisional_number") && !op["provisional_number"].is_null();
        if (entity == QLatin1String("document") && kind == QLatin1String("create") && provisional)
            titleRow->addWidget(new ProvisionalBadge(true, row));
        const StatusLook look = statusLook(status);
        titleRow->addWidget(new PvBadge(look.label, PvBadgeOptions{.variant = look.variant}, row));
        column->addLayout(titleRow);
        QString second = kindLabel(kind);
        if (const std::optional<QDateTime> at = readTime(text(op, "created_at")))
            second += QStringLiteral(" · ") + dayAtText(*at);
        column->addWidget(line(second, [](const PvTheme &t) { return PvText::xs(t.textSecondary); }, row));
        if (!message.isEmpty() && status != QLatin1String("pending")) {
            const bool red = status == QLatin1String("error") || status == QLatin1String("conflict");
            column->addWidget(line(message, [red](const PvTheme &) {
                return PvText::xs(QColor::fromRgba(red ? PvFixed::red500 : PvFixed::amber600));
            }, row, 3));
        }
        if (status == QLatin1String("conflict")) {
            if (const std::vector<OpDiff> diffs = offlineOpDiffs(op); !diffs.empty())
                column->addWidget(diffBox(diffs, row));
        }
        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(8);
        auto add = [&](const char *label, PvButtonVariant variant, PvIconData icon,
                       std::function<QCoro::Task<void>(OfflineQueue &, QString)> action, bool confirm = false) {
            QPointer<OpRow> self(row);
            auto *button = new PvButton(QString::fromUtf8(label), [self, action, confirm] {
                if (!self)
                    return;
                if (confirm)
                    self->remove();
                else
                    self->run(action);
            }, PvButtonOptions{.variant = variant, .size = PvButtonSize::sm, .icon = icon}, row);
            buttons->addWidget(button);
            return button;
        };
        if (status == QLatin1String("conflict")) {
            add(PV_TR_NOOP("Garder ma version"), PvButtonVariant::primary, {0xF093, Font::faSolid},
                [](OfflineQueue &q, QString id) { return q.resolveConflict(id, true); });
            add(PV_TR_NOOP("Garder la version du serveur"), PvButtonVariant::outline, {0xF0C2, Font::faSolid},
                [](OfflineQueue &q, QString id) { return q.resolveConflict(id, false); });
        } else if (status == QLatin1String("duplicate")) {
            add(PV_TR_NOOP("C'est le même"), PvButtonVariant::outline, {0xF00C, Font::faSolid},
                [](OfflineQueue &q, QString id) { return q.resolveDuplicate(id, false); });
            add(PV_TR_NOOP("Créer quand même"), PvButtonVariant::primary, {0x002B, Font::faSolid},
                [](OfflineQueue &q, QString id) { return q.resolveDuplicate(id, true); });
        } else if (status == QLatin1String("error")) {
            add(PV_TR_NOOP("Réessayer"), PvButtonVariant::primary, {0xF2F9, Font::faSolid},
                [](OfflineQueue &q, QString id) { return q.retry(id); });
            add(PV_TR_NOOP("Supprimer"), PvButtonVariant::danger, {0xF2ED, Font::faRegular}, nullptr, true);
        } else if (status == QLatin1String("pending")) {
            add(PV_TR_NOOP("Supprimer"), PvButtonVariant::ghost, {0xF2ED, Font::faRegular}, nullptr, true);
        }
        buttons->addStretch(1);
        column->addLayout(buttons);
        rowLayout->addLayout(column, 1);
        layout->addWidget(row);
    }
}

// ---- Row ------------------------------------------------------------------------------

OpRow::OpRow(const QString &clientUuid, OfflineQueue *queue, std::function<void()> reload, QWidget *parent)
    : QWidget(parent), _uuid(clientUuid), _queue(queue), _reload(std::move(reload))
{
    setObjectName(QStringLiteral("pv-op-row"));
}

PvButton *OpRow::button(const QString &label) const
{
    for (PvButton *b : findChildren<PvButton *>()) {
        if (b->label() == label)
            return b;
    }
    return nullptr;
}

void OpRow::run(std::function<QCoro::Task<void>(OfflineQueue &, QString)> action)
{
    if (_busy)
        return;
    detach(_do(std::move(action)), QStringLiteral("offline queue decision"));
}

void OpRow::remove()
{
    if (_busy)
        return;
    detach(_confirmRemove(), QStringLiteral("offline queue removal"));
}

QCoro::Task<void> OpRow::_confirmRemove()
{
    QPointer<OpRow> self(this);
    const std::optional<bool> ok = co_await showPvConfirm(
        this, QStringLiteral(PV_TR_NOOP("Supprimer cette modification ?")),
        PvConfirmOptions{.message = QStringLiteral(PV_TR_NOOP("Elle ne sera jamais envoyée au serveur. Cette action est irréversible.")),
                         .confirmLabel = QStringLiteral(PV_TR_NOOP("Supprimer")),
                         .danger = true,
                         .icon = PvIconData{0xF2ED, Font::faRegular}});
    if (!self || ok != true)
        co_return;
    run([](OfflineQueue &q, QString id) { return q.remove(id); });
}

void OpRow::_setBusy(bool busy)
{
    _busy = busy;
    for (PvButton *b : findChildren<PvButton *>()) {
        b->setEnabled(!busy);
        if (b->options().variant == PvButtonVariant::primary)
            b->setLoading(busy);
    }
}

QCoro::Task<void> OpRow::_do(std::function<QCoro::Task<void>(OfflineQueue &, QString)> action)
{
    QPointer<OpRow> self(this);
    QPointer<OfflineQueue> queue = _queue;
    const QString uuid = _uuid;
    auto reload = _reload;
    _setBusy(true);
    std::optional<QString> failure;
    try {
        if (queue)
            co_await action(*queue, uuid);
    } catch (...) {
        failure = exceptionText(std::current_exception(), pv::tr("Erreur"));
    }
    if (self) {
        if (failure)
            PvToast::show(self, *failure, PvToastOptions{.type = PvToastType::error});
        self->_setBusy(false);
    }
    if (reload)
        reload();
}

} // namespace pv::offline
