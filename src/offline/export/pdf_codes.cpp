#include "offline/export/pdf_codes.h"

#include "offline/export/pdf_document_model.h"

#include <QRegularExpression>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <charconv>
#include <memory>
#include <qrencode.h>

namespace pv::localpdf {

std::optional<QString> epcPayload(const DocumentModel &model, const std::optional<QString> &shopName,
                                  const QString &slug)
{
    if (!model.defaultAccount || !model.payable || slug == QLatin1String("delivery-notes"))
        return std::nullopt;
    const PdfAccount &account = *model.defaultAccount;
    static const QRegularExpression ws(QStringLiteral("\\s"));
    const QString iban = QString(account.iban).remove(ws).toUpper();
    const QString bic = account.bic.trimmed().toUpper();
    if (iban.isEmpty() || bic.isEmpty() || !model.communication || model.communication->isEmpty() ||
        model.amountDue <= 0)
        return std::nullopt;
    QString name = shopName.value_or(account.bankName).trimmed();
    const QList<uint> points = name.toUcs4();
    if (points.size() > 70)
        name = QString::fromUcs4(reinterpret_cast<const char32_t *>(points.constData()), 70);
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, model.amountDue, std::chars_format::fixed, 2);
    const QString amount = QStringLiteral("EUR") + QString::fromLatin1(buf, int(res.ptr - buf));
    return QStringList{QStringLiteral("BCD"), QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("SCT"),
                       bic, name, iban, amount, QString(), *model.communication}
        .join(QLatin1Char('\n'));
}

std::vector<std::vector<bool>> qrModules(const QString &text, QrCorrection correction)
{
    const QByteArray utf8 = text.toUtf8();
    std::unique_ptr<QRcode, void (*)(QRcode *)> code(
        QRcode_encodeData(int(utf8.size()), reinterpret_cast<const unsigned char *>(utf8.constData()), 0,
                          correction == QrCorrection::medium ? QR_ECLEVEL_M : QR_ECLEVEL_L),
        QRcode_free);
    if (!code)
        return {};
    const int w = code->width;
    // A quiet zone of four modules on every side, as readers expect.
    const int quiet = 4;
    std::vector<std::vector<bool>> m(size_t(w + 2 * quiet), std::vector<bool>(size_t(w + 2 * quiet), false));
    for (int y = 0; y < w; ++y)
        for (int x = 0; x < w; ++x)
            m[size_t(y + quiet)][size_t(x + quiet)] = (code->data[y * w + x] & 1) != 0;
    return m;
}

std::vector<bool> code128Bars(const QString &text)
{
    try {
        ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::Code128);
        writer.setMargin(0);
        const ZXing::BitMatrix matrix = writer.encode(text.toStdWString(), 0, 1);
        std::vector<bool> bars(size_t(matrix.width()));
        for (int x = 0; x < matrix.width(); ++x)
            bars[size_t(x)] = matrix.get(x, 0);
        return bars;
    } catch (...) {
        return {};
    }
}

} // namespace pv::localpdf
