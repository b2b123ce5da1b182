#include "features/customers/show/customer_show_page.h"

#include "features/common/party/page/customer_notes_card.h"
#include "features/common/tags/tag_controls.h"
#include "data/repositories/tags_repository.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "core/links/url_launcher.h"
#include "data/repositories/customers_repository.h"
#include "data/repositories/repositories.h"
#include "features/common/party/contacts_format.h"
#include "features/common/party/customer_fields.h"
#include "features/common/party/form/enterprise_verdicts.h"
#include "features/common/party/layout_reset.h"
#include "features/common/party/list/list_chrome.h"
#include "features/common/party/page/mobile_party_show.h"
#include "features/common/party/page/party_document_kinds.h"
#include "features/common/party/page/party_page_figures.h"
#include "features/common/party/page/party_page_parts.h"
#include "features/common/party/page/two_column.h"
#include "features/customers/show/customer_show_controller.h"
#include "theme/pv_breakpoint.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/label.h"
#include "ui/components/loaders.h"
#include "ui/components/popover.h"
#include "ui/components/tabs.h"
#include "ui/navigation/tour_targets.h"
#include "ui/views/cards/card.h"
#include "ui/views/layout/layout_primitives.h"

#include <QDate>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pv::customers {
using namespace pv::party;

namespace customer_show_page {

QString idPath(qint64 id, const char *suffix = "") { return QStringLiteral("/customers/") + QString::number(id) + QString::fromLatin1(suffix); }

// "notify_email" and "notify_sms" are on only as true or the integer 1.
bool notifyOn(const Customer &c, const char *key)
{
    const Json &raw = c.raw.get();
    if (!raw.is_object() || !raw.contains(key))
        return false;
    const Json &v = raw[key];
    return (v.is_boolean() && v.get<bool>()) || (v.is_number_integer() && v.get<qint64>() == 1);
}

PvLabel *plain(const QString &text, bool strong = false, bool mono = false)
{
    auto *label = new PvLabel(text.trimmed().isEmpty() ? QStringLiteral("-") : text, [strong, mono](const PvTheme &t) {
        if (mono)
            return PvText::mono(t.text, 12);
        return PvText::sm(t.text, strong ? 600 : 400);
    });
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(!mono);
    return label;
}

QWidget *card(const QString &title, PvIconData icon, QList<QWidget *> rows)
{
    auto *body = new QWidget;
    auto *col = new QVBoxLayout(body);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(PvSpace::s2);
    for (QWidget *row : rows)
        col->addWidget(row);
    PvCardOptions o;
    o.title = title;
    o.icon = icon;
    return new PvCard(body, o);
}

QCoro::Task<void> openLink(QString url)
{
    co_await UrlLauncher::open(QUrl(url));
}

} // namespace customer_show_page

using namespace customer_show_page;

CustomerShowPage::CustomerShowPage(Repositories &repositories, qint64 customerId, ContactsNav nav, QWidget *parent)
    : QWidget(parent)
    , _controller(new CustomerShowController(this, repositories, customerId, std::move(nav)))
{
    setObjectName(QStringLiteral("pv-customer-show"));
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *body = new QWidget;
    _slot = new QVBoxLayout(body);
    const int pad = listPagePadding(1280);
    _slot->setContentsMargins(pad, pad, pad, pad);
    scroll->setWidget(body);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(scroll);
    connect(_controller, &CustomerShowController::changed, this, &CustomerShowPage::redraw);
    redraw();
    detach(_controller->load(), QStringLiteral("customer page"));
}

void CustomerShowPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool phone = PvBreakpoint::forWidth(width()) == PvBreakpoint::mobile;
    if (phone != _phone) {
        _phone = phone;
        redraw();
    }
}

void CustomerShowPage::redraw()
{
    resetLayout(_slot);
    const int pad = _phone ? PvSpace::s2 : listPagePadding(1280);
    _slot->setContentsMargins(pad, pad, pad, pad);
    const auto &c = *_controller;
    if (c.error()) {
        _shown = QStringLiteral("error");
        _slot->addWidget(buildError());
    } else if (c.loading() || !c.customer()) {
        _shown = QStringLiteral("loading");
        _slot->addWidget(buildSkeleton());
    } else if (_phone) {
        _shown = QStringLiteral("phone");
        _slot->addWidget(buildPhone());
        return;
    } else {
        _shown = QStringLiteral("page");
        _slot->addWidget(buildPage());
    }
    _slot->addStretch(1);
}

