#include "features/customer_groups/demo/customer_groups_tour.h"

#include "core/i18n/pv_i18n.h"

#include <QUrl>

namespace pv::customer_groups {

namespace {

using demo::DemoPlacement;
using demo::DemoStep;
using demo::DemoStepContext;

// The path of the current location: a query (a search) does not matter.
QString pathOf(const DemoStepContext &context)
{
    return QUrl(context.location()).path();
}

// The context is kept in this frame: the step's callback returns at once.
QCoro::Task<void> goTo(DemoStepContext context, QString route, std::optional<QString> waitFor = std::nullopt)
{
    co_await context.go(std::move(route), std::move(waitFor));
}

DemoStep step(const QString &title, const QString &text, const QString &target, const QString &route)
{
    DemoStep s;
    s.title = title;
    s.text = text;
    s.targetId = target;
    s.route = route;
    return s;
}

demo::DemoTour buildTour()
{
    const QString list = QStringLiteral("/customer-groups");
    const QString create = QStringLiteral("/customer-groups/create");
    demo::DemoTour tour;
    tour.id = QStringLiteral("customer-groups");
    tour.title = PV_TR_NOOP(QStringLiteral("Groupes de clients"));
    tour.description = PV_TR_NOOP(QStringLiteral("Regroupez vos clients (VIP, revendeurs, grossistes) pour leur appliquer "
                                                 "des tarifs préférentiels. Visite sans enregistrement."));
    tour.icon = QStringLiteral("fa-solid fa-user-group");
    tour.durationMinutes = 2;
    tour.group = PV_TR_NOOP(QStringLiteral("Ventes"));
    tour.writes = false;

    DemoStep first;
    first.title = PV_TR_NOOP(QStringLiteral("Groupes de clients"));
    first.text = PV_TR_NOOP(QStringLiteral("Sous « Clients », les groupes servent aux tarifs préférentiels : chaque "
                                           "produit peut avoir un prix par groupe, appliqué automatiquement aux "
                                           "clients du groupe."));
    first.targetId = QStringLiteral("sidebar.customer-groups");
    first.altTargetIds = {QStringLiteral("sidebar.customers")};
    first.placement = DemoPlacement::right;
    first.hint = PV_TR_NOOP(QStringLiteral("Cliquez sur « Groupes de clients », ou Suivant."));
    first.isDone = [list](DemoStepContext context) { return pathOf(context) == list; };
    first.onNext = [](DemoStepContext context) {
        return goTo(context, QStringLiteral("/customer-groups"), QStringLiteral("customerGroups.create"));
    };
    tour.steps.append(first);

    tour.steps.append(step(PV_TR_NOOP(QStringLiteral("Rechercher un groupe")),
                           PV_TR_NOOP(QStringLiteral("La liste est triée par nom et se filtre sur le nom du groupe.")),
                           QStringLiteral("customerGroups.search"), list));
    tour.steps.append(step(PV_TR_NOOP(QStringLiteral("Vos groupes")),
                           PV_TR_NOOP(QStringLiteral("Pastille de couleur, description, nombre de clients et statut. Le "
                                                     "crayon ouvre la fiche du groupe ; un groupe qui a encore des "
                                                     "clients ne peut pas être supprimé.")),
                           QStringLiteral("customerGroups.table"), list));

    DemoStep fourth = step(PV_TR_NOOP(QStringLiteral("Nouveau groupe")),
                           PV_TR_NOOP(QStringLiteral("Ce bouton ouvre la fiche vierge d'un groupe.")),
                           QStringLiteral("customerGroups.create"), list);
    fourth.hint = PV_TR_NOOP(QStringLiteral("Cliquez sur « Nouveau groupe », ou Suivant."));
    fourth.isDone = [create](DemoStepContext context) { return pathOf(context) == create; };
    fourth.onNext = [](DemoStepContext context) {
        return goTo(context, QStringLiteral("/customer-groups/create"), QStringLiteral("customerGroups.form.properties"));
    };
    tour.steps.append(fourth);

    tour.steps.append(step(PV_TR_NOOP(QStringLiteral("Nom et description")),
                           PV_TR_NOOP(QStringLiteral("Un nom court (VIP, Revendeurs, Grossistes) et une note "
                                                     "facultative. L'en-tête affiche l'aperçu du groupe en direct.")),
                           QStringLiteral("customerGroups.form.properties"), create));
    tour.steps.append(step(PV_TR_NOOP(QStringLiteral("Couleur")),
                           PV_TR_NOOP(QStringLiteral("Douze teintes pour reconnaître le groupe d'un coup d'œil dans les "
                                                     "listes et sur les fiches clients.")),
                           QStringLiteral("customerGroups.form.color"), create));
    tour.steps.append(step(PV_TR_NOOP(QStringLiteral("Icône")),
                           PV_TR_NOOP(QStringLiteral("Choisissez parmi près de 200 icônes, avec recherche par "
                                                     "mot-clé.")),
                           QStringLiteral("customerGroups.form.icon"), create));
    tour.steps.append(step(PV_TR_NOOP(QStringLiteral("Groupe actif")),
                           PV_TR_NOOP(QStringLiteral("Un groupe inactif reste attaché à ses clients mais n'est plus "
                                                     "proposé à la sélection.")),
                           QStringLiteral("customerGroups.form.active"), create));

    DemoStep last = step(PV_TR_NOOP(QStringLiteral("Enregistrer, puis ajouter les membres")),
                         PV_TR_NOOP(QStringLiteral("Enregistrer (ou Ctrl + S) crée le groupe. Sa fiche permet ensuite "
                                                   "de rechercher des clients et de les y rattacher ; un client "
                                                   "n'appartient qu'à un seul groupe. Cette visite n'enregistre rien.")),
                         QStringLiteral("customerGroups.form.save"), create);
    last.altTargetIds = {QStringLiteral("customerGroups.form.header")};
    last.nextLabel = PV_TR_NOOP(QStringLiteral("Terminer"));
    last.onNext = [](DemoStepContext context) { return goTo(context, QStringLiteral("/customer-groups")); };
    tour.steps.append(last);
    for (DemoStep &each : tour.steps) {
        each.delay = std::chrono::milliseconds(250);
        each.interactive = true;
    }
    return tour;
}

} // namespace

const demo::DemoTour &customerGroupsTour()
{
    static const demo::DemoTour tour = buildTour();
    return tour;
}

QList<demo::DemoTour> tours()
{
    return {customerGroupsTour()};
}

} // namespace pv::customer_groups
