#include "standin_brand_routes.h"

#include "standin_server.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace pv {

namespace {

const char *kSlowDelayProperty = "standinSlowLogoDelayMs";

QByteArray svgMark(const char *shape)
{
    return QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?>)"
                      R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">)")
        + shape + "</svg>";
}

// A small PNG: a full-bleed square in `fill`, or a white mark on nothing.
QByteArray pngMark(QRgb fill, bool whiteMark)
{
    QImage image(48, 48, QImage::Format_ARGB32);
    image.fill(whiteMark ? Qt::transparent : QColor::fromRgba(fill));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(whiteMark ? QColor(Qt::white) : QColor(Qt::white));
    p.drawEllipse(QRectF(12, 12, 24, 24));
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

bool ibanChecks(const QString &iban)
{
    if (iban.size() < 12 || iban.size() > 34)
        return false;
    const QString moved = iban.mid(4) + iban.left(4);
    int remainder = 0;
    for (const QChar ch : moved) {
        if (ch.isDigit())
            remainder = (remainder * 10 + ch.digitValue()) % 97;
        else if (ch >= u'A' && ch <= u'Z')
            remainder = (remainder * 100 + (ch.unicode() - u'A' + 10)) % 97;
        else
            return false;
    }
    return remainder == 1;
}

struct KnownBank
{
    int from, to;
    const char *name;
    const char *bic;
    const char *color;
    const char *logo;
};

// Belgian bank codes (the three digits after the check digits).
const KnownBank kBanks[] = {
    {0, 49, "BNP Paribas Fortis", "GEBABEBB", "#2B996A", nullptr},
    {50, 95, "Belfius", "GKCCBEBB", "#CA0A45", "/images/banks/belfius_white.png"},
    {96, 99, "KBC", "KREDBEBB", "#0AE", "/storage/images/banks/kbc.svg"},
    {300, 399, "ING Belgique", "BBRUBEBB", "FF6200", nullptr},
    {500, 599, "Belfius", "GKCCBEBB", "#ca0a45", "/images/banks/belfius_white.png"},
    {730, 749, "KBC", "KREDBEBB", "#0AE", "/storage/images/banks/kbc.svg"},
};

} // namespace

void setStandinSlowLogoDelay(StandinServer &server, std::chrono::milliseconds delay)
{
    server.setProperty(kSlowDelayProperty, qint64(delay.count()));
}

void installBrandRoutes(StandinServer &server)
{
    const QByteArray bank = svgMark(R"(<path fill="#000" d="M12 2 2 7v2h20V7zM4 11h3v7H4zm6.5 0h3v7h-3zM17 11h3v7h-3zM2 20h20v2H2z"/>)");
    const QByteArray tile = svgMark(R"(<path fill="#000" d="M3 3h18v18H3zm4 4v10h4a5 5 0 0 0 0-10z"/>)");
    auto file = [](QByteArray type, QByteArray bytes) {
        return [type = std::move(type), bytes = std::move(bytes)](const StandinRequest &) {
            return StandinResponse::bytes(200, type, bytes);
        };
    };
    server.addWebRoute("GET", StandinLogos::kbcSvg, file("image/svg+xml", bank));
    server.addWebRoute("GET", StandinLogos::kbcTileSvg, file("image/svg+xml", tile));
    server.addWebRoute("GET", StandinLogos::belfiusPng, file("image/png", pngMark(0xFFCA0A45, false)));
    server.addWebRoute("GET", StandinLogos::belfiusWhitePng, file("image/png", pngMark(0, true)));
    // A page served under a logo's name: a web server's error page with 200.
    server.addWebRoute("GET", StandinLogos::htmlAsSvg,
                       file("text/html", "<!DOCTYPE html><html><body><h1>Page introuvable</h1></body></html>"));
    QPointer<StandinServer> self(&server);
    server.addWebAsyncRoute("GET", StandinLogos::slowSvg, [self, bank](const StandinRequest &, StandinResponder respond) {
        const qint64 delay = self ? self->property(kSlowDelayProperty).toLongLong() : 0;
        QTimer::singleShot(std::chrono::milliseconds(qMax<qint64>(delay, 0)), self.data(), [respond, bank] {
            respond(StandinResponse::bytes(200, "image/svg+xml", bank));
        });
    });

    server.addRoute("GET", QStringLiteral("/iban/lookup"), [](const StandinRequest &request) {
        QString iban = request.queryValue(QStringLiteral("iban")).toUpper();
        iban.remove(QLatin1Char(' '));
        Json answer = Json::object();
        answer["iban"] = iban.toStdString();
        answer["valid"] = ibanChecks(iban);
        if (answer["valid"] == true && iban.startsWith(QLatin1String("BE"))) {
            const int code = iban.mid(4, 3).toInt();
            for (const KnownBank &known : kBanks) {
                if (code < known.from || code > known.to)
                    continue;
                answer["bank_name"] = known.name;
                answer["bic"] = known.bic;
                answer["bg_color"] = known.color;
                if (known.logo)
                    answer["logo_url"] = known.logo;
                break;
            }
        }
        return StandinResponse::json(200, answer);
    });
}

} // namespace pv
