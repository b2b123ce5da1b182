#include "ui/gallery/brand_gallery.h"

#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/bank/bank_logo_cache.h"
#include "ui/components/bank/bank_visuals.h"
#include "ui/components/bank/country_labels.h"
#include "ui/components/bank/pv_bank_avatar.h"
#include "ui/components/bank_marks.h"
#include "ui/components/label.h"
#include "ui/components/marks/card_brand_marks.h"
#include "ui/gallery/png_gallery.h"
#include "ui/rich_text/pv_rich_text_controller.h"
#include "ui/rich_text/pv_rich_text_editor.h"

#include <QBuffer>
#include <QFile>
#include <QGridLayout>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QEventLoop>
#include <QTimer>
#include <QVBoxLayout>

namespace pv {

namespace {

// Logos as the server would give them, handed to the logo cache so that the
// page needs no network.
const QString kLogoHost = QStringLiteral("https://logos.example.invalid");

QString vectorLogo()
{
    const QString address = kLogoHost + QStringLiteral("/images/banks/tile/bank.svg");
    PvBankLogoCache::remember(address, R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">)"
                                       R"(<path d="M12 2 2 7v2h20V7zM4 11h3v7H4zm6.5 0h3v7h-3zM17 11h3v7h-3zM2 20h20v2H2z"/></svg>)");
    return address;
}

QString rasterLogo(QRgb fill, bool whiteMark)
{
    const QString address = kLogoHost + (whiteMark ? QStringLiteral("/images/banks/belfius_white.png")
                                                   : QStringLiteral("/images/banks/photo.png"));
    QImage image(48, 48, QImage::Format_ARGB32);
    image.fill(whiteMark ? QColor(Qt::transparent) : QColor::fromRgba(fill));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(12, 14, 24, 20), 4, 4);
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    PvBankLogoCache::remember(address, bytes);
    return address;
}

QString money(double v)
{
    const bool negative = v < 0;
    QString whole = QString::number(qint64(std::abs(v)));
    for (int i = int(whole.size()) - 3; i > 0; i -= 3)
        whole.insert(i, QChar(0x202F));
    const int cents = int(std::llround(std::abs(v) * 100)) % 100;
    return (negative ? QStringLiteral("-") : QString()) + whole + QLatin1Char(',')
         + QStringLiteral("%1").arg(cents, 2, 10, QLatin1Char('0')) + QStringLiteral(" €");
}

// A captioned block whose items wrap after `perRow` of them.
QWidget *section(QVBoxLayout *column, const QString &title, int perRow)
{
    column->addWidget(new PvLabel(title, [](const PvTheme &t) { return PvText::sm(t.textSecondary, 600); }, 2));
    auto *block = new QWidget;
    auto *grid = new QGridLayout(block);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    block->setProperty("perRow", perRow);
    column->addWidget(block);
    return block;
}

void add(QWidget *block, QWidget *child)
{
    auto *grid = static_cast<QGridLayout *>(block->layout());
    const int perRow = block->property("perRow").toInt();
    const int index = grid->count();
    grid->addWidget(child, index / perRow, index % perRow, Qt::AlignLeft | Qt::AlignVCenter);
}

void close(QWidget *block)
{
    auto *grid = static_cast<QGridLayout *>(block->layout());
    grid->setColumnStretch(block->property("perRow").toInt(), 1);
}

QWidget *brandPage(bool narrow)
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(10);
    column->addWidget(new PvLabel(QStringLiteral("Marques des banques et des cartes"),
                                  [](const PvTheme &t) { return PvText::lg(t.text); }));

