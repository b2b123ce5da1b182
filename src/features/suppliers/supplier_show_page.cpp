#include "features/suppliers/supplier_show_page.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "features/suppliers/supplier_show_controller.h"
#include "theme/pv_breakpoint.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/avatar.h"
#include "ui/components/button.h"
#include "ui/components/empty_state.h"
#include "ui/components/fa_icons.h"
#include "ui/components/label.h"
#include "ui/components/loaders.h"
#include "ui/components/modal.h"
#include "ui/components/popover.h"
#include "ui/components/toast.h"
#include "ui/navigation/tour_targets.h"
#include "ui/views/cards/card.h"
#include "ui/views/layout/hairline.h"
#include "ui/views/ops/ops_shared.h"
#include "ui/views/phone/mobile_controls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace pv::suppliers {

namespace {

PvIconData showGlyph(const char *name)
{
    return FaIcons::byName(QString::fromLatin1(name)).value_or(FaIcons::kDefault);
}

// A text counts when present and not blank.
bool present(const std::optional<QString> &text)
{
    return text && !text->trimmed().isEmpty();
}

QWidget *keyValues(const QList<std::pair<QString, QString>> &rows)
{
    auto *box = new QWidget;
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(10);
    int line = 0;
    for (const auto &[key, value] : rows) {
        grid->addWidget(PvLabel::translated(key, [](const PvTheme &t) { return PvText::sm(t.textMuted); }), line, 0);
        grid->addWidget(new PvLabel(value.isEmpty() ? QStringLiteral("—") : value,
                                    [](const PvTheme &t) { return PvText::sm(t.text, 500); }, 0),
                        line, 1);
        ++line;
    }
    grid->setColumnStretch(1, 1);
    return box;
}

QWidget *card(const QString &title, QWidget *child)
{
    PvCardOptions options;
    options.title = title;
    return new PvCard(child, options);
}

} // namespace

SupplierShowPage::SupplierShowPage(Repositories &repos, qint64 supplierId, QWidget *parent)
    : QWidget(parent)
    , _controller(new SupplierShowController(repos, this, supplierId))
{
    _root = new QVBoxLayout(this);
    _root->setContentsMargins(0, 0, 0, 0);
    connect(_controller, &SupplierShowController::changed, this, &SupplierShowPage::refresh);
    connect(_controller, &SupplierShowController::toast, this, [this](const QString &message, bool success) {
        PvToast::show(this, message, PvToastOptions{.type = success ? PvToastType::success : PvToastType::error});
    });
    refresh();
    detach(_controller->load(), QStringLiteral("supplier page load"));
}

void SupplierShowPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The window's width decides, so that a rebuilt page cannot flip it back.
    const bool narrow = PvBreakpoint::of(this) == PvBreakpoint::mobile;
    if (narrow == _narrow)
        return;
    _narrow = narrow;
    QPointer<SupplierShowPage> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->refresh();
    });
}

void SupplierShowPage::refresh()
{
    if (_current) {
        _root->removeWidget(_current);
        _current->deleteLater();
    }
    QPointer<SupplierShowController> controller(_controller);
    if (_controller->error()) {
        auto *box = new QWidget;
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(16);
        column->addWidget(PvLabel::translated(PV_TR_NOOP(QStringLiteral("Chargement impossible")),
                                              [](const PvTheme &t) { return PvText::lg(t.text); }));
        column->addWidget(new OpsErrorState(*_controller->error(), [controller] {
            if (controller)
                detach(controller->load(), QStringLiteral("supplier page load"));
        }));
        PvButtonOptions back;
        back.variant = PvButtonVariant::secondary;
        back.icon = showGlyph("arrow-left");
        column->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Retour aux fournisseurs")),
                                       [this] { opsGo(this, QStringLiteral("/suppliers")); }, back),
                          0, Qt::AlignLeft);
        column->addStretch(1);
        _current = new OpsPage(box);
    } else if (_controller->loading() || !_controller->supplier()) {
        _current = new OpsPage(PvSkeleton::lines(14, 8));
    } else {
        _current = new OpsPage(buildPage());
    }
    _root->addWidget(_current);
}

