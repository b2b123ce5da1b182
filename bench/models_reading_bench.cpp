// Reading list pages into records against a plain parse of the same bytes.
// The ratio of interest is (parse + read) / parse, printed per record family.

#include "data/models/documents/document_summary.h"
#include "data/models/paginated.h"
#include "data/models/parties/customer.h"
#include "core/local_zone.h"

#include <benchmark/benchmark.h>

#include <QDateTime>

#include <string>

namespace {

constexpr int kRows = 20000;
// Each figure averages a few seconds of runs: a single page read takes tens
// of milliseconds, too few repetitions for a stable ratio.
constexpr double kMinSeconds = 3.0;

std::string documentPage()
{
    pv::Json rows = pv::Json::array();
    for (int i = 0; i < kRows; ++i) {
        rows.push_back(pv::Json::parse(R"({"id": )" + std::to_string(i + 1) + R"(,
            "document_number": "F-2024-)" + std::to_string(10000 + i) + R"(", "document_type_id": 2,
            "type_slug": "invoice", "customer_id": 17, "supplier_id": null, "shop_id": 3, "token": "tok",
            "date": "2024-03-01", "due_date": "2024-03-31T00:00:00Z", "status": "sent",
            "status_color": "#2563eb", "status_background": null, "total": "121,00", "remaining": 121.0,
            "customer_name": "Zuriru SRL", "company": "Zuriru SRL", "company_identification": "BE0123456789",
            "party_kind": "customer", "party_logo": null, "party_peppol": true, "can_edit": true,
            "can_delete": 1, "is_non_invoice": false, "submitted_to_fiduciary": "0",
            "peppol": {"enabled": true, "can_send": true, "state": null, "available_states": []},
            "files": {"has_original": false, "view_url": "https://files.example/v.pdf"},
            "activity": {"email_sent": true, "email_count": 1, "last_email_sent_at": "2024-03-01T10:00:00Z"},
            "badges": {"delivery": {"has_deliveries": false}}, "needs_review": false})"));
    }
    pv::Json page = {{"data", rows},
                     {"meta", {{"current_page", 1}, {"last_page", 1}, {"per_page", kRows}, {"total", kRows}}}};
    return page.dump();
}

// The same rows, each on its own day and sent at its own time: local-time
// conversions cannot be shared between rows here.
std::string distinctDaysDocumentPage()
{
    pv::Json page = pv::Json::parse(documentPage());
    int i = 0;
    for (pv::Json &row : page["data"]) {
        const QDate day = QDate(2020, 1, 1).addDays(i);
        row["date"] = day.toString(Qt::ISODate).toStdString();
        row["due_date"] = day.addDays(30).toString(Qt::ISODate).toStdString() + "T00:00:00Z";
        row["activity"]["last_email_sent_at"] =
            QDateTime(day, QTime(0, 0), Qt::UTC).addSecs(i * 37).toString(Qt::ISODate).toStdString();
        ++i;
    }
    return page.dump();
}

std::string customerPage()
{
    pv::Json rows = pv::Json::array();
    for (int i = 0; i < kRows; ++i) {
        rows.push_back(pv::Json::parse(R"({"id": )" + std::to_string(i + 1) + R"(,
            "first_name": "Anne", "last_name": "Peeters", "company": "Peeters BV",
            "company_identification": "BE0999999999", "display_name": "Peeters BV",
            "default_email": "anne@peeters.example", "phone": "+32 9 000 00 00", "mobile": null,
            "address": "Kerkstraat 2", "postal_code": "9000", "city": "Gent", "country_id": 21,
            "country": {"id": 21, "name": "Belgique", "code": "BE"}, "language_id": 2,
            "customer_code": "C-0005", "is_individual": false, "is_intracom": "0", "peppol_enabled": true,
            "peppol_scheme": "0208", "peppol_identifier": "0999999999",
            "peppol": {"enabled": true, "scheme": "0208", "identifier": "0999999999", "has_identity": true},
            "vat_regime": "normal", "created_at": "2023-01-05T09:00:00Z", "delivery_addresses": []})"));
    }
    pv::Json page = {{"data", rows}, {"meta", {{"current_page", 1}, {"total", kRows}}}};
    return page.dump();
}

void plainParse(benchmark::State &state, const std::string &bytes)
{
    for (auto _ : state) {
        pv::Json parsed = pv::Json::parse(bytes);
        benchmark::DoNotOptimize(parsed);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

template <typename Record>
void modelRead(benchmark::State &state, const std::string &bytes, std::string_view key)
{
    for (auto _ : state) {
        auto page = pv::Paginated<Record>::fromResponse(pv::Json::parse(bytes), Record::fromJson, {"data", key});
        if (page.items.size() != kRows)
            state.SkipWithError("rows lost");
        benchmark::DoNotOptimize(page);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The records read straight from parsed rows, without a page: each record
// copies its row (through a page, records share their rows with the answer).
template <typename Record>
void recordsOnly(benchmark::State &state, const std::string &bytes)
{
    for (auto _ : state) {
        const pv::Json parsed = pv::Json::parse(bytes);
        QList<Record> items;
        items.reserve(kRows);
        for (const pv::Json &row : parsed["data"])
            items.append(Record::fromJson(row));
        benchmark::DoNotOptimize(items);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

const std::string &documents()
{
    static const std::string bytes = documentPage();
    return bytes;
}

const std::string &distinctDaysDocuments()
{
    static const std::string bytes = distinctDaysDocumentPage();
    return bytes;
}

const std::string &customers()
{
    static const std::string bytes = customerPage();
    return bytes;
}

void BM_DocumentsPlainParse(benchmark::State &state) { plainParse(state, documents()); }
void BM_DocumentsModelRead(benchmark::State &state) { modelRead<pv::DocumentSummary>(state, documents(), "documents"); }
void BM_DocumentsRecordsOnly(benchmark::State &state) { recordsOnly<pv::DocumentSummary>(state, documents()); }
void BM_DistinctDaysPlainParse(benchmark::State &state) { plainParse(state, distinctDaysDocuments()); }
void BM_DistinctDaysModelRead(benchmark::State &state)
{
    modelRead<pv::DocumentSummary>(state, distinctDaysDocuments(), "documents");
}
void BM_CustomersPlainParse(benchmark::State &state) { plainParse(state, customers()); }
void BM_CustomersModelRead(benchmark::State &state) { modelRead<pv::Customer>(state, customers(), "customers"); }
void BM_CustomersRecordsOnly(benchmark::State &state) { recordsOnly<pv::Customer>(state, customers()); }

BENCHMARK(BM_DocumentsPlainParse)->Unit(benchmark::kMillisecond)->MinTime(kMinSeconds);
BENCHMARK(BM_DocumentsModelRead)->Unit(benchmark::kMillisecond)->MinTime(kMinSeconds);
BENCHMARK(BM_DocumentsRecordsOnly)->Unit(benchmark::kMillisecond)->MinTime(kMinSeconds);
BENCHMARK(BM_DistinctDaysPlainParse)->Unit(benchmark::kMillisecond)->MinTime(kMinSeconds);
BENCHMARK(BM_DistinctDaysModelRead)->Unit(benchmark::kMillisecond)->MinTime(kMinSeconds);
BENCHMARK(BM_CustomersPlainParse)->Unit(benchmark::kMillisecond)->MinTime(kMinSeconds);
BENCHMARK(BM_CustomersModelRead)->Unit(benchmark::kMillisecond)->MinTime(kMinSeconds);
BENCHMARK(BM_CustomersRecordsOnly)->Unit(benchmark::kMillisecond)->MinTime(kMinSeconds);

} // namespace

int main(int argc, char **argv)
{
    // As the application does at start-up.
    pv::pinLocalZone();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
