#include "features/catalog/web_only_notice.h"

#include "core/i18n/pv_i18n.h"
#include "core/links/web_addresses.h"
#include "features/catalog/catalog_widgets.h"
#include "platform/launcher/url_launcher.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/label.h"
#include "ui/components/modal.h"
#include "ui/components/overlay_host.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace pv::catalog {

namespace {

inline constexpr PvIconData kCloudUpload{0xE2C3};
inline constexpr PvIconData kOpenInNew{0xE89E};

PvLabel *noticeText(const QString &text, bool italic = false)
{
    auto *label = new PvLabel(text, [italic](const PvTheme &t) {
        PvTextStyle style = PvText::sm(t.textSecondary);
        style.italic = italic;
        return style;
    }, 0);
    label->setWordWrap(true);
    return label;
}

} // namespace

QCoro::Task<void> showWebOnlyModal(QWidget *context, QString message, QString title, QString path, QWidget *extra)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(PvSpace::s4);
    PvBannerOptions block;
    block.message = message;
    block.icon = kCloudUpload;
    column->addWidget(new PvBanner(PV_TR_NOOP(QStringLiteral("Disponible sur le web")), PvBannerVariant::indigo, block));
    if (extra)
        column->addWidget(extra);
    auto *footer = new QWidget;
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(PvSpace::s6, PvSpace::s3, PvSpace::s6, PvSpace::s6);
    row->addStretch();
    QPointer<QWidget> guard(body);
    PvButtonOptions close;
    close.variant = PvButtonVariant::secondary;
    row->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Fermer")), [guard] {
        if (guard)
            PvOverlayEntry::popFrom(guard, std::nullopt);
    }, close));
    PvButtonOptions open;
    open.icon = kOpenInNew;
    // The web application's own address (a setting), opened only as http(s).
    row->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Ouvrir sur le web")), [path] {
        openWebAddress(WebAddresses::join(WebAddresses::webBase(), path).toString());
    }, open));
    PvModalOptions options;
    options.title = title;
    options.icon = kCloudUpload;
    options.size = PvModalSize::md;
    options.footer = footer;
    auto dialog = showPvModal(context, body, options);
    co_await std::move(dialog);
}

QStringList productImportFormatLines()
{
    const QString lines[] = {
        pv::tr(QStringLiteral("id : ID du produit (optionnel, pour mise à jour)")),
        pv::tr(QStringLiteral("name / nom : Nom du produit (obligatoire)")),
        pv::tr(QStringLiteral("reference / ref : Référence produit")),
        pv::tr(QStringLiteral("category / categorie : Nom de la catégorie")),
        pv::tr(QStringLiteral("sale_price / prix_vente : Prix de vente HT")),
        pv::tr(QStringLiteral("buy_price / prix_achat : Prix d'achat HT")),
        pv::tr(QStringLiteral("tax / tva : Taux ou nom de la TVA")),
        pv::tr(QStringLiteral("stock / stock_quantity : Quantité en stock"))};
    QStringList out;
    for (const QString &line : lines)
        out << QStringLiteral("• ") + line;
    return out;
}

QCoro::Task<void> showProductImportNotice(QWidget *context, std::function<void()> downloadTemplate)
{
    auto *help = new QWidget;
    auto *column = new QVBoxLayout(help);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(PvSpace::s1);
    auto *heading = new QHBoxLayout;
    heading->setSpacing(PvSpace::s2);
    heading->addWidget(new PvIcon(PvIconData{0xE88E}, 18, PvTheme::of(context).accent)); // info
    heading->addWidget(new PvLabel(pv::tr(QStringLiteral("Format du fichier")), [](const PvTheme &t) { return PvText::sm(t.text, 600); }), 1);
    column->addLayout(heading);
    for (const QString &line : productImportFormatLines())
        column->addWidget(noticeText(line));
    column->addWidget(noticeText(pv::tr(QStringLiteral("Si l'ID existe dans votre boutique, le produit sera mis à jour. Sinon, un nouveau sera créé.")),
                                 true));
    PvButtonOptions link;
    link.variant = PvButtonVariant::link;
    link.size = PvButtonSize::sm;
    link.icon = CatalogIcons::download;
    QPointer<QWidget> guard(help);
    column->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Télécharger le modèle CSV")), [guard, downloadTemplate] {
        if (guard)
            PvOverlayEntry::popFrom(guard, std::nullopt);
        if (downloadTemplate)
            downloadTemplate();
    }, link), 0, Qt::AlignLeft);
    auto dialog = showWebOnlyModal(
        context,
        pv::tr(QStringLiteral("Glissez votre fichier ici ou cliquez pour parcourir (.xlsx, .xls, .csv). L'import se fait depuis la version web de Pelvaro.")),
        PV_TR_NOOP(QStringLiteral("Importer")), QStringLiteral("/products"), help);
    co_await std::move(dialog);
}

} // namespace pv::catalog