QWidget *CustomerShowPage::buildError()
{
    auto *box = new QWidget;
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(PvSpace::s4);
    QPointer<CustomerShowController> c(_controller);
    col->addWidget(new ListErrorState(*_controller->error(), PV_TR_NOOP(QStringLiteral("Chargement impossible")), [c] {
        if (c)
            detach(c->load(), QStringLiteral("customer page"));
    }, {}));
    PvButtonOptions back;
    back.variant = PvButtonVariant::secondary;
    back.icon = PvIconData{0xE5C4};
    auto *button = new PvButton(PV_TR_NOOP(QStringLiteral("Retour aux clients")), [c] {
        if (c)
            c->nav().back(QStringLiteral("/customers"));
    }, back);
    col->addWidget(button, 0, Qt::AlignLeft);
    return box;
}

QWidget *CustomerShowPage::buildSkeleton()
{
    auto *box = new QWidget;
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(PvSpace::s4);
    auto *top = new QWidget;
    auto *row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(PvSpace::s4);
    row->addWidget(new PvSkeleton({.width = 56, .height = 56, .radius = 16}));
    auto *lines = new QVBoxLayout;
    lines->addWidget(new PvSkeleton({.width = 220, .height = 18}));
    lines->addWidget(new PvSkeleton({.width = 140, .height = 14}));
    row->addLayout(lines, 1);
    col->addWidget(new PvCard(top));
    auto *more = new QWidget;
    auto *m = new QVBoxLayout(more);
    m->setContentsMargins(0, 0, 0, 0);
    m->setSpacing(PvSpace::s3);
    for (int i = 0; i < 6; ++i)
        m->addWidget(new PvSkeleton({.height = 14}));
    col->addWidget(new PvCard(more));
    return box;
}

QWidget *CustomerShowPage::headerActions()
{
    const Customer &customer = *_controller->customer();
    const qint64 id = customer.id;
    QPointer<CustomerShowController> c(_controller);
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(PvSpace::s2);
    PvButtonOptions edit;
    edit.variant = PvButtonVariant::secondary;
    edit.size = PvButtonSize::sm;
    edit.icon = PvIconData{0xE3C9};
    row->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Modifier")), [c, id] { if (c) c->nav().go(idPath(id, "/edit")); }, edit));
    PvButtonOptions invoice;
    invoice.size = PvButtonSize::sm;
    invoice.icon = PvIconData{0xE145};
    row->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Créer une facture")), [c, id] {
        if (c)
            c->nav().go(QStringLiteral("/documents/invoices/create?customer_id=") + QString::number(id));
    }, invoice));
    const QString email = customer.email.value_or(QString()).trimmed();
    auto *menu = new PvDropdownMenu(
        [](PvDropdownMenu *, std::function<void()> open) -> QWidget * {
            return new PvIconButton(PvIconData{0xE5D3}, std::move(open), {.size = 32, .outlined = true});
        },
        [c, id, email]() {
            PvMenuEntries e;
            if (!c)
                return e;
            PvMenuItem quote{.label = PV_TR_NOOP(QStringLiteral("Créer un devis")), .icon = PvIconData{0xE873}};
            quote.onTap = [c, id] {
                if (c)
                    c->nav().go(QStringLiteral("/documents/quotes/create?customer_id=") + QString::number(id));
            };
            e.push_back(quote);
            PvMenuItem peppol{.label = c->verifying() ? QStringLiteral("Vérification...") : QStringLiteral("Vérifier sur Peppol"),
                              .icon = PvIconData{0xE8B6}};
            peppol.enabled = !c->verifying();
            peppol.onTap = [c] { if (c) detach(c->verifyPeppol(), QStringLiteral("customer peppol")); };
            e.push_back(peppol);
            if (!email.isEmpty()) {
                PvMenuItem mail{.label = PV_TR_NOOP(QStringLiteral("Envoyer un e-mail")), .icon = PvIconData{0xE158}};
                mail.onTap = [email] {
                    if (const auto link = partyContactLink(QStringLiteral("mailto"), email))
                        detach(openLink(*link), QStringLiteral("customer e-mail"));
                };
                e.push_back(mail);
            }
            e.push_back(PvMenuDivider{});
            PvMenuItem remove{.label = PV_TR_NOOP(QStringLiteral("Supprimer")), .icon = PvIconData{0xE872}};
            remove.danger = true;
            remove.onTap = [c] { if (c) detach(c->remove(), QStringLiteral("customer delete")); };
            e.push_back(remove);
            return e;
        },
        PvDropdownOptions{.alignRight = true, .width = 220});
    row->addWidget(menu);
    return box;
}

