// One keystroke of the live search over 20,000 loaded document rows (match,
// sort, page cut) through the list state, beside a plain substring filter and
// std::stable_sort of the same rows: the state must stay within 3× of it.
#include "features/documents/document_type_meta.h"
#include "features/documents/lists/documents_list_state.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>

#include <algorithm>
#include <random>

using namespace pv;
using namespace pv::documents;

namespace {

constexpr int kRows = 20000;

QList<DocumentSummary> documents()
{
    static const QList<DocumentSummary> rows = [] {
        std::mt19937 random(11);
        const QStringList first = {"Atelier", "Boulangerie", "Garage", "Studio", "Cabinet", "Ferme", "Brasserie", "Café"};
        const QStringList second = {"Dupont", "Lambert", "Martin", "Peeters", "Janssens", "Maes", "Dubois", "Leroy"};
        QList<DocumentSummary> out;
        for (int i = 0; i < kRows; ++i) {
            DocumentSummary row;
            row.id = i + 1;
            row.documentNumber = QStringLiteral("F2026-%1").arg(i + 1, 5, 10, QLatin1Char('0'));
            const QString party = first[int(random() % first.size())] + QLatin1Char(' ') +
                                  second[int(random() % second.size())];
            row.company = party;
            row.total = double(random() % 500000) / 100.0;
            row.remaining = row.total / 2;
            row.date = QDateTime(QDate(2026, 1, 1).addDays(int(random() % 340)), QTime(0, 0));
            row.dueDate = row.date->addDays(30);
            row.status = QStringLiteral("sent");
            Json raw{{"id", row.id}, {"document_number", row.documentNumber.toStdString()},
                     {"company", party.toStdString()}, {"total", row.total}, {"status", "sent"}};
            row.raw = raw;
            out.append(row);
        }
        return out;
    }();
    return rows;
}

// The query as typed, one more letter at each keystroke.
const QStringList kKeystrokes = {QStringLiteral("d"), QStringLiteral("du"), QStringLiteral("dup"),
                                 QStringLiteral("dupo"), QStringLiteral("dupon"), QStringLiteral("dupont")};

void LiveSearchKeystroke(benchmark::State &state)
{
    DocumentsListState list(DocumentTypeMeta::invoices(), nullptr);
    list._rows = documents();
    list._loaded = true;
    (void)list._pageRows(); // the rows' texts are built once, as the first view after a load does
    qsizetype shown = 0;
    int at = 0;
    for (auto _ : state) {
        list.setQuery(kKeystrokes[at++ % kKeystrokes.size()]);
        const QList<const DocumentSummary *> page = list._pageRows();
        shown = page.size();
        benchmark::DoNotOptimize(page.constData());
    }
    state.counters["rows"] = double(shown);
}

void PlainFilterAndStableSort(benchmark::State &state)
{
    const QList<DocumentSummary> all = documents();
    // The same searchable texts the state keeps per row.
    std::vector<QString> texts;
    for (const DocumentSummary &row : all)
        texts.push_back(documentSearchText(row));
    qsizetype shown = 0;
    int at = 0;
    for (auto _ : state) {
        const QString query = kKeystrokes[at++ % kKeystrokes.size()].trimmed().toLower();
        std::vector<const DocumentSummary *> kept;
        for (size_t i = 0; i < texts.size(); ++i)
            if (texts[i].contains(query))
                kept.push_back(&all[qsizetype(i)]);
        std::stable_sort(kept.begin(), kept.end(),
                         [](const DocumentSummary *a, const DocumentSummary *b) { return *b->date < *a->date; });
        std::vector<const DocumentSummary *> page(kept.begin(), kept.begin() + std::min<size_t>(25, kept.size()));
        shown = qsizetype(page.size());
        benchmark::DoNotOptimize(page.data());
    }
    state.counters["rows"] = double(shown);
}

} // namespace

BENCHMARK(PlainFilterAndStableSort)->Unit(benchmark::kMillisecond);
BENCHMARK(LiveSearchKeystroke)->Unit(benchmark::kMillisecond);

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
