// One keystroke in a line's price cell, in a form of 1 line and of 200 lines:
// the cost must not grow with the number of lines, since a keystroke only
// writes into its own line and tells the form.
#include "features/documents/document_type_meta.h"
#include "features/documents/form/document_form_controller.h"
#include "features/documents/form/line_cells.h"
#include "theme/pv_theme_host.h"
#include "ui/components/motion.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace pv::documents;

namespace {

struct Form
{
    std::unique_ptr<DocumentFormController> controller;
    std::unique_ptr<QScrollArea> window;
    LinePriceField *first = nullptr;
};

std::unique_ptr<Form> formOf(int lines)
{
    auto form = std::make_unique<Form>();
    form->controller = std::make_unique<DocumentFormController>(DocumentTypeMeta::invoices(), std::nullopt,
                                                                std::nullopt);
    form->window = std::make_unique<QScrollArea>();
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    for (int i = 0; i < lines; ++i) {
        LineDraft *line = form->controller->addProductLine();
        line->title.setText(QStringLiteral("Article %1").arg(i));
        line->unitPrice.setText(QStringLiteral("12,5"));
        auto *row = new QWidget;
        auto *cells = new QHBoxLayout(row);
        auto *price = new LinePriceField(*form->controller, *line);
        cells->addWidget(price);
        cells->addWidget(new LineTotalField(*form->controller, *line));
        cells->addWidget(new LineDiscountField(*form->controller, *line));
        layout->addWidget(row);
        if (!form->first)
            form->first = price;
    }
    form->window->setWidget(content);
    form->window->resize(1000, 700);
    form->window->show();
    QApplication::setActiveWindow(form->window.get());
    form->first->input()->setFocus();
    QApplication::processEvents();
    return form;
}

void PriceKeystroke(benchmark::State &state)
{
    auto form = formOf(int(state.range(0)));
    QLineEdit *input = form->first->input();
    for (auto _ : state) {
        QTest::keyClick(input, '7');
        QTest::keyClick(input, Qt::Key_Backspace);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

} // namespace

BENCHMARK(PriceKeystroke)->Arg(1)->Arg(200)->Unit(benchmark::kMicrosecond);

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