QWidget *CustomerShowPage::buildPage()
{
    const Customer &customer = *_controller->customer();
    QPointer<CustomerShowController> c(_controller);
    auto *box = new QWidget;
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(PvSpace::s4);

    PartyShowHeaderOptions h;
    h.name = customer.displayName;
    h.code = customer.customerCode;
    h.archived = customer.isArchived;
    h.peppolIdentity = customerPeppolIdentity(customer);
    h.countryCode = customerCountryCode(customer);
    h.countryName = customer.country ? std::optional<QString>(customer.country->name) : std::nullopt;
    h.email = customer.email;
    h.phone = customer.phone;
    h.companyNumber = customer.vatNumber;
    h.onBack = [c] { if (c) c->nav().back(QStringLiteral("/customers")); };
    h.status = customer.enterpriseStatus;
    if (!customer.isIndividual) {
        CustomersRepository *customers = _controller->repositories().customers.get();
        const qint64 id = customer.id;
        h.verify = [customers, id](bool refresh) { return customers->verifyStatus(id, refresh); };
    }
    if (customer.isProvisional())
        h.extraBadges << new PvBadge(pv::tr(QStringLiteral("Provisoire")), {.variant = PvBadgeVariant::warning});
    else if (customer.hasPendingOfflineChange())
        h.extraBadges << new PvBadge(pv::tr(QStringLiteral("En attente de synchronisation")), {.variant = PvBadgeVariant::info});
    if (customer.vatRegime)
        h.extraBadges << new PvBadge(pv::tr(Customer::vatRegimeLabel(customer.vatRegime)), {.variant = PvBadgeVariant::indigo});
    h.actions = {headerActions()};
    auto *header = new PartyShowHeader(h);
    pvMarkTourTarget(header, QStringLiteral("customers.show.header"));
    col->addWidget(header);

    std::vector<PvTab> tabs{{QStringLiteral("Informations"), PvIconData{0xE88E}, std::nullopt},
                            {QStringLiteral("Documents"), PvIconData{0xE873}, int(_controller->shownDetail().documents.size())},
                            {QStringLiteral("Transactions"), PvIconData{0xE8A1}, std::nullopt},
                            {QStringLiteral("Statistiques"), PvIconData{0xE26B}, std::nullopt}};
    auto *bar = new PvUnderlineTabs(tabs, _controller->tab(), [c](int index) { if (c) c->setTab(index); });
    PvCardOptions barCard;
    barCard.padding = QMargins(PvSpace::s2, 0, PvSpace::s2, 0);
    col->addWidget(new PvCard(bar, barCard));
    col->addWidget(buildTab());
    return box;
}

QWidget *CustomerShowPage::buildTab()
{
    QPointer<CustomerShowController> c(_controller);
    const PartyDetail &detail = _controller->shownDetail();
    switch (_controller->tab()) {
    case CustomerShowController::documentsTab: {
        PartyDocumentsTableOptions o;
        for (const PartyDocument &doc : detail.documents)
            o.documents.append(PartyDocumentRow::fromJson(doc.toJson()));
        o.onOpen = [c, detail](const PartyDocumentRow &row) {
            if (c)
                c->nav().push(partyDocumentPathById(row.id, detail.documents));
        };
        QWidget *table = partyDocumentsTable(o);
        table->setMinimumHeight(320);
        return table;
    }
    case CustomerShowController::transactionsTab: {
        PartyTransactionsTableOptions o;
        o.rows = _controller->transactions().value_or(QList<Transaction>{});
        o.loading = !_controller->transactions() && !_controller->transactionsError();
        o.error = _controller->transactionsError();
        o.onRetry = [c] { if (c) detach(c->loadTransactions(), QStringLiteral("customer transactions")); };
        QWidget *table = partyTransactionsTable(o);
        table->setMinimumHeight(320);
        return table;
    }
    case CustomerShowController::statisticsTab:
        return statsTab();
    default:
        return infoTab();
    }
}

