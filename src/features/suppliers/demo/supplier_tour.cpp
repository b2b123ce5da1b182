#include "features/suppliers/demo/supplier_tour.h"

#include "core/i18n/pv_i18n.h"
#include "data/repositories/repositories.h"
#include "data/repositories/suppliers_repository.h"
#include "features/common/party/party_form/party_form_demo_handle.h"
#include "features/common/party/party_form/party_tour_steps.h"

#include <QPointer>
#include <QSet>
#include <QUrl>
#include <memory>
#include <stdexcept>

namespace pv::suppliers {
using namespace pv::party;

namespace {

const QString kSupplierFormHandle = QStringLiteral("suppliers.form");
const QString kSupplierTourFallback = PV_TR_NOOP(QStringLiteral("Fournisseur de démonstration"));

QString supplierTourPath(const demo::DemoStepContext &context) { return QUrl(context.location()).path(); }

// The step's error as the engine shows it: "Action impossible : {e}".
[[noreturn]] void failSupplierStep(const QString &source) { throw std::runtime_error(pv::tr(source).toStdString()); }

QCoro::Task<PartyFormDemoHandle *> supplierFormHandle(demo::DemoStepContext context)
{
    auto waiting = context.waitForHandleObject(kSupplierFormHandle, [](QObject *object) {
        return qobject_cast<PartyFormDemoHandle *>(object) != nullptr;
    });
    QObject *found = co_await std::move(waiting);
    auto *form = qobject_cast<PartyFormDemoHandle *>(found);
    if (!form)
        failSupplierStep(PV_TR_NOOP(QStringLiteral("Le formulaire fournisseur n'est pas ouvert.")));
    co_return form;
}

QCoro::Task<QString> pickSupplierVat(demo::DemoStepContext context)
{
    const QStringList candidates = supplierTourVatNumbers();
    Repositories *repositories = context.repositories();
    if (!repositories)
        co_return candidates.first();
    try {
        auto listing = repositories->suppliers->list(SupplierListOptions().withPerPage(200));
        const Paginated<Supplier> page = co_await std::move(listing);
        QStringList stored;
        for (const Supplier &supplier : page.items)
            stored << supplier.vatNumber.value_or(QString());
        co_return firstUnusedVat(candidates, stored);
    } catch (...) {
        co_return candidates.first();
    }
}

// The suppliers recorded for clean-up during one run, so that a save through
// the step's button and through the form's own button is recorded once.
struct SupplierTourSaves
{
    QSet<qint64> ids;
};

void trackSupplierSave(const demo::DemoStepContext &context, const std::shared_ptr<SupplierTourSaves> &saves, qint64 id)
{
    if (saves->ids.contains(id))
        return;
    saves->ids.insert(id);
    context.trackCreated(demo::DemoCreatedKind::supplier, id, QStringLiteral("Fournisseur (démo)"));
}

QCoro::Task<void> watchSupplierSaves(demo::DemoStepContext context, std::shared_ptr<SupplierTourSaves> saves)
{
    saves->ids.clear();
    auto waiting = supplierFormHandle(context);
    PartyFormDemoHandle *form = co_await std::move(waiting);
    QObject::connect(form, &PartyFormDemoHandle::saved, form, [context, saves](qint64 id) { trackSupplierSave(context, saves, id); });
}

QCoro::Task<void> fillSupplierVat(demo::DemoStepContext context)
{
    auto waiting = supplierFormHandle(context);
    QPointer<PartyFormDemoHandle> form = co_await std::move(waiting);
    auto picking = pickSupplierVat(context);
    const QString vat = co_await std::move(picking);
    if (!form)
        failSupplierStep(PV_TR_NOOP(QStringLiteral("Le formulaire fournisseur n'est pas ouvert.")));
    if (form->setVat)
        form->setVat(vat);
    auto checking = runVies(context, form);
    co_await std::move(checking);
}

QCoro::Task<void> markSupplierCompany(demo::DemoStepContext context)
{
    auto waiting = supplierFormHandle(context);
    PartyFormDemoHandle *form = co_await std::move(waiting);
    tagCompany(form, kSupplierTourFallback);
}

QCoro::Task<void> fillSupplierBank(demo::DemoStepContext context)
{
    auto waiting = supplierFormHandle(context);
    PartyFormDemoHandle *form = co_await std::move(waiting);
    if (form->setIban)
        form->setIban(QStringLiteral("BE68 5390 0754 7034"));
}

QCoro::Task<void> saveTourSupplier(demo::DemoStepContext context, std::shared_ptr<SupplierTourSaves> saves)
{
    auto waiting = supplierFormHandle(context);
    QPointer<PartyFormDemoHandle> form = co_await std::move(waiting);
    if (form->readCompany && form->readCompany().trimmed().isEmpty())
        tagCompany(form, kSupplierTourFallback);
    if (form->confirmDuplicate)
        form->confirmDuplicate();
    if (!form->save)
        failSupplierStep(PV_TR_NOOP(QStringLiteral("Le fournisseur n'a pas pu être enregistré.")));
    auto saving = form->save();
    const std::optional<qint64> id = co_await std::move(saving);
    if (!id)
        failSupplierStep(PV_TR_NOOP(QStringLiteral("Le fournisseur n'a pas pu être enregistré.")));
    trackSupplierSave(context, saves, *id);
}

demo::DemoStep supplierStep(const QString &title, const QString &text, const QString &target)
{
    demo::DemoStep s;
    s.title = title;
    s.text = text;
    s.targetId = target;
    return s;
}

demo::DemoTour buildSupplierTour()
{
    auto saves = std::make_shared<SupplierTourSaves>();
    demo::DemoTour tour;
    tour.id = QStringLiteral("create-supplier");
    tour.title = PV_TR_NOOP(QStringLiteral("Créer un fournisseur"));
    tour.description = PV_TR_NOOP(QStringLiteral("Fiche fournisseur remplie via VIES, coordonnées bancaires, détection des "
                                                 "doublons, enregistrement, puis nettoyage."));
    tour.icon = QStringLiteral("fa-solid fa-truck");
    tour.durationMinutes = 2;
    tour.group = PV_TR_NOOP(QStringLiteral("Achats"));
    tour.writes = true;

    demo::DemoStep list = supplierStep(PV_TR_NOOP(QStringLiteral("Vos fournisseurs")),
                                       PV_TR_NOOP(QStringLiteral("Les fournisseurs alimentent vos achats, Pelvaro Intelligence et "
                                                                 "la boîte Peppol : un fournisseur reconnu, c'est un achat pré-rempli.")),
                                       QStringLiteral("sidebar.suppliers"));
    list.placement = demo::DemoPlacement::right;
    list.hint = PV_TR_NOOP(QStringLiteral("Cliquez sur « Fournisseurs », ou Suivant."));
    list.isDone = [](demo::DemoStepContext c) { return supplierTourPath(c) == QLatin1String("/suppliers"); };
    list.onNext = [](demo::DemoStepContext c) { return c.go(QStringLiteral("/suppliers"), QStringLiteral("suppliers.create")); };

    demo::DemoStep create = supplierStep(PV_TR_NOOP(QStringLiteral("Ajouter un fournisseur")),
                                         PV_TR_NOOP(QStringLiteral("Actifs ou archivés, colonne Tags, import et export CSV ou Excel, "
                                                                   "sélection multiple. « Ajouter un fournisseur » ouvre la fiche vierge.")),
                                         QStringLiteral("suppliers.create"));
    create.route = QStringLiteral("/suppliers");
    create.hint = PV_TR_NOOP(QStringLiteral("Cliquez sur « Ajouter un fournisseur », ou Suivant."));
    create.isDone = [](demo::DemoStepContext c) { return supplierTourPath(c) == QLatin1String("/suppliers/create"); };
    create.onNext = [](demo::DemoStepContext c) {
        return c.go(QStringLiteral("/suppliers/create"), QStringLiteral("suppliers.form.vat"));
    };

    demo::DemoStep vat = supplierStep(PV_TR_NOOP(QStringLiteral("Le numéro de TVA d'abord")),
                                      PV_TR_NOOP(QStringLiteral("Vérification VIES en direct, remplissage de la raison sociale et de "
                                                                "l'adresse, et détection d'un fournisseur déjà encodé avec le même "
                                                                "numéro (le doublon est refusé).")),
                                      QStringLiteral("suppliers.form.vat"));
    vat.route = QStringLiteral("/suppliers/create");
    vat.hint = PV_TR_NOOP(QStringLiteral("Saisissez un numéro de TVA, ou Suivant pour en utiliser un réel."));
    vat.isDone = [](demo::DemoStepContext c) {
        auto *form = c.handle<PartyFormDemoHandle>(kSupplierFormHandle);
        return form && form->viesStatus && form->viesStatus() == QLatin1String("valid");
    };
    vat.onNext = [](demo::DemoStepContext c) { return fillSupplierVat(c); };

    demo::DemoStep company = supplierStep(PV_TR_NOOP(QStringLiteral("Raison sociale")),
                                          PV_TR_NOOP(QStringLiteral("Reprise de VIES, suffixée « (démo) » pour cette visite. Site web, "
                                                                    "contact, e-mail et téléphone complètent la fiche.")),
                                          QStringLiteral("suppliers.form.company"));
    company.onEnter = [](demo::DemoStepContext c) { return markSupplierCompany(c); };

    demo::DemoStep bank = supplierStep(PV_TR_NOOP(QStringLiteral("Coordonnées bancaires")),
                                       PV_TR_NOOP(QStringLiteral("IBAN et BIC servent au rapprochement bancaire et aux virements. Le mode "
                                                                 "de paiement et la catégorie d'achat par défaut pré-remplissent chaque "
                                                                 "achat.")),
                                       QStringLiteral("suppliers.form.bank"));
    bank.onEnter = [](demo::DemoStepContext c) { return fillSupplierBank(c); };

    demo::DemoStep save = supplierStep(PV_TR_NOOP(QStringLiteral("Enregistrez")),
                                       PV_TR_NOOP(QStringLiteral("La fiche est créée avec son code fournisseur ; l'identifiant Peppol est "
                                                                 "recherché automatiquement. Les tags du fournisseur se choisissent sur la "
                                                                 "même fiche.")),
                                       QStringLiteral("suppliers.form.save"));
    save.altTargetIds = {QStringLiteral("suppliers.form.header")};
    save.hint = PV_TR_NOOP(QStringLiteral("Cliquez sur « Enregistrer », ou utilisez le bouton de cette bulle."));
    save.nextLabel = PV_TR_NOOP(QStringLiteral("Enregistrer"));
    // A save with the form's own button ends the step without its action: the
    // form's saves are watched from the step's start so that such a supplier
    // is recorded for clean-up as well.
    save.onEnter = [saves](demo::DemoStepContext c) { return watchSupplierSaves(c, saves); };
    save.isDone = [](demo::DemoStepContext c) { return supplierTourPath(c) != QLatin1String("/suppliers/create"); };
    save.onNext = [saves](demo::DemoStepContext c) { return saveTourSupplier(c, saves); };

    demo::DemoStep show = supplierStep(PV_TR_NOOP(QStringLiteral("La fiche fournisseur")),
                                       PV_TR_NOOP(QStringLiteral("Total des achats, impayés, achats par mois, documents et Peppol : "
                                                                 "l'historique complet du fournisseur.")),
                                       QStringLiteral("suppliers.show.header"));
    show.delay = std::chrono::milliseconds(700);

    demo::DemoStep cleanup = supplierStep(PV_TR_NOOP(QStringLiteral("Nettoyage")),
                                          PV_TR_NOOP(QStringLiteral("En terminant, le fournisseur « (démo) » créé pendant cette visite "
                                                                    "est supprimé du compte de démonstration.")),
                                          QStringLiteral("shell.demoBanner"));
    cleanup.nextLabel = PV_TR_NOOP(QStringLiteral("Terminer et nettoyer"));

    tour.steps = {list, create, vat, company, bank, save, show, cleanup};
    return tour;
}

} // namespace

QStringList supplierTourVatNumbers()
{
    return {QStringLiteral("BE0422222291"), QStringLiteral("BE0433333345"), QStringLiteral("BE0444444496"),
            QStringLiteral("BE0411111140")};
}

const demo::DemoTour &createSupplierTour()
{
    static const demo::DemoTour tour = buildSupplierTour();
    return tour;
}

QList<demo::DemoTour> tours() { return {createSupplierTour()}; }

} // namespace pv::suppliers