    QWidget *avatars = section(column, QStringLiteral("PvBankAvatar: logo vectoriel, image, marque blanche, initiale, glyphe"), narrow ? 5 : 12);
    add(avatars, new PvBankAvatar({.logoUrl = vectorLogo(), .name = QStringLiteral("KBC"), .size = 44}));
    add(avatars, new PvBankAvatar({.logoUrl = rasterLogo(0xFF2B996A, false), .name = QStringLiteral("BNP"), .size = 44}));
    add(avatars, new PvBankAvatar({.logoUrl = rasterLogo(0, true),
                                   .name = QStringLiteral("Belfius"), .size = 44}));
    for (const char *bank : {"ING Belgique", "Argenta", "Hello bank!", "Revolut", "Zeta Bank"})
        add(avatars, new PvBankAvatar({.name = QString::fromUtf8(bank), .size = narrow ? 30.0 : 44.0}));
    add(avatars, new PvBankAvatar({.name = QString(), .size = 44}));
    close(avatars);

    QWidget *sizes = section(column, QStringLiteral("Tailles 14, 30, 34, 44 et tuiles"), narrow ? 6 : 12);
    for (const qreal s : {14.0, 30.0, 34.0, 44.0})
        add(sizes, new PvBankAvatar({.logoUrl = vectorLogo(), .color = QColor::fromRgba(0xFFCA0A45),
                                     .name = QStringLiteral("Belfius"), .size = s}));
    add(sizes, PvBankTile::hex(QStringLiteral("#0af"), std::nullopt, QStringLiteral("Crelan"), 28));
    add(sizes, PvBankTile::hex(QStringLiteral("F0F0F0"), std::nullopt, QStringLiteral("Keytrade"), 30));
    close(sizes);

    column->addWidget(new PvBankCountryFilter(QStringLiteral("LU"), [](const QString &) {}));
    QWidget *labels = section(column, QStringLiteral("PvCountryLabel"), narrow ? 2 : 6);
    for (const char *code : {"be", "FR", "lu", "NL", "de", "AE"})
        add(labels, new PvCountryLabel(QString::fromLatin1(code), PvText::sm(PvTheme::of().text), 16, 6));
    close(labels);

    auto *field = new QLineEdit(QStringLiteral("BE71 0961 2345 6769"));
    field->setMaximumWidth(320);
    column->addWidget(field);
    column->addWidget(new IbanBankBadge(field, [](QString iban) -> QCoro::Task<Json> {
        Json answer = Json::object();
        answer["iban"] = iban.toStdString();
        answer["valid"] = true;
        answer["bank_name"] = "KBC";
        answer["bic"] = "KREDBEBB";
        co_return answer;
    }));

    QList<QWidget *> cards;
    const struct
    {
        QRgb color;
        const char *title, *subtitle;
        double balance, share;
        int badge;
    } accounts[] = {
        {0xFF00AEEF, "KBC Business", "BE71 •••• 6769", 18250.40, 52, 3},
        {0xFFCA0A45, "Belfius", "BE68 •••• 7034", 9200.00, 26, 0},
        {0xFFFF6200, "ING Belgique", "BE43 •••• 9501", -412.35, 0, 12},
        {0xFF2B996A, "BNP Paribas Fortis", "BE21 •••• 7803", 4100.00, 12, 0},
        {0xFF5902A9, "Compte épargne", "BE14 •••• 6783", 3100.00, 9, 0},
    };
    int index = 0;
    for (const auto &a : accounts) {
        cards.append(new PvBankCard({.color = QColor::fromRgba(a.color), .title = QString::fromUtf8(a.title),
                                     .subtitle = QString::fromUtf8(a.subtitle), .balance = a.balance, .share = a.share,
                                     .badgeCount = a.badge, .driftPhase = std::fmod(index++ * 0.33, 1.0),
                                     .format = money}));
    }
    cards.append(new PvBankCard({.color = QColor::fromRgba(0xFF0F766E), .title = QStringLiteral("Caisse"),
                                 .subtitle = QStringLiteral("Espèces"), .balance = 640.0,
                                 .icon = PvIconData{0xF3D1, PvIconData::Font::faSolid}, .format = money}));
    cards.append(new PvBankCard({.title = QStringLiteral("Trésorerie totale"), .subtitle = QStringLiteral("6 comptes"),
                                 .balance = 34878.05, .actionLabel = QStringLiteral("Voir les transactions"),
                                 .highlighted = true, .format = money}));
    column->addWidget(new PvBankCardsGrid(cards));

