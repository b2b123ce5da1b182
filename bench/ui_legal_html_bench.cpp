// A 100 KB legal text parsed, built and laid out by our legal HTML engine,
// beside QTextDocument::setHtml of the same text (and setHtml followed by a
// layout at the same width) in the same run. Runs offscreen.
#include "ui/legal_html/legal_html_builder.h"
#include "ui/legal_html/legal_html_node.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

constexpr qreal kWidth = 760;

// Articles with headings, emphasised text, links, lists and a small table,
// repeated until the text reaches 100 KB.
const QString &legalText()
{
    static const QString text = [] {
        QString html = QStringLiteral("<!DOCTYPE html><h1>Conditions g&eacute;n&eacute;rales d'utilisation</h1>");
        for (int article = 1; html.size() < 100 * 1024; ++article) {
            html += QStringLiteral("<h2 id='art-%1'>Article %1 &ndash; Objet et champ d'application</h2>").arg(article);
            html += QStringLiteral(
                "<p>Les pr&eacute;sentes conditions r&eacute;gissent l'utilisation du service par <strong>l'utilisateur</strong>, "
                "qu'il agisse en qualit&eacute; de <em>consommateur</em> ou de professionnel. Toute commande implique "
                "l'acceptation sans r&eacute;serve des <a href='#art-1'>conditions</a> en vigueur au jour de la commande.</p>");
            html += QStringLiteral(
                "<ul style='list-style-type:disc;padding-left:24px'><li>Donn&eacute;es d'identification de l'entreprise</li>"
                "<li>Modalit&eacute;s de paiement et de <b>facturation</b></li><li>R&egrave;gles de r&eacute;siliation</li></ul>");
            html += QStringLiteral(
                "<table border=1 cellpadding=4><tr><th>Formule</th><th>Prix</th></tr><tr><td>Mensuelle</td><td>19 &euro;</td></tr>"
                "<tr><td>Annuelle</td><td>190 &euro;</td></tr></table>");
            html += QStringLiteral("<p style='color:#374151;margin:12px 0'>Fait &agrave; Bruxelles, le 1<sup>er</sup> janvier.<br>"
                                   "Pour toute question&nbsp;: <a href='mailto:legal@pelvaro.be'>legal@pelvaro.be</a></p><hr>");
        }
        return html;
    }();
    return text;
}

void BM_LegalHtml_ParseAndLayout(benchmark::State &state)
{
    for (auto _ : state) {
        const auto tree = pv::parseLegalHtml(legalText());
        pv::LegalCtx ctx;
        pv::LegalHtmlBuilder builder(nullptr);
        auto root = pv::LegalHtmlBuilder::stackBlocks(builder.blocks(*tree, ctx));
        benchmark::DoNotOptimize(root->layout(kWidth));
    }
    state.counters["bytes"] = double(legalText().size());
}
BENCHMARK(BM_LegalHtml_ParseAndLayout)->Unit(benchmark::kMillisecond);

void BM_QTextDocument_SetHtml(benchmark::State &state)
{
    for (auto _ : state) {
        QTextDocument doc;
        doc.setHtml(legalText());
        benchmark::DoNotOptimize(doc.blockCount());
    }
}
BENCHMARK(BM_QTextDocument_SetHtml)->Unit(benchmark::kMillisecond);

void BM_QTextDocument_SetHtmlAndLayout(benchmark::State &state)
{
    for (auto _ : state) {
        QTextDocument doc;
        doc.setHtml(legalText());
        doc.setTextWidth(kWidth);
        benchmark::DoNotOptimize(doc.documentLayout()->documentSize());
    }
}
BENCHMARK(BM_QTextDocument_SetHtmlAndLayout)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
