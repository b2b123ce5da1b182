// The data table over 100,000 rows beside a plain QTableView over the same
// data: time to the first painted frame, and the cost of one scroll step
// (three rows) including its repaint. Runs offscreen.
#include "theme/pv_theme_host.h"
#include "widget_bench_main.h"
#include "ui/components/motion.h"
#include "ui/views/table/data_table.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kRows = 100000;
const QSize kViewport(1200, 800);

QString numberOf(int row) { return QStringLiteral("F-2025-%1").arg(row + 1, 6, 10, QLatin1Char('0')); }
QString customerOf(int row)
{
    static const QString names[] = {QStringLiteral("Atelier Dupont"), QStringLiteral("Boulangerie Lemaire"),
                                    QStringLiteral("Garage Peeters"), QStringLiteral("Studio Claes")};
    return names[row % 4];
}
QString dateOf(int row) { return QStringLiteral("%1/03/2025").arg(row % 28 + 1, 2, 10, QLatin1Char('0')); }
QString totalOf(int row) { return QString::number(100 + (row * 37) % 9000) + QStringLiteral(",00 €"); }

// The same four columns as a model for the plain view.
class InvoiceModel : public QAbstractTableModel
{
public:
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : kRows; }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 4; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::TextAlignmentRole && index.column() == 3)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole)
            return {};
        switch (index.column()) {
        case 0:
            return numberOf(index.row());
        case 1:
            return customerOf(index.row());
        case 2:
            return dateOf(index.row());
        default:
            return totalOf(index.row());
        }
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        static const char *labels[] = {"NUMÉRO", "CLIENT", "DATE", "TOTAL"};
        if (o == Qt::Horizontal && role == Qt::DisplayRole)
            return QString::fromUtf8(labels[section]);
        return {};
    }
};

QVariantList rows()
{
    static const QVariantList all = [] {
        QVariantList out;
        out.reserve(kRows);
        for (int i = 0; i < kRows; ++i)
            out << i;
        return out;
    }();
    return all;
}

std::unique_ptr<pv::PvDataTable> makeTable()
{
    pv::PvDataTableOptions o;
    const auto column = [](const char *label, std::optional<qreal> width, QString (*text)(int), bool numeric = false) {
        pv::PvColumn c;
        c.label = QString::fromUtf8(label);
        c.width = width;
        c.numeric = numeric;
        c.sortable = true;
        c.text = [text](const QVariant &row) { return text(row.toInt()); };
        return c;
    };
    o.columns = {column("Numéro", 140, numberOf), column("Client", std::nullopt, customerOf),
                 column("Date", 120, dateOf), column("Total", 130, totalOf, true)};
    o.rows = rows();
    o.selectable = true;
    o.onSelectionChanged = [](const pv::PvKeySet &) {};
    o.onSort = [](const pv::PvSort &) {};
    auto table = std::make_unique<pv::PvDataTable>(o);
    table->resize(kViewport);
    return table;
}

std::unique_ptr<QTableView> makeView(InvoiceModel *model)
{
    auto view = std::make_unique<QTableView>();
    view->setModel(model);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(49);
    view->horizontalHeader()->setStretchLastSection(true);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->resize(kViewport);
    return view;
}

void paint(QWidget *w, QImage &target)
{
    QPainter p(&target);
    w->render(&p);
}

void BM_PvDataTable_FirstPaint(benchmark::State &state)
{
    QImage target(kViewport, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto table = makeTable();
        paint(table.get(), target);
        benchmark::DoNotOptimize(target.bits());
    }
}
BENCHMARK(BM_PvDataTable_FirstPaint)->Unit(benchmark::kMillisecond);

void BM_QTableView_FirstPaint(benchmark::State &state)
{
    QImage target(kViewport, QImage::Format_ARGB32_Premultiplied);
    InvoiceModel model;
    for (auto _ : state) {
        auto view = makeView(&model);
        paint(view.get(), target);
        benchmark::DoNotOptimize(target.bits());
    }
}
BENCHMARK(BM_QTableView_FirstPaint)->Unit(benchmark::kMillisecond);

void BM_PvDataTable_ScrollStep(benchmark::State &state)
{
    QImage target(kViewport, QImage::Format_ARGB32_Premultiplied);
    auto table = makeTable();
    paint(table.get(), target);
    QScrollBar *bar = table->verticalBar();
    int value = 0;
    for (auto _ : state) {
        value = (value + 3 * 49) % bar->maximum();
        bar->setValue(value);
        paint(table->rowsWidget(), target);
        benchmark::DoNotOptimize(target.bits());
    }
}
BENCHMARK(BM_PvDataTable_ScrollStep)->Unit(benchmark::kMicrosecond);

void BM_QTableView_ScrollStep(benchmark::State &state)
{
    QImage target(kViewport, QImage::Format_ARGB32_Premultiplied);
    InvoiceModel model;
    auto view = makeView(&model);
    paint(view.get(), target);
    QScrollBar *bar = view->verticalScrollBar();
    int value = 0;
    for (auto _ : state) {
        value = (value + 3) % bar->maximum(); // the view scrolls per row
        bar->setValue(value);
        paint(view->viewport(), target);
        benchmark::DoNotOptimize(target.bits());
    }
}
BENCHMARK(BM_QTableView_ScrollStep)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return pv::bench::widgetBenchMain(argc, argv);
}