QWidget *SupplierShowPage::buildPage()
{
    const Supplier &supplier = *_controller->supplier();
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    const bool narrow = _narrow;
    auto *headBody = new QWidget;
    auto *outerHead = new QVBoxLayout(headBody);
    outerHead->setContentsMargins(0, 0, 0, 0);
    outerHead->setSpacing(12);
    auto *head = new QHBoxLayout;
    outerHead->addLayout(head);
    head->setContentsMargins(0, 0, 0, 0);
    head->setSpacing(14);
    head->addWidget(new PvEntityAvatar(supplier.displayName, 48));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new PvLabel(supplier.displayName, [](const PvTheme &t) { return PvText::xl(t.text); }, 0));
    QStringList facts;
    for (const auto &fact : {supplier.supplierCode, supplier.vatNumber, supplier.city}) {
        if (present(fact))
            facts.append(fact->trimmed());
    }
    texts->addWidget(new PvLabel(facts.join(QStringLiteral(" · ")),
                                 [](const PvTheme &t) { return PvText::sm(t.textMuted); }, 0));
    head->addLayout(texts, 1);
    if (supplier.isArchived)
        head->addWidget(new PvMobileStatusBadge(pv::tr("Archivé"), PvTheme::of(this).textMuted));
    PvButtonOptions purchase;
    purchase.icon = showGlyph("plus");
    const qint64 id = supplier.id;
    auto *newPurchase = new PvButton(PV_TR_NOOP(QStringLiteral("Nouvel achat")), [this, id] {
        opsGo(this, QStringLiteral("/documents/purchases/create?supplier_id=%1").arg(id));
    }, purchase);
    PvButtonOptions editLook;
    editLook.variant = PvButtonVariant::secondary;
    auto *edit = new PvButton(PV_TR_NOOP(QStringLiteral("Modifier")), [this, id] {
        opsGo(this, QStringLiteral("/suppliers/%1/edit").arg(id));
    }, editLook);
    pvMarkTourTarget(edit, QStringLiteral("suppliers.show.edit"));
    QPointer<SupplierShowController> ctrl(_controller);
    QPointer<SupplierShowPage> self(this);
    const auto deleteSupplier = [ctrl, self] {
        if (!ctrl || !self)
            return;
        detach([](QPointer<SupplierShowController> ctrl, QPointer<SupplierShowPage> self) -> QCoro::Task<void> {
            auto removing = ctrl->remove([self]() -> QCoro::Task<bool> {
                if (!self)
                    co_return false;
                PvConfirmOptions o;
                o.message = PV_TR_NOOP(QStringLiteral("Êtes-vous sûr de vouloir supprimer ce fournisseur ?"));
                o.confirmLabel = PV_TR_NOOP(QStringLiteral("Supprimer"));
                o.danger = true;
                auto asking = showPvConfirm(self, PV_TR_NOOP(QStringLiteral("Confirmer la suppression")), o);
                const std::optional<bool> answer = co_await std::move(asking);
                co_return answer.value_or(false);
            });
            const bool gone = co_await std::move(removing);
            if (gone && self)
                opsGo(self, QStringLiteral("/suppliers"));
        }(ctrl, self), QStringLiteral("supplier deletion"));
    };
    auto *more = new PvDropdownMenu(
        [](PvDropdownMenu *, std::function<void()> open) -> QWidget * {
            PvIconButtonOptions look;
            look.size = 32;
            look.tooltip = PV_TR_NOOP(QStringLiteral("Plus d'actions"));
            return new PvIconButton(showGlyph("ellipsis-vertical"), std::move(open), look);
        },
        [ctrl, deleteSupplier] { return ctrl ? ctrl->menuEntries(deleteSupplier) : PvMenuEntries(); });
    // Phones put the actions under the name.
    if (narrow) {
        auto *actions = new QHBoxLayout;
        actions->setSpacing(8);
        actions->addWidget(edit);
        actions->addWidget(newPurchase);
        actions->addWidget(more);
        actions->addStretch(1);
        outerHead->addLayout(actions);
    } else {
        head->addWidget(edit);
        head->addWidget(newPurchase);
        head->addWidget(more);
    }
    auto *header = new PvCard(headBody);
    pvMarkTourTarget(header, QStringLiteral("suppliers.show.header"));
    column->addWidget(header);

    QPointer<SupplierShowController> controller(_controller);
    const QList<PvMobileChip> tabItems{PvMobileChip{0, pv::tr("Informations"), {}, {}, {}, {}},
                                       PvMobileChip{1, pv::tr("Documents"), {}, {}, {}, {}},
                                       PvMobileChip{2, pv::tr("Transactions"), {}, {}, {}, {}},
                                       PvMobileChip{3, pv::tr("Statistiques"), {}, {}, {}, {}}};
    auto select = [controller](const QVariant &value) {
        if (controller)
            QTimer::singleShot(0, controller, [controller, value] {
                if (controller)
                    controller->setTab(value.toInt());
            });
    };
    QWidget *tabs = nullptr;
    if (narrow) {
        // A scrolling row of chips: the four labels never fit a phone's width.
        tabs = new PvMobileChips(tabItems, QVariant(_controller->tab()), [select](std::optional<QVariant> value) {
            if (value)
                select(*value);
        });
    } else {
        auto *segmented = new PvMobileSegmented(tabItems, _controller->tab(), select);
        segmented->setMaximumWidth(560);
        tabs = segmented;
    }
    column->addWidget(tabs);
    switch (_controller->tab()) {
    case 1: column->addWidget(documentsTab()); break;
    case 2: column->addWidget(transactionsTab()); break;
    case 3: column->addWidget(statisticsTab()); break;
    default: column->addWidget(infoTab()); break;
    }
    column->addStretch(1);
    return box;
}

