// A keystroke in the products list over 30,000 products (match, sort, counts
// and the current page through the list model), beside a plain substring
// filter and std::stable_sort of the same rows: the model must stay within 3×.
#include "features/catalog/products_list_model.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <random>

namespace {

const QList<pv::Product> &products()
{
    static const QList<pv::Product> rows = [] {
        std::mt19937 random(11);
        const char *first[] = {"Chaise", "Table", "Porte", "Plinthe", "Vernis", "Parquet", "Escalier", "Châssis"};
        const char *second[] = {"chêne", "hêtre", "pin", "noyer", "érable", "frêne"};
        QList<pv::Product> out;
        for (int i = 0; i < 30000; ++i) {
            pv::Json row{{"id", i + 1},
                         {"name", std::string(first[random() % 8]) + " " + second[random() % 6] + " " + std::to_string(random() % 1000)},
                         {"reference", "REF-" + std::to_string(i)},
                         {"product_code", "P" + std::to_string(100000 + i)},
                         {"sale_price", double(random() % 100000) / 100.0},
                         {"is_active", random() % 5 != 0},
                         {"product_type_id", random() % 4 == 0 ? 2 : 1},
                         {"category", pv::Json{{"id", 1 + random() % 12}, {"name", "Catégorie " + std::to_string(random() % 12)}}},
                         {"tax", pv::Json{{"id", 1}, {"rate", 21}}}};
            out.append(pv::Product::fromJson(row));
        }
        return out;
    }();
    return rows;
}

const QString kQueries[] = {QStringLiteral("chêne"), QStringLiteral("chên"), QStringLiteral("ch"), QStringLiteral("cha")};

void ListModelKeystroke(benchmark::State &state)
{
    pv::catalog::ProductsListModel model;
    model.setRows(products());
    model.setViewKey(QStringLiteral("tous"));
    size_t n = 0;
    qsizetype shown = 0;
    for (auto _ : state) {
        model.setQuery(kQueries[n++ % 4]);
        const auto page = model.pageRows();
        benchmark::DoNotOptimize(model.counts().tabAll);
        shown = model.filtered().size();
        benchmark::DoNotOptimize(page.constData());
    }
    state.counters["matched"] = double(shown);
}

void PlainFilterStableSort(benchmark::State &state)
{
    const QList<pv::Product> &all = products();
    size_t n = 0;
    qsizetype shown = 0;
    for (auto _ : state) {
        const QString query = kQueries[n++ % 4];
        std::vector<const pv::Product *> kept;
        for (const pv::Product &p : all)
            if (p.name.contains(query, Qt::CaseInsensitive))
                kept.push_back(&p);
        std::stable_sort(kept.begin(), kept.end(), [](const pv::Product *a, const pv::Product *b) {
            return QString::compare(a->name, b->name, Qt::CaseInsensitive) < 0;
        });
        std::vector<const pv::Product *> page(kept.begin(), kept.begin() + std::min<size_t>(25, kept.size()));
        shown = qsizetype(kept.size());
        benchmark::DoNotOptimize(page.data());
    }
    state.counters["matched"] = double(shown);
}

} // namespace

BENCHMARK(PlainFilterStableSort)->Unit(benchmark::kMillisecond);
BENCHMARK(ListModelKeystroke)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