    QWidget *badges = section(column, QStringLiteral("PvCardBrandBadge xs, sm, md, lg"), narrow ? 5 : 9);
    for (const PvCardBrandSize size : {PvCardBrandSize::xs, PvCardBrandSize::sm, PvCardBrandSize::md, PvCardBrandSize::lg})
        for (const char *brand : {"visa", "mastercard", "maestro", "amex", "discover", "diners", "jcb", "unionpay", "CB"})
            add(badges, new PvCardBrandBadge(QString::fromLatin1(brand), size, true));
    close(badges);

    QWidget *tiles = section(column, QStringLiteral("PvCardTile"), narrow ? 5 : 12);
    for (const char *brand : {"visa", "mastercard", "maestro", "amex", "discover", "diners", "jcb", "unionpay", "CB"}) {
        add(tiles, new PvCardTile(QString::fromLatin1(brand)));
    }
    close(tiles);

    QWidget *payments = section(column, QStringLiteral("PvPaymentBrandIcon et PvPeppolIcon"), 12);
    for (const char *type : {"PayPal", "Stripe Terminal", "Mollie"}) {
        const QString t = QString::fromLatin1(type);
        add(payments, new PvPaymentBrandIcon(t, 22, *PvPaymentBrandIcon::brandColor(t)));
    }
    for (const qreal s : {10.0, 16.0, 22.0})
        add(payments, new PvPeppolIcon(s, PvTheme::of().accent));
    close(payments);
    column->addStretch(1);
    return page;
}

void openBrandPage(QWidget *window, bool narrow)
{
    auto *scroll = new QScrollArea(window);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QWidget *page = brandPage(narrow);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, PvTheme::of().background);
    page->setPalette(palette);
    page->setAutoFillBackground(true);
    scroll->setWidget(page);
    scroll->setGeometry(window->rect());
    scroll->show();
    // The IBAN badge looks its bank up after a pause in typing.
    QEventLoop pause;
    QTimer::singleShot(450, &pause, &QEventLoop::quit);
    pause.exec();
}

void openEditorPage(QWidget *window, bool narrow)
{
    auto *page = new QWidget(window);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);
    auto *full = new PvRichTextController(
        QStringLiteral("<p><b>Conditions</b> de paiement : <i>30 jours</i> fin de mois.</p>"
                       "<ul><li>Acompte de <span style=\"color: #ef4444\">30 %</span></li><li>Solde à la livraison</li></ul>"
                       "<p style=\"text-align: center\"><a href=\"https://pelvaro.be\">pelvaro.be</a></p>"),
        page);
    auto *empty = new PvRichTextController(std::nullopt, page);
    column->addWidget(new PvRichTextEditor(full, {.label = QStringLiteral("Description"), .minLines = 4, .maxLines = 8,
                                                  .compactToolbar = narrow}));
    column->addWidget(new PvRichTextEditor(empty, {.label = QStringLiteral("Description courte"), .minLines = 2,
                                                   .maxLines = 6, .compactToolbar = true}));
    column->addStretch(1);
    page->setGeometry(window->rect());
    page->show();
    // The fields grow once their text is laid out at the final width.
    QEventLoop pause;
    QTimer::singleShot(100, &pause, &QEventLoop::quit);
    pause.exec();
}

} // namespace

void registerBrandGallery()
{
    PvPngGallery::registerWindowPage(QStringLiteral("rich-text-editor-wide"), [](QWidget *w) { openEditorPage(w, false); },
                                  QSize(1280, 800));
    PvPngGallery::registerWindowPage(QStringLiteral("rich-text-editor-narrow"), [](QWidget *w) { openEditorPage(w, true); },
                                  QSize(390, 844));
    PvPngGallery::registerWindowPage(QStringLiteral("brand-marks-wide"), [](QWidget *w) { openBrandPage(w, false); },
                                  QSize(1280, 800));
    PvPngGallery::registerWindowPage(QStringLiteral("brand-marks-narrow"), [](QWidget *w) { openBrandPage(w, true); },
                                  QSize(390, 844));
}

} // namespace pv
