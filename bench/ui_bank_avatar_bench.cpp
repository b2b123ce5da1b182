// A column of 200 bank avatars (30 px) whose SVG logos are already in memory,
// grabbed whole, beside the same column of plain labels showing 30-px
// pixmaps. Runs offscreen.
#include "theme/pv_theme_host.h"
#include "widget_bench_main.h"
#include "ui/components/bank/bank_logo_cache.h"
#include "ui/components/bank/pv_bank_avatar.h"
#include "ui/components/motion.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kRows = 200;
const char *const kBanks[] = {"kbc", "belfius", "ing", "argenta", "bnp"};

QString logoOf(int row)
{
    return QStringLiteral("https://logos.example.invalid/images/banks/tile/%1.svg").arg(QLatin1String(kBanks[row % 5]));
}

void rememberLogos()
{
    for (int i = 0; i < 5; ++i)
        pv::PvBankLogoCache::remember(
            logoOf(i), QByteArray(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">)"
                                  R"(<path d="M12 2 2 7v2h20V7zM4 11h3v7H4zm6.5 0h3v7h-3zM17 11h3v7h-3zM2 20h20v2H2z"/>)"
                                  R"(<circle cx=")")
                           + QByteArray::number(4 + i * 4) + R"(" cy="4" r="1"/></svg>)");
}

std::unique_ptr<QWidget> column(const std::function<QWidget *(int)> &make)
{
    auto box = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(box.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (int i = 0; i < kRows; ++i)
        layout->addWidget(make(i));
    box->resize(40, box->sizeHint().height());
    box->show();
    QApplication::processEvents();
    return box;
}

void BM_PvBankAvatar_Column(benchmark::State &state)
{
    rememberLogos();
    auto box = column([](int i) {
        return new pv::PvBankAvatar({.logoUrl = logoOf(i), .name = QString::fromLatin1(kBanks[i % 5]), .size = 30});
    });
    for (auto _ : state) {
        QPixmap shot = box->grab();
        benchmark::DoNotOptimize(shot.cacheKey());
    }
}
BENCHMARK(BM_PvBankAvatar_Column)->Unit(benchmark::kMillisecond);

void BM_QLabel_Column(benchmark::State &state)
{
    QList<QPixmap> pictures;
    for (int i = 0; i < 5; ++i) {
        QPixmap p(30, 30);
        p.fill(QColor::fromHsv(i * 60, 200, 200));
        pictures.append(p);
    }
    auto box = column([&pictures](int i) {
        auto *label = new QLabel;
        label->setPixmap(pictures.at(i % 5));
        label->setFixedSize(30, 30);
        return label;
    });
    for (auto _ : state) {
        QPixmap shot = box->grab();
        benchmark::DoNotOptimize(shot.cacheKey());
    }
}
BENCHMARK(BM_QLabel_Column)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return pv::bench::widgetBenchMain(argc, argv);
}
