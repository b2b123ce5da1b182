#include "features/tags/tag_items_view.h"

#include "core/api/api_exception.h"
#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "data/repositories/tags_repository.h"
#include "features/common/tags/tag_chips.h"
#include "features/common/tags/tag_kit.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/empty_state.h"
#include "ui/components/label.h"
#include "ui/components/loaders.h"
#include "ui/components/modal.h"
#include "ui/components/overlay_host.h"
#include "ui/views/ops/ops_shared.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace pv::tags {

namespace {

// A row that opens its item's page on a click (when it has one).
class ItemRow : public QWidget
{
public:
    ItemRow(const TaggedItem &item, QWidget *parent = nullptr) : QWidget(parent), _path(taggedItemPath(item))
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(PvSpace::s2, PvSpace::s1, PvSpace::s2, PvSpace::s1);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(0);
        auto *title = new PvLabel(item.title, [](const PvTheme &t) { return PvText::sm(t.text, 600); });
        title->setTextFormat(Qt::PlainText);
        texts->addWidget(title);
        if (item.subtitle && !item.subtitle->isEmpty()) {
            auto *sub = new PvLabel(*item.subtitle, [](const PvTheme &t) { return PvText::xs(t.textSecondary); });
            sub->setTextFormat(Qt::PlainText);
            texts->addWidget(sub);
        }
        row->addLayout(texts, 1);
        if (!item.tags.isEmpty())
            row->addWidget(new TagChips(item.tags, 2, true, 4));
        if (_path) {
            row->addWidget(new PvLabel(QStringLiteral("›"), [](const PvTheme &t) { return PvText::base(t.textMuted); }));
            setCursor(Qt::PointingHandCursor);
        }
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (!_path || event->button() != Qt::LeftButton)
            return;
        const QString path = *_path;
        QPointer<QWidget> window = this->window();
        // The modal ends before the move.
        PvOverlayEntry::popFrom(this, std::nullopt);
        opsGo(window, path);
    }

private:
    std::optional<QString> _path;
};

} // namespace

std::optional<QString> taggedItemPath(const TaggedItem &item)
{
    const QString id = QString::number(item.id);
    switch (item.type) {
    case TaggableType::document:
        return QStringLiteral("/documents/") + item.documentType.value_or(QStringLiteral("invoices")) + QLatin1Char('/') + id;
    case TaggableType::product:
        return QStringLiteral("/products/") + id + QStringLiteral("/edit");
    case TaggableType::customer:
        return QStringLiteral("/customers/") + id;
    case TaggableType::supplier:
        return QStringLiteral("/suppliers/") + id;
    case TaggableType::cloudFile: {
        const Json &raw = item.raw.get();
        if (raw.is_object() && raw.contains("document_id") && raw["document_id"].is_number_integer())
            return QStringLiteral("/documents/") + item.documentType.value_or(QStringLiteral("purchases")) + QLatin1Char('/')
                   + QString::number(raw["document_id"].get<qint64>());
        return std::nullopt;
    }
    }
    return std::nullopt;
}

TagItemsView::TagItemsView(TagsRepository &repository, qint64 tagId, QWidget *parent)
    : QWidget(parent), _repo(repository)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(PvSpace::s2);
    if (!_repo.apiAvailable()) {
        _error = tagsSoonHint();
        _show();
        return;
    }
    layout->addWidget(new QWidget);
    detach(_load(tagId), QStringLiteral("tag items load"));
}

QCoro::Task<void> TagItemsView::_load(qint64 tagId)
{
    QPointer<TagItemsView> self(this);
    std::optional<TagItems> items;
    std::optional<QString> error;
    try {
        auto pending = _repo.items(tagId);
        items = co_await std::move(pending);
    } catch (const ApiException &e) {
        error = e.message();
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    }
    if (!self)
        co_return;
    _items = std::move(items);
    _error = std::move(error);
    _show();
}

void TagItemsView::_show()
{
    QLayout *layout = this->layout();
    while (QLayoutItem *old = layout->takeAt(0)) {
        delete old->widget();
        delete old;
    }
    PvEmptyStateOptions compact;
    compact.compact = true;
    if (_error) {
        layout->addWidget(new PvEmptyState(tagIcon(), *_error, compact));
    } else if (_items && _items->total() == 0) {
        compact.message = PV_TR_NOOP(QStringLiteral("Ce tag n'est associé à aucun document, produit, client ou fournisseur."));
        layout->addWidget(new PvEmptyState(tagIcon(), PV_TR_NOOP(QStringLiteral("Aucun élément")), compact));
    } else if (_items) {
        for (TaggableType type : kTaggableTypes) {
            const auto found = _items->items.find(type);
            if (found == _items->items.end() || found->second.isEmpty())
                continue;
            const qsizetype count = found->second.size();
            const QString badge = count > 99 ? QStringLiteral("99+") : QString::number(count);
            const QColor color = taggableColor(type);
            layout->addWidget(new PvLabel(taggableLabel(type).toUpper() + QStringLiteral("  ") + badge,
                                          [color](const PvTheme &) { return PvText::xs(color, 700); }));
            for (const TaggedItem &item : found->second)
                layout->addWidget(new ItemRow(item));
        }
    }
    emit loaded();
}

QCoro::Task<void> showTagItemsModal(QWidget *context, TagsRepository &repository, qint64 tagId, QString tagName)
{
    PvModalOptions modal;
    modal.title = tagName;
    modal.subtitle = PV_TR_NOOP(QStringLiteral("Éléments liés à ce tag"));
    modal.icon = tagIcon();
    modal.size = PvModalSize::lg;
    auto waiting = showPvModal(context, new TagItemsView(repository, tagId), modal);
    co_await std::move(waiting);
}

} // namespace pv::tags
