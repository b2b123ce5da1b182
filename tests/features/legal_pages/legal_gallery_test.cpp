#include "features/legal_pages/legal_acceptance_gate.h"
#include "features/legal_pages/legal_acceptance_sheet.h"
#include "features/legal_pages/legal_article_model.h"
#include "features/legal_pages/legal_theme_sheet.h"

#include "theme/pv_fonts.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_host.h"
#include "ui/components/motion.h"
#include "ui/legal_html/legal_html_view.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

namespace pv::legal_pages {
namespace {

const char *kTerms =
    "<h1>Conditions générales d'utilisation</h1>"
    "<h2><span class='section-num'>1</span> Objet</h2><p>Les présentes conditions régissent l'utilisation de "
    "l'application Pelvaro par l'entreprise cliente, ci-après <strong>l'utilisateur</strong>, et sont "
    "<a href='/app/legal/terms_of_sale'>complétées par les conditions de vente</a>.</p>"
    "<div class='highlight-box'>En cochant la case d'acceptation, l'utilisateur reconnaît avoir lu l'ensemble des "
    "conditions.</div><h3>Définitions</h3><ul><li>Service : l'application et ses mises à jour ;</li>"
    "<li>Compte : l'accès personnel de l'utilisateur.</li></ul>"
    "<h2><span class='section-num'>2</span> Prix et paiement</h2><table><tr><th>Formule</th><th>Prix</th></tr>"
    "<tr><td>Mensuelle</td><td>19 &euro; HTVA</td></tr><tr><td>Annuelle</td><td>190 &euro; HTVA</td></tr></table>"
    "<p style='color:#333333'>Les factures sont payables à 30 jours, <mark>sans escompte</mark>.</p><hr>"
    "<div class='warning-box'>Un retard de paiement suspend l'accès après mise en demeure.</div>"
    "<h2><span class='section-num'>3</span> Droit applicable</h2><ol><li>Le droit belge est seul applicable.</li>"
    "<li>Les tribunaux de Bruxelles sont compétents.</li></ol>";

// The legal article and the acceptance sheet, light and dark, wide and
// narrow, as PNG files next to the test executable (gallery_legal/).
TEST(LegalGallery, ArticleAndTermsSheet)
{
    PvMotion::setReduced(true);
    PvFonts::loadBundled();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery_legal");
    QDir().mkpath(folder);
    const std::vector<std::pair<QString, QSize>> sizes = {{QStringLiteral("wide"), QSize(1280, 800)},
                                                          {QStringLiteral("narrow"), QSize(390, 844)}};
    for (const bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        const PvTheme &theme = PvTheme::forDark(dark);
        for (const auto &[sizeName, size] : sizes) {
            const QString suffix = QLatin1Char('_') + sizeName + (dark ? QStringLiteral("_dark") : QStringLiteral("_light"));
            SCOPED_TRACE(suffix.toStdString());
            {
                // The article as the reader shows it: a card on the page.
                QScrollArea page;
                page.setWidgetResizable(true);
                page.resize(size);
                auto *card = new QWidget;
                card->setAutoFillBackground(true);
                QPalette pal = card->palette();
                pal.setColor(QPalette::Window, theme.surface);
                card->setPalette(pal);
                auto *layout = new QVBoxLayout(card);
                const int side = size.width() < 600 ? 20 : 40;
                layout->setContentsMargins(side, 32, side, 32);
                const auto model = LegalArticleModel::parse(QString::fromUtf8(kTerms));
                auto *view = new LegalHtmlView(card);
                view->setTree(*model->root, legalArticleTextStyle(theme), legalArticleOptions(theme, model, [](const QString &) {}));
                layout->addWidget(view);
                layout->addStretch();
                page.setWidget(card);
                page.show();
                QApplication::processEvents();
                EXPECT_GT(view->height(), 300);
                EXPECT_TRUE(view->anchorTop(QStringLiteral("legal-2")).has_value());
                EXPECT_TRUE(page.grab().save(QDir(folder).filePath(QStringLiteral("reader") + suffix + QStringLiteral(".png"))));
            }
            {
                QWidget window;
                window.resize(size);
                window.show();
                QApplication::processEvents();
                LegalTermsStatus status;
                for (const char *title : {"Conditions générales d'utilisation", "Conditions générales de vente"}) {
                    LegalDocument doc;
                    doc.title = QString::fromUtf8(title);
                    doc.content = QString::fromUtf8(kTerms);
                    doc.updatedAt = QDateTime(QDate(2025, 1, 1), QTime(12, 0));
                    status.documents << doc;
                }
                status.version = LegalTermsVersion::of(QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC));
                (void)showLegalAcceptanceModal(&window, status, LegalGateDeps{}, true);
                ASSERT_TRUE(QTest::qWaitFor([&] { return window.findChild<LegalAcceptanceSheet *>(); }, 5000));
                QTest::qWait(50);
                EXPECT_TRUE(window.grab().save(QDir(folder).filePath(QStringLiteral("terms_sheet") + suffix + QStringLiteral(".png"))));
            }
            QApplication::processEvents();
        }
    }
    PvThemeHost::instance().apply(false);
}

} // namespace
} // namespace pv::legal_pages