QWidget *CustomerShowPage::infoTab()
{
    const Customer &cu = *_controller->customer();
    const PartyDetail &detail = _controller->shownDetail();
    const std::optional<QString> code = customerCountryCode(cu);

    QList<QWidget *> contact;
    const QString email = cu.email.value_or(QString()).trimmed();
    if (const auto link = partyContactLink(QStringLiteral("mailto"), email))
        contact << new InfoRow(PV_TR_NOOP(QStringLiteral("E-mail")), new PvLink(email, {.onTap = [link] { detach(openLink(*link), QStringLiteral("customer e-mail")); }}),
                               PvIconData{0xE158});
    else
        contact << InfoRow::text(PV_TR_NOOP(QStringLiteral("E-mail")), QString(), PvIconData{0xE158});
    // The number stays selectable text: "tel:" addresses are not handed to the system.
    contact << InfoRow::text(PV_TR_NOOP(QStringLiteral("Téléphone")), cu.phone.value_or(QString()), PvIconData{0xE0CD});
    const QString mobile = cu.mobile.value_or(QString()).trimmed();
    if (!mobile.isEmpty() && mobile != cu.phone.value_or(QString()).trimmed())
        contact << InfoRow::text(PV_TR_NOOP(QStringLiteral("Mobile")), mobile, PvIconData{0xE32C});
    QStringList address;
    if (!cu.address.value_or(QString()).trimmed().isEmpty())
        address << cu.address->trimmed();
    const QString city = QStringList{cu.postalCode.value_or(QString()).trimmed(), cu.city.value_or(QString()).trimmed()}
                             .join(QLatin1Char(' '))
                             .trimmed();
    if (!city.isEmpty())
        address << city;
    contact << InfoRow::text(PV_TR_NOOP(QStringLiteral("Adresse")), address.join(QStringLiteral(", ")), PvIconData{0xE55F});
    contact << InfoRow::text(PV_TR_NOOP(QStringLiteral("Pays")), cu.country ? cu.country->name : QString(), PvIconData{0xE80B});
    QString language;
    if (_controller->language())
        language = _controller->language()->name;
    else if (cu.languageId)
        language = pv::tr(QStringLiteral("Langue #{languageId}"), {{QStringLiteral("languageId"), QString::number(*cu.languageId)}});
    contact << InfoRow::text(PV_TR_NOOP(QStringLiteral("Langue")), language, PvIconData{0xE8E2});

    QList<QWidget *> company;
    company << new InfoRow(PV_TR_NOOP(QStringLiteral("Type")),
                           new PvBadge(pv::tr(cu.isIndividual ? QStringLiteral("Particulier") : QStringLiteral("Entreprise")),
                                       {.variant = cu.isIndividual ? PvBadgeVariant::info : PvBadgeVariant::indigo,
                                        .icon = cu.isIndividual ? PvIconData{0xE7FD} : PvIconData{0xE0AF}}));
    company << InfoRow::text(PV_TR_NOOP(QStringLiteral("Nom de la société")), cu.company.value_or(QString()));
    company << InfoRow::text(PV_TR_NOOP(QStringLiteral("Contact")), cu.fullName());
    company << new InfoRow(PV_TR_NOOP(QStringLiteral("Numéro de TVA")), plain(cu.vatNumber.value_or(QString()), false, true));
    company << new InfoRow(PV_TR_NOOP(QStringLiteral("Code client")), plain(cu.customerCode.value_or(QString()), false, true));
    company << new InfoRow(PV_TR_NOOP(QStringLiteral("Régime TVA du client")),
                           new PvBadge(pv::tr(Customer::vatRegimeLabel(cu.vatRegime)), {.variant = PvBadgeVariant::indigo}));
    const QString reason = cu.vatReasonLabel.value_or(QString()).trimmed();
    company << InfoRow::text(PV_TR_NOOP(QStringLiteral("Motif TVA des documents")), reason.isEmpty() ? pv::tr(QStringLiteral("TVA applicable")) : reason);
    if (!cu.vatExemptionMention.value_or(QString()).trimmed().isEmpty())
        company << InfoRow::text(PV_TR_NOOP(QStringLiteral("Mention d'exemption")), *cu.vatExemptionMention);
    company << InfoRow::text(PV_TR_NOOP(QStringLiteral("Intracommunautaire")), pv::tr(cu.isIntracom ? QStringLiteral("Oui") : QStringLiteral("Non")));
    company << InfoRow::text(PV_TR_NOOP(QStringLiteral("Créé le")),
                             cu.createdAt ? formatDateBe(cu.createdAt->toLocalTime().date()) : QString());

    QList<QWidget *> left{card(PV_TR_NOOP(QStringLiteral("Coordonnées")), PvIconData{0xE0BA}, contact),
                          card(PV_TR_NOOP(QStringLiteral("Société et facturation")), PvIconData{0xE0AF}, company)};

    QPointer<CustomerShowController> c(_controller);
    auto *peppolBox = new QWidget;
    auto *pcol = new QVBoxLayout(peppolBox);
    pcol->setContentsMargins(0, 0, 0, 0);
    pcol->setSpacing(PvSpace::s2);
    const QString identity = customerPeppolIdentity(cu);
    if (!identity.isEmpty()) {
        pcol->addWidget(new PvBanner(PV_TR_NOOP(QStringLiteral("Identifiant Peppol trouvé")), PvBannerVariant::success,
                                     {.message = identity, .icon = PvIconData{0xE86C}}));
        if (cu.peppol.validatedAt)
            pcol->addWidget(new PvLabel(pv::tr(QStringLiteral("Validé le {validatedAt}"),
                                               {{QStringLiteral("validatedAt"), formatDateBe(cu.peppol.validatedAt->toLocalTime().date())}}),
                                        [](const PvTheme &t) { return PvText::xs(t.textSecondary); }));
    } else {
        pcol->addWidget(new PvBanner(PV_TR_NOOP(QStringLiteral("Aucun identifiant Peppol")), PvBannerVariant::warning,
                                     {.message = PV_TR_NOOP(QStringLiteral("Lancez une recherche sur l'annuaire Peppol à partir du numéro de TVA."))}));
    }
    PvButtonOptions verify;
    verify.variant = PvButtonVariant::secondary;
    verify.size = PvButtonSize::sm;
    verify.icon = PvIconData{0xE8B6};
    verify.loading = _controller->verifying();
    pcol->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Vérifier sur Peppol")), [c] {
        if (c)
            detach(c->verifyPeppol(), QStringLiteral("customer peppol"));
    }, verify), 0, Qt::AlignLeft);

    const PartyStats &stats = detail.stats;
    auto *unpaid = new PvLabel(formatMoneyBe(stats.totalUnpaid), [over = stats.totalUnpaid > 0](const PvTheme &t) {
        return PvText::sm(over ? t.ink(PvFixed::color(PvFixed::red600)) : t.text, 700);
    });
    QList<QWidget *> summary{
        new InfoRow(PV_TR_NOOP(QStringLiteral("Chiffre d'affaires")), plain(formatMoneyBe(stats.totalSpent), true)),
        new InfoRow(PV_TR_NOOP(QStringLiteral("Impayés")), unpaid),
        InfoRow::text(PV_TR_NOOP(QStringLiteral("Documents")), QString::number(detail.documents.size())),
        InfoRow::text(PV_TR_NOOP(QStringLiteral("Panier moyen")), formatMoneyBe(stats.averageBasket)),
        InfoRow::text(PV_TR_NOOP(QStringLiteral("Dernier achat")),
                      stats.lastPurchaseDate ? formatDateBe(stats.lastPurchaseDate->toLocalTime().date()) : QString()),
    };
    QList<QWidget *> notices{
        InfoRow::text(PV_TR_NOOP(QStringLiteral("Par e-mail")), pv::tr(notifyOn(cu, "notify_email") ? QStringLiteral("Activées") : QStringLiteral("Désactivées"))),
        InfoRow::text(PV_TR_NOOP(QStringLiteral("Par SMS")), pv::tr(notifyOn(cu, "notify_sms") ? QStringLiteral("Activées") : QStringLiteral("Désactivées"))),
        InfoRow::text(PV_TR_NOOP(QStringLiteral("Date de naissance")), cu.birthdate ? formatDateBe(cu.birthdate->date()) : QString()),
    };
    QList<QWidget *> right{card(PV_TR_NOOP(QStringLiteral("Peppol")), PvIconData{0xE0BE}, {peppolBox}),
                           card(PV_TR_NOOP(QStringLiteral("Résumé")), PvIconData{0xE26B}, summary),
                           card(PV_TR_NOOP(QStringLiteral("Notifications")), PvIconData{0xE7F4}, notices),
                           tagsCard(cu),
                           new CustomerNotesCard(*_controller->repositories().customers, cu.id, false)};
    return new TwoColumn(left, right, 1024, 1.0 / 3, 24);
}

