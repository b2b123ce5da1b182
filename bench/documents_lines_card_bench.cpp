// Appending a line to the lines card of 10 and of 200 lines: only the new
// line's row is made, so the cost must not grow with the lines already there.
#include "features/documents/document_type_meta.h"
#include "features/documents/form/document_form_controller.h"
#include "features/documents/form/lines_card.h"
#include "theme/pv_theme_host.h"
#include "ui/components/motion.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollArea>

#include <memory>

using namespace pv::documents;

namespace {

struct Card
{
    std::unique_ptr<DocumentFormController> controller;
    std::unique_ptr<QScrollArea> window;
    LinesCard *card = nullptr;
};

std::unique_ptr<Card> cardOf(int lines)
{
    auto made = std::make_unique<Card>();
    made->controller = std::make_unique<DocumentFormController>(DocumentTypeMeta::invoices(), std::nullopt,
                                                                std::nullopt);
    for (int i = 0; i < lines; ++i) {
        LineDraft *line = made->controller->addProductLine();
        line->title.setText(QStringLiteral("Article %1").arg(i));
        line->unitPrice.setText(QStringLiteral("12,5"));
    }
    made->window = std::make_unique<QScrollArea>();
    made->window->setWidgetResizable(true);
    made->card = new LinesCard(*made->controller, {});
    made->window->setWidget(made->card);
    made->window->resize(1200, 800);
    made->window->show();
    QApplication::processEvents();
    return made;
}

void AppendLine(benchmark::State &state)
{
    auto card = cardOf(int(state.range(0)));
    for (auto _ : state) {
        LineDraft *line = card->controller->addLine(LineKind::product);
        QApplication::processEvents();
        state.PauseTiming();
        card->controller->removeLine(line);
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(AppendLine)->Arg(10)->Arg(200)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    pv::PvMotion::setReduced(true);
    pv::PvThemeHost::instance().apply(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
