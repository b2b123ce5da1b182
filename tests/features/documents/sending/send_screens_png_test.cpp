#include "features/documents/actions/document_actions_fixture.h"
#include "features/documents/pdf/first_page_image.h"
#include "features/documents/sending/document_send_sheet.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_host.h"
#include "ui/components/motion.h"
#include "ui/components/popover.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QVBoxLayout>

namespace pv::documents {
namespace {

// A one-page invoice-like PDF written here, so that the preview has a real page.
QByteArray samplePdf()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(72);
    QPainter p(&writer);
    p.setFont(QFont(QStringLiteral("Inter"), 22, QFont::Bold));
    p.drawText(40, 70, QStringLiteral("FACTURE F-2026-001"));
    p.setFont(QFont(QStringLiteral("Inter"), 11));
    p.drawText(40, 110, QStringLiteral("Brasserie Dupont — Rue Haute 12, 1000 Bruxelles"));
    for (int row = 0; row < 8; ++row) {
        p.drawLine(40, 160 + row * 28, 555, 160 + row * 28);
        p.drawText(44, 180 + row * 28, QStringLiteral("Ligne %1").arg(row + 1));
        p.drawText(480, 180 + row * 28, QStringLiteral("%1,00 €").arg(15 * (row + 1)));
    }
    p.drawText(400, 430, QStringLiteral("Total : 540,00 €"));
    p.end();
    return bytes;
}

class SendScreens : public DocumentActionsFixture
{
protected:
    void SetUp() override
    {
        DocumentActionsFixture::SetUp();
        PvFonts::loadBundled();
        PvMotion::setReduced(true);
    }
    void TearDown() override
    {
        PvMotion::setReduced(false);
        PvThemeHost::instance().apply(false);
        DocumentActionsFixture::TearDown();
    }
    DocumentSendSheet *sheet() const { return window->findChild<DocumentSendSheet *>(); }
};

struct Look
{
    bool dark;
    int width, height;
    const char *name;
};
const Look kLooks[] = {{false, 1280, 800, "light_wide"},
                       {true, 1280, 800, "dark_wide"},
                       {false, 390, 844, "light_narrow"},
                       {true, 390, 844, "dark_narrow"}};

TEST_F(SendScreens, ActionMenuOfAnOverdueInvoice)
{
    DocumentActionTarget t = seeded(Meta::invoices());
    t.dueDate = QDateTime(QDate::currentDate().addDays(-20), QTime(0, 0));
    for (const Look &look : kLooks) {
        SCOPED_TRACE(look.name);
        PvThemeHost::instance().apply(look.dark);
        window->resize(look.width, look.height);
        paintBackground();
        auto *panel = new PvMenuPanel(DocumentActions::menuEntries(window.get(), t, [] {}), window.get());
        panel->setFixedWidth(260);
        panel->adjustSize();
        panel->move(look.width > 600 ? 400 : 60, 10);
        panel->show();
        QTest::qWait(30);
        const QImage image = window->grab().toImage();
        EXPECT_TRUE(image.save(shot(QStringLiteral("menu_") + QString::fromLatin1(look.name))));
        // Disabled entries keep their place: the menu is as tall as its rows.
        EXPECT_GT(panel->height(), 600);
        delete panel;
    }
}

TEST_F(SendScreens, SendSheetReadyFailedAndSent)
{
    const QImage page = renderPdfPage(samplePdf(), 0, 700);
    ASSERT_FALSE(page.isNull());
    // The page is painted on white, not left transparent.
    EXPECT_EQ(page.pixelColor(5, 5), QColor(Qt::white));
    for (const Look &look : kLooks) {
        SCOPED_TRACE(look.name);
        PvThemeHost::instance().apply(look.dark);
        window->resize(look.width, look.height);
        paintBackground();
        DocumentActionTarget t = seeded(Meta::invoices());
        t.partyEmail = QStringLiteral("compta@brasserie-dupont.be");
        DocumentSendSheetOptions options;
        options.title = QStringLiteral("Envoyer par e-mail");
        options.sendLabel = options.title;
        options.subtitle = t.number;
        options.preview = t;
        options.recipient = *t.partyEmail;
        options.message =
            QStringLiteral("Vérifiez le document avant l'envoi à compta@brasserie-dupont.be. L'e-mail sera "
                           "envoyé immédiatement au destinataire.");
        // The first attempt is refused, the second goes through.
        int attempt = 0;
        options.onSend = [&attempt]() -> QCoro::Task<DocumentSendOutcome> {
            ++attempt;
            if (attempt == 1)
                co_return DocumentSendOutcome{false, QStringLiteral("Adresse e-mail du client refusée."),
                                              PvToastType::error};
            co_return DocumentSendOutcome{true, QStringLiteral("E-mail envoyé"), PvToastType::success};
        };
        std::optional<bool> result;
        auto drive = [](QWidget *w, DocumentSendSheetOptions o, std::optional<bool> *out) -> QCoro::Task<void> {
            *out = co_await showDocumentSendSheet(w, o);
        };
        auto running = drive(window.get(), options, &result);
        ASSERT_TRUE(waitFor([this] { return sheet() != nullptr; }));
        sheet()->setPreview(page);
        QTest::qWait(40);
        EXPECT_TRUE(
            window->grab().toImage().save(shot(QStringLiteral("send_sheet_ready_") + QString::fromLatin1(look.name))));
        sheet()->send();
        ASSERT_TRUE(waitFor([this] { return sheet()->sendError().has_value(); }));
        QTest::qWait(40);
        EXPECT_TRUE(
            window->grab().toImage().save(shot(QStringLiteral("send_sheet_error_") + QString::fromLatin1(look.name))));
        sheet()->send();
        ASSERT_TRUE(waitFor([this] { return sheet()->isSent(); }));
        EXPECT_DOUBLE_EQ(sheet()->successProgress(), 1.0);
        QTest::qWait(40);
        EXPECT_TRUE(
            window->grab().toImage().save(shot(QStringLiteral("send_sheet_sent_") + QString::fromLatin1(look.name))));
        ASSERT_TRUE(waitFor([&result] { return result.has_value(); }));
        EXPECT_EQ(result, std::optional<bool>(true));
        EXPECT_EQ(attempt, 2);
        PvToast::discardAll();
    }
}

TEST(PagePixelCap, HugePagesAtHighZoomStayUnderTheCap)
{
    struct Row
    {
        const char *name;
        QSizeF points;
        qreal scale;
        QSize expected;
    };
    const Row rows[] = {
        {"A4 at 100 %", QSizeF(595, 842), 1.0, QSize(595, 842)},
        {"A4 at 300 %", QSizeF(595, 842), 3.0, QSize(1785, 2526)},
        {"poster at 300 %", QSizeF(2384, 3370), 3.0, QSize()},
        {"empty page", QSizeF(0, 0), 3.0, QSize()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QSize size = cappedPageSize(row.points, row.scale);
        EXPECT_LE(qint64(size.width()) * size.height(), kMaxPagePixels);
        if (!row.expected.isEmpty()) {
            EXPECT_EQ(size, row.expected);
        }
        if (!row.points.isEmpty()) {
            // The shape of the page is kept.
            EXPECT_NEAR(qreal(size.width()) / size.height(), row.points.width() / row.points.height(), 0.01);
        } else {
            EXPECT_TRUE(size.isEmpty());
        }
    }
}

} // namespace
} // namespace pv::documents
