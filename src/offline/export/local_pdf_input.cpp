#include "offline/export/local_pdf_input.h"

#include "core/process/process_state.h"
#include "offline/export/pdf_values.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QMutex>

namespace pv::localpdf {

namespace {

Json bytesJson(const QByteArray &b)
{
    return Json::binary(std::vector<std::uint8_t>(b.begin(), b.end()));
}

std::optional<QByteArray> readBytes(const Json &v)
{
    if (v.is_binary()) {
        const auto &bin = v.get_binary();
        return QByteArray(reinterpret_cast<const char *>(bin.data()), qsizetype(bin.size()));
    }
    if (v.is_array()) {
        QByteArray out;
        for (const Json &e : v) {
            if (!e.is_number_integer())
                return std::nullopt;
            out.append(char(e.get<int>() & 0xff));
        }
        return out;
    }
    return std::nullopt;
}

QString pdfFontDir()
{
    if (const QString env = qEnvironmentVariable("PV_PDF_FONT_DIR"); !env.isEmpty())
        return env;
#ifdef PV_PDF_FONT_DIR
    return QStringLiteral(PV_PDF_FONT_DIR);
#else
    return QString();
#endif
}

Json faceJson(const PdfFace &f)
{
    return Json{{"family", f.family.toStdString()}, {"weight", f.weight}};
}

PdfFace faceFrom(const Json &v)
{
    PdfFace f;
    f.family = readText(member(v, "family")).value_or(QString());
    f.weight = int(readInt(member(v, "weight")).value_or(400));
    return f;
}

struct FontCaches
{
    QMutex mutex;
    std::optional<LocalPdfFonts> poppins;
    QHash<QByteArray, QString> families; // sha1 of the bytes -> registered family
};

FontCaches &caches()
{
    static FontCaches c;
    return c;
}

// The registered families stay (the font database keeps them for the process);
// the loaded Poppins bytes are read again after a reset.
const ProcessReset poppinsCacheReset("localpdf::poppins", [] {
    QMutexLocker lock(&caches().mutex);
    caches().poppins.reset();
});

QString registerBytes(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QString();
    const QByteArray key = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
    if (const auto it = caches().families.constFind(key); it != caches().families.constEnd())
        return *it;
    const int id = QFontDatabase::addApplicationFontFromData(bytes);
    const QStringList names = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    const QString family = names.isEmpty() ? QString() : names.front();
    caches().families.insert(key, family);
    return family;
}

QByteArray readFontFile(const QString &name)
{
    QFile f(QDir(pdfFontDir()).filePath(name));
    if (!f.open(QIODevice::ReadOnly) || f.size() > 8 * 1024 * 1024)
        return QByteArray();
    return f.readAll();
}

} // namespace

Json LocalDocumentPdfInput::toMessage() const
{
    Json accounts = Json::array();
    for (const Json &a : bankAccounts)
        accounts.push_back(a);
    return Json{{"document", document},
                {"shop", shop},
                {"bank_accounts", accounts},
                {"logo", logo ? bytesJson(*logo) : Json()},
                {"locale", locale.toStdString()},
                {"data_date", dataDate.toString(Qt::ISODateWithMs).toStdString()},
                {"provisional", provisional}};
}

LocalDocumentPdfInput LocalDocumentPdfInput::fromMessage(const Json &message)
{
    LocalDocumentPdfInput in;
    in.document = readMap(member(message, "document"));
    in.shop = readMap(member(message, "shop"));
    in.bankAccounts = readMaps(member(message, "bank_accounts"));
    in.logo = readBytes(member(message, "logo"));
    in.locale = rawText(member(message, "locale")).value_or(QStringLiteral("fr"));
    const QDateTime when = QDateTime::fromString(rawText(member(message, "data_date")).value_or(QString()),
                                                 Qt::ISODateWithMs);
    in.dataDate = when.isValid() ? when : QDateTime::currentDateTime();
    const Json &prov = member(message, "provisional");
    in.provisional = prov.is_boolean() && prov.get<bool>();
    return in;
}

Json LocalPdfFonts::toMessage() const
{
    return Json{{"regular", bytesJson(regular)},
                {"medium", bytesJson(medium)},
                {"semi_bold", bytesJson(semiBold)},
                {"bold", bytesJson(bold)}};
}

LocalPdfFonts LocalPdfFonts::fromMessage(const Json &message)
{
    LocalPdfFonts f;
    f.regular = readBytes(member(message, "regular")).value_or(QByteArray());
    f.medium = readBytes(member(message, "medium")).value_or(QByteArray());
    f.semiBold = readBytes(member(message, "semi_bold")).value_or(QByteArray());
    f.bold = readBytes(member(message, "bold")).value_or(QByteArray());
    return f;
}

Json LocalPdfFaces::toMessage() const
{
    return Json{{"regular", faceJson(regular)},
                {"medium", faceJson(medium)},
                {"semi_bold", faceJson(semiBold)},
                {"bold", faceJson(bold)},
                {"builtin", builtin}};
}

LocalPdfFaces LocalPdfFaces::fromMessage(const Json &message)
{
    LocalPdfFaces f;
    f.regular = faceFrom(member(message, "regular"));
    f.medium = faceFrom(member(message, "medium"));
    f.semiBold = faceFrom(member(message, "semi_bold"));
    f.bold = faceFrom(member(message, "bold"));
    const Json &b = member(message, "builtin");
    f.builtin = !b.is_boolean() || b.get<bool>();
    return f;
}

LocalPdfFonts loadPoppinsFonts()
{
    {
        QMutexLocker lock(&caches().mutex);
        if (caches().poppins)
            return *caches().poppins;
    }
    LocalPdfFonts f;
    f.regular = readFontFile(QStringLiteral("Poppins-Regular.ttf"));
    f.medium = readFontFile(QStringLiteral("Poppins-Medium.ttf"));
    f.semiBold = readFontFile(QStringLiteral("Poppins-SemiBold.ttf"));
    f.bold = readFontFile(QStringLiteral("Poppins-Bold.ttf"));
    if (f.regular.isEmpty() || f.medium.isEmpty() || f.semiBold.isEmpty() || f.bold.isEmpty())
        return LocalPdfFonts::builtin();
    QMutexLocker lock(&caches().mutex);
    caches().poppins = f;
    return f;
}

LocalPdfFaces registerPdfFaces(const LocalPdfFonts &fonts)
{
    QMutexLocker lock(&caches().mutex);
    LocalPdfFaces faces;
    if (fonts.isBuiltin()) {
        const QString regular = registerBytes(readFontFile(QStringLiteral("LiberationSans-Regular.ttf")));
        const QString bold = registerBytes(readFontFile(QStringLiteral("LiberationSans-Bold.ttf")));
        const QString family = regular.isEmpty() ? QStringLiteral("Sans Serif") : regular;
        faces.regular = faces.medium = PdfFace{family, 400};
        faces.semiBold = faces.bold = PdfFace{bold.isEmpty() ? family : bold, 700};
        faces.builtin = true;
        return faces;
    }
    // Weights stand in for the named faces: one family holds all four.
    const QString regular = registerBytes(fonts.regular);
    const QString bold = fonts.bold.isEmpty() ? QString() : registerBytes(fonts.bold);
    const QString medium = fonts.medium.isEmpty() ? QString() : registerBytes(fonts.medium);
    const QString semi = fonts.semiBold.isEmpty() ? QString() : registerBytes(fonts.semiBold);
    faces.regular = PdfFace{regular, 400};
    faces.bold = bold.isEmpty() ? faces.regular : PdfFace{bold, 700};
    faces.medium = medium.isEmpty() ? faces.regular : PdfFace{medium, 500};
    faces.semiBold = semi.isEmpty() ? faces.bold : PdfFace{semi, 600};
    faces.builtin = false;
    return faces;
}

Json localDocumentPdfMessage(const LocalDocumentPdfInput &input, const LocalPdfFaces &faces)
{
    return Json{{"input", input.toMessage()}, {"faces", faces.toMessage()}};
}

} // namespace pv::localpdf
