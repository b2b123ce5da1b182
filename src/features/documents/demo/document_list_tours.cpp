#include "features/documents/demo/document_list_tours.h"

#include "core/i18n/pv_i18n.h"
#include "features/common/demo/demo_tour_registry.h"

namespace pv::documents {

namespace {

demo::DemoStep step(const char *title, const char *text, const char *target)
{
    demo::DemoStep s;
    s.title = QString::fromUtf8(title);
    s.text = QString::fromUtf8(text);
    s.targetId = QString::fromLatin1(target);
    s.route = QStringLiteral("/documents/invoices");
    return s;
}

} // namespace

demo::DemoTour documentListTour()
{
    demo::DemoTour tour;
    tour.id = QStringLiteral("documents-list");
    tour.title = PV_TR_NOOP(QStringLiteral("Vos factures"));
    tour.description = PV_TR_NOOP(QStringLiteral("Chiffres clés, recherche, filtres, actions groupées et corbeille."));
    tour.icon = QStringLiteral("fa-solid fa-file-invoice");
    tour.group = QStringLiteral("documents");
    tour.durationMinutes = 2;
    tour.steps = {
        step(PV_TR_NOOP("Les chiffres de l'année"),
             PV_TR_NOOP("Le total, ce qui est payé, en attente et en retard, calculés sur la liste filtrée."),
             "documents.kpis"),
        step(PV_TR_NOOP("Recherche rapide"),
             PV_TR_NOOP("Tapez un numéro, un client, un montant ou une date : la liste se filtre aussitôt."),
             "documents.search"),
        step(PV_TR_NOOP("Filtres"), PV_TR_NOOP("Statut, période TVA, montant : affinez la liste en quelques clics."),
             "documents.filters"),
        step(PV_TR_NOOP("Vos documents"),
             PV_TR_NOOP("Cochez des lignes pour les télécharger, les exporter ou les supprimer ensemble."),
             "documents.table"),
        step(PV_TR_NOOP("Actions groupées"),
             PV_TR_NOOP("ZIP des PDF, Excel, CSV et suppression de la sélection."), "documents.bulkActions"),
    };
    demo::DemoStep trash = step(PV_TR_NOOP("La corbeille"),
                                PV_TR_NOOP("Un document supprimé peut être restauré ou supprimé définitivement."),
                                "documents.trash");
    trash.altTargetIds = {QStringLiteral("documents.tabs")};
    tour.steps.append(trash);
    return tour;
}

void registerDocumentListTours()
{
    demo::DemoTourRegistry::fill(QStringLiteral("documents"), [] { return QList<demo::DemoTour>{documentListTour()}; });
}

} // namespace pv::documents
