// Filtering, sorting and paging 10,000 parties through the list page state,
// beside a plain substring filter and std::stable_sort of the same rows: the
// state's generic operations must stay within a small factor of the plain loop.
#include "features/common/party/list/list_page_state.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <random>

using namespace pv::party;

namespace {

struct Party
{
    qint64 id = 0;
    QString name;
    QString city;
};

QList<Party> parties()
{
    static const QList<Party> rows = [] {
        std::mt19937 random(7);
        const QStringList first = {"Atelier", "Boulangerie", "Garage", "Studio", "Cabinet", "Ferme", "Brasserie", "Café"};
        const QStringList second = {"Dupont", "Lambert", "Martin", "Peeters", "Janssens", "Maes", "Dubois", "Leroy"};
        QList<Party> out;
        for (int i = 0; i < 10000; ++i)
            out.append({i + 1,
                        first[int(random() % first.size())] + QLatin1Char(' ') + second[int(random() % second.size())] +
                            QLatin1Char(' ') + QString::number(random() % 1000),
                        QStringLiteral("Ville %1").arg(random() % 50)});
        return out;
    }();
    return rows;
}

bool matchesParty(const Party &p, const QString &query)
{
    return query.isEmpty() || p.name.contains(query, Qt::CaseInsensitive);
}

int compareParties(const Party &a, const Party &b, const pv::PvSort &s)
{
    const int c = s.key == QLatin1String("company") ? QString::compare(a.name, b.name, Qt::CaseInsensitive) : 0;
    return s.ascending ? c : -c;
}

QCoro::Task<QList<Party>> fetchAll(QString) { co_return parties(); }

void ListPageStatePage(benchmark::State &state)
{
    QWidget page;
    ListPageState<Party>::Operations ops;
    ops.fetch = fetchAll;
    ops.defaultFilters.set(QStringLiteral("sort")) = {QStringLiteral("company_asc")};
    ops.matches = [](const Party &p, const QString &query, const FilterValues &) { return matchesParty(p, query); };
    ops.compare = compareParties;
    ops.idOf = [](const Party &p) { return p.id; };
    ListPageState<Party> list(&page, ops);
    list.onSearch(QStringLiteral(" Dupont "));
    QCoreApplication::processEvents();
    qsizetype shown = 0;
    for (auto _ : state) {
        const QList<Party> rows = list.pageRows();
        shown = rows.size();
        benchmark::DoNotOptimize(rows.constData());
    }
    state.counters["rows"] = double(shown);
}

void PlainStableSortPage(benchmark::State &state)
{
    const QList<Party> all = parties();
    const pv::PvSort sort{QStringLiteral("company"), true};
    qsizetype shown = 0;
    for (auto _ : state) {
        const QString query = QStringLiteral(" Dupont ").trimmed().toLower();
        std::vector<Party> kept;
        for (const Party &p : all)
            if (matchesParty(p, query))
                kept.push_back(p);
        std::stable_sort(kept.begin(), kept.end(),
                         [&](const Party &a, const Party &b) { return compareParties(a, b, sort) < 0; });
        std::vector<Party> page(kept.begin(), kept.begin() + std::min<size_t>(25, kept.size()));
        shown = qsizetype(page.size());
        benchmark::DoNotOptimize(page.data());
    }
    state.counters["rows"] = double(shown);
}

} // namespace

BENCHMARK(PlainStableSortPage)->Unit(benchmark::kMillisecond);
BENCHMARK(ListPageStatePage)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
