#include "features/catalog/catalog_widgets.h"

#include "core/i18n/pv_i18n.h"
#include "core/media/media_urls.h"
#include "data/models/products/product.h"
#include "features/common/offline/offline_views.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_theme.h"
#include "ui/components/badge.h"
#include "ui/components/tabs.h"
#include "ui/views/cards/card.h"
#include "ui/views/cards/dashboard_lists.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pv::catalog {

QString productTypeLabel(qint64 code)
{
    if (code == 2)
        return pv::tr(QStringLiteral("Service"));
    if (code == 3)
        return pv::tr(QStringLiteral("Pièce détachée"));
    return pv::tr(QStringLiteral("Produit"));
}

OfflineRowBadges::OfflineRowBadges(bool provisional, bool pendingChange, QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    if (provisional) {
        _badge = true;
        row->addSpacing(6);
        auto *badge = new PvBadge(pv::tr(QStringLiteral("Provisoire")), PvBadgeOptions{PvBadgeVariant::warning});
        badge->setToolTip(pv::tr(QStringLiteral("Créé hors ligne : le serveur attribuera le numéro définitif à la reconnexion.")));
        row->addWidget(badge);
    } else if (pendingChange) {
        _pending = true;
        row->addSpacing(6);
        auto *icon = new PendingSyncIcon(11);
        icon->setToolTip(pv::tr(QStringLiteral("En attente d'envoi : sera synchronisé à la reconnexion.")));
        row->addWidget(icon);
    }
    setVisible(_badge || _pending);
}

ProductModeToggle::ProductModeToggle(bool full, std::function<void(bool)> onChanged, QWidget *parent)
    : QWidget(parent), _full(full)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    _chips = new PvChipGroup({PvChipOption{false, PV_TR_NOOP(QStringLiteral("Simple")), std::nullopt},
                              PvChipOption{true, PV_TR_NOOP(QStringLiteral("Complet")), CatalogIcons::tune}},
                             QVariant(full),
                             [this, onChanged](QVariant value) {
                                 _full = value.toBool();
                                 _chips->setSelected(QVariant(_full));
                                 if (onChanged)
                                     onChanged(_full);
                             },
                             true, true);
    row->addWidget(_chips);
}

void ProductModeToggle::setFull(bool full)
{
    _full = full;
    _chips->setSelected(QVariant(full));
}

void makeScrollSeeThrough(QScrollArea *scroll)
{
    // The card or page behind shows through the area and its viewport.
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; }"));
    scroll->viewport()->setAutoFillBackground(false);
}

QWidget *catalogRowsArea(QWidget **rows, int spacing)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    *rows = content;
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    makeScrollSeeThrough(scroll);
    scroll->setWidget(content);
    content->setAutoFillBackground(false); // setWidget turned it on
    return scroll;
}

namespace {

void clearLayoutItems(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (item->layout())
            clearLayoutItems(item->layout());
        delete item->widget();
        delete item;
    }
}

} // namespace

void clearCatalogRows(QWidget *rows)
{
    if (rows && rows->layout())
        clearLayoutItems(rows->layout());
}

CatalogRule::CatalogRule(QWidget *parent) : QWidget(parent)
{
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CatalogRule::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), PvTheme::of(this).divider);
}

QWidget *catalogSection(const QString &title, const QString &subtitle, PvIconData icon, QWidget *body,
                        QWidget *trailing)
{
    PvCardOptions options;
    options.title = title;
    options.subtitle = subtitle;
    options.icon = icon;
    options.trailing = trailing;
    return new PvCard(body, options);
}

QWidget *productThumb(const std::optional<QString> &url, int size)
{
    auto *fallback = new PvIcon(CatalogIcons::image, size / 2.0, PvTheme::of().textMuted);
    return new PvRemoteImage(ImageUrls::resolve(url), size, fallback, true);
}

BytesThumb::BytesThumb(const QByteArray &bytes, int size, QWidget *parent) : QWidget(parent), _size(size)
{
    _picture.loadFromData(bytes);
    setFixedSize(size, size);
}

void BytesThumb::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(rect(), PvRadius::rBase, PvRadius::rBase);
    p.setClipPath(clip);
    const PvTheme &theme = PvTheme::of(this);
    p.fillRect(rect(), theme.surfaceAlt);
    if (!_picture.isNull()) {
        const QImage scaled = _picture.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        p.drawImage(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
    }
}

std::optional<QString> productPictureUrl(const Product &product)
{
    return product.thumbnailUrl ? product.thumbnailUrl : product.imageUrl;
}

} // namespace pv::catalog