QWidget *SupplierShowPage::infoTab()
{
    const Supplier &s = *_controller->supplier();
    QStringList address;
    for (const auto &part : {s.address, s.postalCode, s.city}) {
        if (present(part))
            address.append(part->trimmed());
    }
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(card(PV_TR_NOOP(QStringLiteral("Coordonnées")),
                           keyValues({{PV_TR_NOOP(QStringLiteral("Email")), s.email.value_or(QString())},
                                      {PV_TR_NOOP(QStringLiteral("Téléphone")), s.phone.value_or(QString())},
                                      {PV_TR_NOOP(QStringLiteral("Adresse")), address.join(QStringLiteral(", "))},
                                      {PV_TR_NOOP(QStringLiteral("N° de TVA")), s.vatNumber.value_or(QString())},
                                      {PV_TR_NOOP(QStringLiteral("IBAN")), s.iban.value_or(QString())},
                                      {PV_TR_NOOP(QStringLiteral("Personne de contact")),
                                       s.contactPerson.value_or(QString())}})));
    column->addWidget(card(PV_TR_NOOP(QStringLiteral("Automatisation")),
                           keyValues({{PV_TR_NOOP(QStringLiteral("Mode de paiement")), _controller->paymentTypeText()},
                                      {PV_TR_NOOP(QStringLiteral("Catégorie d'achat")),
                                       _controller->purchaseCategoryText()}})));
    return box;
}

QWidget *SupplierShowPage::documentsTab()
{
    const QList<PartyDocument> &documents = _controller->detail().documents;
    if (documents.isEmpty())
        return new PvEmptyState(showGlyph("file-lines"), PV_TR_NOOP(QStringLiteral("Aucun document")));
    QList<std::pair<QString, QString>> rows;
    for (const PartyDocument &document : documents)
        rows.append({document.documentNumber, opsMoney(document.total)});
    return card(PV_TR_NOOP(QStringLiteral("Documents")), keyValues(rows));
}

QWidget *SupplierShowPage::transactionsTab()
{
    QPointer<SupplierShowController> controller(_controller);
    if (_controller->transactionsError()) {
        return new OpsErrorState(*_controller->transactionsError(), [controller] {
            if (controller)
                detach(controller->loadTransactions(), QStringLiteral("supplier transactions"));
        });
    }
    if (_controller->transactionsLoading())
        return new PvSpinner(24);
    const QList<Transaction> rows = _controller->transactions().value_or(QList<Transaction>());
    if (rows.isEmpty())
        return new PvEmptyState(showGlyph("money-bill-wave"), PV_TR_NOOP(QStringLiteral("Aucune transaction")));
    QList<std::pair<QString, QString>> lines;
    for (const Transaction &tx : rows)
        lines.append({tx.documentNumber.value_or(opsDateSlash(tx.date ? std::optional<QDate>(tx.date->date())
                                                                      : std::nullopt)),
                      opsMoney(tx.amount)});
    return card(PV_TR_NOOP(QStringLiteral("Transactions")), keyValues(lines));
}

QWidget *SupplierShowPage::statisticsTab()
{
    const PartyStats &stats = _controller->detail().stats;
    return card(PV_TR_NOOP(QStringLiteral("Statistiques")),
                keyValues({{PV_TR_NOOP(QStringLiteral("Total dépensé")), opsMoney(stats.totalSpent)},
                           {PV_TR_NOOP(QStringLiteral("Panier moyen")), opsMoney(stats.averageBasket)},
                           {PV_TR_NOOP(QStringLiteral("Nombre d'achats")), QString::number(stats.purchasesCount)},
                           {PV_TR_NOOP(QStringLiteral("Total impayé")), opsMoney(stats.totalUnpaid)}}));
}

} // namespace pv::suppliers
