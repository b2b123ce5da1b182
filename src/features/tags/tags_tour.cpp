#include "features/tags/tags_tour.h"

#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "features/common/demo/demo_target_registry.h"
#include "features/common/search/global_search_demo_handle.h"
#include "features/tags/tags_demo_handles.h"

#include <QApplication>
#include <QWidget>
#include <stdexcept>

namespace pv::tags {

namespace {

using demo::DemoPlacement;
using demo::DemoStep;
using demo::DemoStepContext;

constexpr auto kSettle = std::chrono::milliseconds(350);

[[noreturn]] void failNoTagsPage()
{
    throw std::runtime_error(pv::tr(QStringLiteral("La page Tags n'est pas ouverte.")).toStdString());
}

template<typename T>
T *handleNamed(const DemoStepContext &context)
{
    return context.handle<T>(QString::fromLatin1(T::kName));
}

template<typename T>
QCoro::Task<T *> waitHandle(DemoStepContext context)
{
    auto waiting = context.waitForHandleObject(QString::fromLatin1(T::kName),
                                               [](QObject *object) { return qobject_cast<T *>(object) != nullptr; });
    QObject *found = co_await std::move(waiting);
    co_return qobject_cast<T *>(found);
}

QCoro::Task<void> closeForm(DemoStepContext context)
{
    if (auto *form = handleNamed<TagFormDemoHandle>(context)) {
        if (form->close)
            form->close();
        co_await Clock::instance().sleep(kSettle);
    }
}

QCoro::Task<void> openForm(DemoStepContext context)
{
    // Back from the next step the form is still open: no second one.
    if (!handleNamed<TagFormDemoHandle>(context)) {
        TagsPageDemoHandle *page = co_await waitHandle<TagsPageDemoHandle>(context);
        if (!page || !page->openTagForm)
            failNoTagsPage();
        page->openTagForm(pv::tr(QStringLiteral("Client fidèle (démo)")));
    }
    co_await demo::DemoTargetRegistry::waitFor(QStringLiteral("tags.form.name"), std::chrono::seconds(8));
    // The form shows without a blinking caret.
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
}

QCoro::Task<GlobalSearchDemoHandle *> openSearch(DemoStepContext context)
{
    co_await closeForm(context);
    auto *search = handleNamed<GlobalSearchDemoHandle>(context);
    if (!search) {
        TagsPageDemoHandle *page = co_await waitHandle<TagsPageDemoHandle>(context);
        if (!page || !page->openSearch)
            failNoTagsPage();
        page->openSearch();
        search = co_await waitHandle<GlobalSearchDemoHandle>(context);
    }
    co_await demo::DemoTargetRegistry::waitFor(QStringLiteral("globalSearch.field"), std::chrono::seconds(8));
    co_return search;
}

QCoro::Task<void> showSearch(DemoStepContext context)
{
    co_await openSearch(context);
}

QCoro::Task<void> closeSearch(DemoStepContext context)
{
    if (auto *search = handleNamed<GlobalSearchDemoHandle>(context)) {
        if (search->close)
            search->close();
        co_await Clock::instance().sleep(kSettle);
    }
}

QCoro::Task<void> searchFor(DemoStepContext context, QString query)
{
    GlobalSearchDemoHandle *search = co_await openSearch(context);
    if (search && search->setQuery)
        search->setQuery(query);
}

QCoro::Task<void> cleanUp(DemoStepContext context)
{
    co_await closeForm(context);
    co_await closeSearch(context);
}

DemoStep step(const QString &title, const QString &text, const QString &target, const QStringList &others,
              std::optional<QString> route, bool interactive)
{
    DemoStep s;
    s.title = title;
    s.text = text;
    s.targetId = target;
    s.altTargetIds = others;
    s.route = std::move(route);
    s.interactive = interactive;
    s.delay = std::chrono::milliseconds(250);
    return s;
}

demo::DemoTour buildTour()
{
    const QString page = QStringLiteral("/tags");
    demo::DemoTour tour;
    tour.id = QStringLiteral("tags_search");
    tour.title = PV_TR_NOOP(QStringLiteral("Tags et recherche globale"));
    tour.description = PV_TR_NOOP(QStringLiteral("Classez vos éléments avec des tags colorés, puis retrouvez un client, "
                                                 "un document ou un tag depuis la recherche globale."));
    tour.icon = QStringLiteral("fa-solid fa-tags");
    tour.durationMinutes = 2;
    tour.group = PV_TR_NOOP(QStringLiteral("Gestion"));
    tour.writes = false;
    tour.cleanup = [](DemoStepContext context) { return cleanUp(context); };

    DemoStep first = step(PV_TR_NOOP(QStringLiteral("Vos tags")),
                          PV_TR_NOOP(QStringLiteral("Un tag est une étiquette colorée posée sur vos documents, produits, "
                                                    "clients et fournisseurs. Ici apparaîtront vos tags, avec le nombre "
                                                    "d'éléments liés à chacun.")),
                          QStringLiteral("tags.list"), {QStringLiteral("tags.filters"), QStringLiteral("tags.create")},
                          page, true);
    first.placement = DemoPlacement::top;
    tour.steps.append(first);

    tour.steps.append(step(PV_TR_NOOP(QStringLiteral("Retrouver un tag")),
                           PV_TR_NOOP(QStringLiteral("Cherchez un tag par son nom, gardez seulement les tags utilisés "
                                                     "ou non utilisés, triez la liste ou filtrez par couleur.")),
                           QStringLiteral("tags.filters"), {QStringLiteral("tags.create")}, page, true));

    DemoStep third = step(PV_TR_NOOP(QStringLiteral("Créer un tag")),
                          PV_TR_NOOP(QStringLiteral("Le bouton « Créer un tag » ouvre le formulaire. Suivant l'ouvre "
                                                    "pour vous, avec un exemple déjà rempli.")),
                          QStringLiteral("tags.create"), {QStringLiteral("tags.filters")}, page, false);
    third.onNext = [](DemoStepContext context) { return openForm(context); };
    tour.steps.append(third);

    DemoStep fourth = step(PV_TR_NOOP(QStringLiteral("Un nom et une couleur")),
                           PV_TR_NOOP(QStringLiteral("Donnez un nom unique, choisissez une couleur et vérifiez "
                                                     "l'aperçu. En démo, rien n'est enregistré : Suivant referme le "
                                                     "formulaire sans créer de tag.")),
                           QStringLiteral("tags.form.name"), {QStringLiteral("tags.create")}, std::nullopt, false);
    fourth.onEnter = [](DemoStepContext context) { return openForm(context); };
    fourth.onNext = [](DemoStepContext context) { return closeForm(context); };
    tour.steps.append(fourth);

    DemoStep fifth = step(PV_TR_NOOP(QStringLiteral("La recherche globale")),
                          PV_TR_NOOP(QStringLiteral("La loupe ouvre la « Recherche globale », accessible depuis "
                                                    "n'importe quelle page. Suivant l'ouvre pour vous.")),
                          QStringLiteral("shell.globalSearch"), {QStringLiteral("tags.filters")}, std::nullopt, false);
    fifth.onEnter = [](DemoStepContext context) { return closeForm(context); };
    fifth.onNext = [](DemoStepContext context) { return showSearch(context); };
    tour.steps.append(fifth);

    DemoStep sixth = step(PV_TR_NOOP(QStringLiteral("Un seul champ pour tout chercher")),
                          PV_TR_NOOP(QStringLiteral("Tapez au moins deux lettres : produits, clients, fournisseurs et "
                                                    "documents sont cherchés en même temps. Exemple avec « fact ».")),
                          QStringLiteral("globalSearch.field"), {QStringLiteral("globalSearch.panel")}, std::nullopt,
                          true);
    sixth.onEnter = [](DemoStepContext context) { return searchFor(context, QStringLiteral("fact")); };
    tour.steps.append(sixth);

    DemoStep seventh = step(PV_TR_NOOP(QStringLiteral("Chercher par tag")),
                            PV_TR_NOOP(QStringLiteral("Tapez « #nom du tag » pour retrouver tous les éléments d'un tag. "
                                                      "Si rien ne correspond, ou si les tags ne sont pas encore actifs "
                                                      "sur votre compte, la fenêtre l'indique.")),
                            QStringLiteral("globalSearch.panel"), {QStringLiteral("globalSearch.field")}, std::nullopt,
                            true);
    seventh.onEnter = [](DemoStepContext context) { return searchFor(context, QStringLiteral("#")); };
    seventh.onNext = [](DemoStepContext context) { return closeSearch(context); };
    tour.steps.append(seventh);
    return tour;
}

} // namespace

const demo::DemoTour &tagsSearchTour()
{
    static const demo::DemoTour tour = buildTour();
    return tour;
}

QList<demo::DemoTour> tours() { return {tagsSearchTour()}; }

} // namespace pv::tags
