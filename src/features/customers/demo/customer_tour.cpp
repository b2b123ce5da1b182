#include "features/customers/demo/customer_tour.h"

#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "data/repositories/customers_repository.h"
#include "data/repositories/repositories.h"
#include "features/common/demo/demo_tour_registry.h"
#include "features/common/party/party_form/party_form_demo_handle.h"

#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <memory>
#include <stdexcept>

namespace pv::customers {
using namespace pv::party;

namespace {

const QString kCustomerFormHandle = QStringLiteral("customers.form");
QString tourPath(const demo::DemoStepContext &context) { return QUrl(context.location()).path(); }

// The step's error as the engine shows it: "Action impossible : {e}".
[[noreturn]] void failTourStep(const QString &source) { throw std::runtime_error(pv::tr(source).toStdString()); }

QCoro::Task<PartyFormDemoHandle *> customerFormHandle(demo::DemoStepContext context)
{
    auto waiting = context.waitForHandleObject(kCustomerFormHandle, [](QObject *object) {
        return qobject_cast<PartyFormDemoHandle *>(object) != nullptr;
    });
    QObject *found = co_await std::move(waiting);
    auto *form = qobject_cast<PartyFormDemoHandle *>(found);
    if (!form)
        failTourStep(PV_TR_NOOP(QStringLiteral("Le formulaire client n'est pas ouvert.")));
    co_return form;
}

QCoro::Task<QString> pickTourVat(demo::DemoStepContext context)
{
    const QStringList candidates = tourVatNumbers();
    Repositories *repositories = context.repositories();
    if (!repositories)
        co_return candidates.first();
    try {
        auto listing = repositories->customers->list(CustomerListOptions().withPerPage(200));
        const Paginated<Customer> page = co_await std::move(listing);
        QStringList stored;
        for (const Customer &customer : page.items)
            stored << customer.vatNumber.value_or(QString());
        co_return firstUnusedVat(candidates, stored);
    } catch (...) {
        co_return candidates.first();
    }
}

// The customers recorded for clean-up during one run of the tour, so that a
// save through the step's button and through the form's own button is
// recorded once.
struct TourSaves
{
    QSet<qint64> ids;
};

void trackTourSave(const demo::DemoStepContext &context, const std::shared_ptr<TourSaves> &saves, qint64 id)
{
    if (saves->ids.contains(id))
        return;
    saves->ids.insert(id);
    context.trackCreated(demo::DemoCreatedKind::customer, id, QStringLiteral("Client (démo)"));
}

QCoro::Task<void> watchFormSaves(demo::DemoStepContext context, std::shared_ptr<TourSaves> saves)
{
    // A new run of the save step: what an earlier run recorded is not this run's.
    saves->ids.clear();
    auto waiting = customerFormHandle(context);
    PartyFormDemoHandle *form = co_await std::move(waiting);
    QObject::connect(form, &PartyFormDemoHandle::saved, form, [context, saves](qint64 id) { trackTourSave(context, saves, id); });
}

QCoro::Task<void> fillTourVat(demo::DemoStepContext context)
{
    auto waiting = customerFormHandle(context);
    QPointer<PartyFormDemoHandle> form = co_await std::move(waiting);
    if (form && form->setIndividual)
        form->setIndividual(false);
    auto picking = pickTourVat(context);
    const QString vat = co_await std::move(picking);
    if (!form)
        failTourStep(PV_TR_NOOP(QStringLiteral("Le formulaire client n'est pas ouvert.")));
    if (form->setVat)
        form->setVat(vat);
    auto checking = runVies(context, form);
    co_await std::move(checking);
}

QCoro::Task<void> markTourCompany(demo::DemoStepContext context)
{
    auto waiting = customerFormHandle(context);
    PartyFormDemoHandle *form = co_await std::move(waiting);
    tagCompany(form, PV_TR_NOOP(QStringLiteral("Client de démonstration")));
}

QCoro::Task<void> saveTourCustomer(demo::DemoStepContext context, std::shared_ptr<TourSaves> saves)
{
    auto waiting = customerFormHandle(context);
    QPointer<PartyFormDemoHandle> form = co_await std::move(waiting);
    if (form->readCompany && form->readCompany().trimmed().isEmpty())
        tagCompany(form, PV_TR_NOOP(QStringLiteral("Client de démonstration")));
    if (form->confirmDuplicate)
        form->confirmDuplicate();
    if (!form->save)
        failTourStep(PV_TR_NOOP(QStringLiteral("Le client n'a pas pu être enregistré.")));
    auto saving = form->save();
    const std::optional<qint64> id = co_await std::move(saving);
    if (!id)
        failTourStep(PV_TR_NOOP(QStringLiteral("Le client n'a pas pu être enregistré.")));
    trackTourSave(context, saves, *id);
}

demo::DemoStep tourStep(const QString &title, const QString &text, const QString &target)
{
    demo::DemoStep s;
    s.title = title;
    s.text = text;
    s.targetId = target;
    return s;
}

demo::DemoTour buildCustomerTour()
{
    auto saves = std::make_shared<TourSaves>();
    demo::DemoTour tour;
    tour.id = QStringLiteral("create-customer");
    tour.title = PV_TR_NOOP(QStringLiteral("Créer un client"));
    tour.description = PV_TR_NOOP(QStringLiteral(
        "Fiche client remplie automatiquement depuis le numéro de TVA (VIES), enregistrement, fiche, puis nettoyage."));
    tour.icon = QStringLiteral("fa-solid fa-user-plus");
    tour.durationMinutes = 2;
    tour.group = PV_TR_NOOP(QStringLiteral("Ventes"));
    tour.writes = true;

    demo::DemoStep list = tourStep(PV_TR_NOOP(QStringLiteral("Vos clients")),
                               PV_TR_NOOP(QStringLiteral("La base clients : particuliers et entreprises, listings TVA et "
                                                         "intracommunautaires, import / export CSV ou Excel.")),
                               QStringLiteral("sidebar.customers"));
    list.altTargetIds = {QStringLiteral("sidebar.customer-list")};
    list.placement = demo::DemoPlacement::right;
    list.hint = PV_TR_NOOP(QStringLiteral("Cliquez sur « Clients », ou Suivant."));
    list.isDone = [](demo::DemoStepContext c) { return tourPath(c) == QLatin1String("/customers"); };
    list.onNext = [](demo::DemoStepContext c) { return c.go(QStringLiteral("/customers"), QStringLiteral("customers.create")); };

    demo::DemoStep create = tourStep(PV_TR_NOOP(QStringLiteral("Créer un client")),
                                 PV_TR_NOOP(QStringLiteral("La liste se filtre en direct, aussi par tag si vous en utilisez. "
                                                           "Le bouton « Créer » ouvre la fiche vierge.")),
                                 QStringLiteral("customers.create"));
    create.route = QStringLiteral("/customers");
    create.hint = PV_TR_NOOP(QStringLiteral("Cliquez sur « Créer », ou Suivant."));
    create.isDone = [](demo::DemoStepContext c) { return tourPath(c) == QLatin1String("/customers/create"); };
    create.onNext = [](demo::DemoStepContext c) {
        return c.go(QStringLiteral("/customers/create"), QStringLiteral("customers.form.vat"));
    };

    demo::DemoStep type = tourStep(PV_TR_NOOP(QStringLiteral("Entreprise ou particulier")),
                               PV_TR_NOOP(QStringLiteral("Une entreprise a un numéro de TVA et peut recevoir ses factures via "
                                                         "Peppol ; un particulier n'a ni l'un ni l'autre. Le formulaire s'adapte.")),
                               QStringLiteral("customers.form.type"));
    type.route = QStringLiteral("/customers/create");

    demo::DemoStep vat = tourStep(PV_TR_NOOP(QStringLiteral("Le numéro de TVA fait tout")),
                              PV_TR_NOOP(QStringLiteral("Tapez un numéro de TVA : il est vérifié sur VIES et la raison sociale, "
                                                        "l'adresse et le pays se remplissent seuls. L'identifiant Peppol est "
                                                        "recherché après l'enregistrement.")),
                              QStringLiteral("customers.form.vat"));
    vat.hint = PV_TR_NOOP(QStringLiteral("Saisissez un numéro de TVA belge, ou Suivant pour en utiliser un réel."));
    vat.isDone = [](demo::DemoStepContext c) {
        auto *form = c.handle<PartyFormDemoHandle>(kCustomerFormHandle);
        return form && form->viesStatus && form->viesStatus() == QLatin1String("valid");
    };
    vat.onNext = [](demo::DemoStepContext c) { return fillTourVat(c); };

    demo::DemoStep company = tourStep(PV_TR_NOOP(QStringLiteral("Société reconnue")),
                                  PV_TR_NOOP(QStringLiteral("Le nom vient de VIES. En démo il est suffixé « (démo) » pour que la "
                                                            "fiche soit reconnue et supprimée en fin de visite.")),
                                  QStringLiteral("customers.form.company"));
    company.onEnter = [](demo::DemoStepContext c) { return markTourCompany(c); };

    demo::DemoStep address = tourStep(PV_TR_NOOP(QStringLiteral("Adresse")),
                                  PV_TR_NOOP(QStringLiteral("Rue, code postal, ville et pays : pré-remplis par VIES, modifiables. "
                                                            "Le pays pilote la TVA intracommunautaire.")),
                                  QStringLiteral("customers.form.address"));

    demo::DemoStep save = tourStep(PV_TR_NOOP(QStringLiteral("Enregistrez")),
                               PV_TR_NOOP(QStringLiteral("La fiche est créée et un code client lui est attribué. Notifications, "
                                                         "accès au portail client, langue, tags et régime TVA se règlent sur la "
                                                         "même fiche.")),
                               QStringLiteral("customers.form.save"));
    save.altTargetIds = {QStringLiteral("customers.form.header")};
    save.hint = PV_TR_NOOP(QStringLiteral("Cliquez sur « Enregistrer », ou utilisez le bouton de cette bulle."));
    save.nextLabel = PV_TR_NOOP(QStringLiteral("Enregistrer"));
    // A save with the form's own button ends the step without its action:
    // the form's saves are watched from the step's start so that such a
    // customer is recorded for clean-up as well.
    save.onEnter = [saves](demo::DemoStepContext c) { return watchFormSaves(c, saves); };
    save.isDone = [](demo::DemoStepContext c) { return tourPath(c) != QLatin1String("/customers/create"); };
    save.onNext = [saves](demo::DemoStepContext c) { return saveTourCustomer(c, saves); };

    demo::DemoStep show = tourStep(PV_TR_NOOP(QStringLiteral("La fiche client")),
                               PV_TR_NOOP(QStringLiteral("Chiffre d'affaires, impayés, coordonnées, Peppol, tags et documents : "
                                                         "tout l'historique du client sur une page.")),
                               QStringLiteral("customers.show.header"));
    show.delay = std::chrono::milliseconds(700);

    demo::DemoStep cleanup = tourStep(PV_TR_NOOP(QStringLiteral("Nettoyage")),
                                  PV_TR_NOOP(QStringLiteral("En terminant, le client « (démo) » créé pendant cette visite est "
                                                            "supprimé du compte de démonstration.")),
                                  QStringLiteral("shell.demoBanner"));
    cleanup.nextLabel = PV_TR_NOOP(QStringLiteral("Terminer et nettoyer"));

    tour.steps = {list, create, type, vat, company, address, save, show, cleanup};
    return tour;
}

} // namespace

QStringList tourVatNumbers()
{
    return {QStringLiteral("BE0411111140"), QStringLiteral("BE0422222291"), QStringLiteral("BE0433333345"),
            QStringLiteral("BE0444444496")};
}

const demo::DemoTour &createCustomerTour()
{
    static const demo::DemoTour tour = buildCustomerTour();
    return tour;
}

QList<demo::DemoTour> tours() { return {createCustomerTour()}; }

void registerCustomerTours() { demo::DemoTourRegistry::fill(QStringLiteral("customers"), [] { return tours(); }); }

} // namespace pv::customers