QWidget *CustomerShowPage::tagsCard(const Customer &cu)
{
    TagsRepository &tags = *_controller->repositories().tags;
    const QList<Tag> current = tags.tagsOf(TaggableType::customer, cu.id, cu.raw);
    // The tags kit's card brings its own frame and title.
    return new tags::EntityTagsCard(tags, TaggableType::customer, cu.id, current);
}

QWidget *CustomerShowPage::statsTab()
{
    const PartyDetail &detail = _controller->shownDetail();
    auto *box = new QWidget;
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(24);
    col->addWidget(partyStatsRow(detail.stats, int(detail.documents.size()), QStringLiteral("Chiffre d'affaires")));
    QMap<QString, double> series;
    for (const auto &[key, amount] : detail.spendingSeries)
        series.insert(key, amount);
    col->addWidget(new PartySeriesCard(series, QStringLiteral("Chiffre d'affaires par mois")));
    return box;
}

QWidget *CustomerShowPage::buildPhone()
{
    const Customer &cu = *_controller->customer();
    QPointer<CustomerShowController> c(_controller);
    MobilePartyShowOptions o;
    o.name = cu.displayName;
    o.countryCode = customerCountryCode(cu);
    const QString raw = customerRawVat(cu);
    const QString vat = raw.isEmpty() ? cu.vatNumber.value_or(QString()) : raw;
    if (!vat.isEmpty())
        o.companyNumber = vat;
    o.email = cu.email;
    o.phone = cu.phone;
    QStringList parts;
    for (const QString &part : {cu.address.value_or(QString()).trimmed(),
                                QStringList{cu.postalCode.value_or(QString()).trimmed(), cu.city.value_or(QString()).trimmed()}
                                    .join(QLatin1Char(' '))
                                    .trimmed(),
                                cu.country ? cu.country->name.trimmed() : QString()})
        if (!part.isEmpty())
            parts << part;
    if (!parts.isEmpty())
        o.address = parts.join(QStringLiteral(", "));
    o.detail = _controller->shownDetail();
    o.enterpriseStatus = cu.enterpriseStatus;
    o.showVerdict = showEnterpriseVerdict(o.companyNumber, cu.isIndividual);
    o.vatInvalid = customerVatInvalid(cu);
    o.onBack = [c] { if (c) c->nav().back(QStringLiteral("/customers")); };
    const qint64 id = cu.id;
    o.onEdit = [c, id] { if (c) c->nav().go(idPath(id, "/edit")); };
    o.onOpenDocument = [c](const PartyDocument &doc) { if (c) c->nav().push(partyDocumentPath(doc)); };
    o.today = QDate::currentDate();
    o.extraSections = {{QStringLiteral("Notes"), new CustomerNotesCard(*_controller->repositories().customers, id, true)}};
    return new MobilePartyShow(o);
}

} // namespace pv::customers
