#include "features/legal_pages/legal_signed_copy.h"

#include "core/files/pdf_bytes.h"
#include "core/files/safe_file_name.h"
#include "core/i18n/pv_i18n.h"
#include "core/links/url_launcher.h"
#include "ui/legal_html/legal_html_node.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <stdexcept>

namespace pv::legal_pages {

namespace {

QString esc(QString text)
{
    return text.replace(QLatin1Char('&'), QLatin1String("&amp;"))
        .replace(QLatin1Char('<'), QLatin1String("&lt;"))
        .replace(QLatin1Char('>'), QLatin1String("&gt;"))
        .replace(QLatin1Char('"'), QLatin1String("&quot;"));
}

bool isVoid(const QString &tag)
{
    static const QSet<QString> set = {"br", "hr", "img", "meta", "link", "input", "col", "wbr", "area", "base", "source"};
    return set.contains(tag);
}

// An address that would run code once clicked or loaded.
bool isScriptAddress(const QString &value)
{
    QString compact;
    for (QChar c : value)
        if (!c.isSpace() && c.unicode() >= 0x20)
            compact += c.toLower();
    return compact.startsWith(QLatin1String("javascript:")) || compact.startsWith(QLatin1String("vbscript:"))
        || (compact.startsWith(QLatin1String("data:")) && !compact.startsWith(QLatin1String("data:image/")));
}

void writeInert(const LegalHtmlNode &node, QString &out)
{
    // Elements that only load or redirect.
    static const QSet<QString> dropped = {"meta", "link", "base", "form", "input", "button", "frame", "frameset"};
    for (const auto &child : node.children) {
        if (child->isText()) {
            out += esc(child->text);
            continue;
        }
        if (dropped.contains(child->tag))
            continue;
        out += QLatin1Char('<') + child->tag;
        for (const auto &[name, value] : child->attributes) {
            if (name.startsWith(QLatin1String("on")) || isScriptAddress(value))
                continue;
            out += QLatin1Char(' ') + name + QStringLiteral("=\"") + esc(value) + QLatin1Char('"');
        }
        out += QLatin1Char('>');
        if (isVoid(child->tag))
            continue;
        writeInert(*child, out);
        out += QStringLiteral("</") + child->tag + QLatin1Char('>');
    }
}

bool isPlainBase64(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9+/]+={0,2}$"));
    return !text.isEmpty() && text.size() % 4 == 0 && re.match(text).hasMatch();
}

const char *kStyleSheet =
    "body{font-family:-apple-system,BlinkMacSystemFont,\"Segoe UI\",Roboto,Helvetica,Arial,sans-serif;color:#374151;"
    "font-size:14px;line-height:1.75;margin:0;background:#f9fafb}\n"
    ".wrap{max-width:820px;margin:0 auto;padding:32px 20px 64px}\n"
    ".card{background:#fff;border:1px solid #e5e7eb;border-radius:16px;padding:32px 40px;margin-bottom:20px}\n"
    ".head{background:linear-gradient(135deg,#1e1b4b 0%,#312e81 60%,#4338ca 100%);color:#fff;border-radius:16px;"
    "padding:28px 32px;margin-bottom:20px}\n"
    ".head h1{margin:0 0 6px;font-size:22px}.head p{margin:0;color:#c4b5fd;font-size:13px}\n"
    ".doc h1.doc-title{font-size:20px;color:#111827;margin:0 0 4px}.doc .meta{color:#9ca3af;font-size:12px;margin-bottom:16px}\n"
    ".doc h2{display:flex;align-items:center;gap:.6rem;font-size:1.05rem;font-weight:700;color:#111827;"
    "margin:2.5rem 0 .5rem;padding-top:2rem;border-top:1px solid #f3f4f6}\n"
    ".doc h3{font-size:.9rem;font-weight:600;color:#1f2937;margin:1.2rem 0 .35rem}\n"
    ".doc p{margin:.6rem 0}.doc ul,.doc ol{padding-left:1.4rem;margin:.6rem 0}.doc li{margin:.25rem 0}\n"
    ".doc strong{color:#111827}.doc a{color:#6d28d9}\n"
    ".section-num{display:inline-flex;align-items:center;justify-content:center;min-width:1.65rem;height:1.65rem;"
    "background:#ede9fe;color:#7c3aed;border-radius:.4rem;font-size:.72rem;font-weight:800}\n"
    ".highlight-box{background:#faf5ff;border-left:3px solid #7c3aed;padding:.875rem 1.1rem;border-radius:0 .5rem .5rem 0;"
    "margin:1rem 0}\n"
    ".warning-box{background:#fffbeb;border-left:3px solid #f59e0b;padding:.875rem 1.1rem;border-radius:0 .5rem .5rem 0;"
    "margin:1rem 0}\n"
    ".sign table{border-collapse:collapse;width:100%;font-size:13px}.sign td{padding:6px 0;border-bottom:1px solid #f3f4f6;"
    "vertical-align:top}\n"
    ".sign td:first-child{color:#6b7280;width:42%}.sign img{max-width:320px;height:auto;border:1px solid #e5e7eb;"
    "border-radius:8px;background:#fff}\n"
    ".typed{font-family:\"Brush Script MT\",\"Segoe Script\",cursive;font-size:28px;color:#1e1b4b}\n"
    "@media print{body{background:#fff}.wrap{padding:0}.card,.head{border:none;border-radius:0}"
    ".head{color:#111827;background:none;padding:0 0 12px}.head p{color:#6b7280}.doc{page-break-before:always}}\n";

} // namespace

QString legalDateText(const std::optional<QDateTime> &date, bool time)
{
    if (!date || !date->isValid())
        return QStringLiteral("-");
    return date->toLocalTime().toString(time ? QStringLiteral("dd/MM/yyyy HH:mm") : QStringLiteral("dd/MM/yyyy"));
}

QString legalInertHtml(const QString &html)
{
    QString out;
    writeInert(*parseLegalHtml(html), out);
    return out;
}

QString LegalSignedCopy::fileName(const LegalAcceptance &acceptance)
{
    return QStringLiteral("pelvaro-conditions-acceptees-") + acceptance.acceptedAt.toLocalTime().toString(QStringLiteral("yyyyMMdd-HHmm"))
        + QStringLiteral(".html");
}

QString LegalSignedCopy::buildHtml(const LegalAcceptance &a, const QList<LegalDocument> &documents, const QString &email)
{
    const QString title = pv::tr(QStringLiteral("Conditions générales acceptées"));
    QString h;
    h += QStringLiteral("<!doctype html><html lang=\"") + esc(a.locale) + QStringLiteral("\"><head><meta charset=\"utf-8\">");
    // Nothing in the receipt may run or reach the network once opened.
    h += QStringLiteral("<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
                        "style-src 'unsafe-inline'; img-src data:\">");
    h += QStringLiteral("<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">");
    h += QStringLiteral("<title>") + esc(title) + QStringLiteral(" - Pelvaro</title><style>") + QLatin1String(kStyleSheet)
        + QStringLiteral("</style></head><body><div class=\"wrap\">");
    h += QStringLiteral("<div class=\"head\"><h1>") + esc(title) + QStringLiteral("</h1>");
    h += QStringLiteral("<p>")
        + esc(pv::tr(QStringLiteral("Accepté le {date} (version du {version})"),
                 {{"date", legalDateText(a.acceptedAt, true)}, {"version", legalDateText(a.versionDate)}}))
        + QStringLiteral("</p></div>");
    h += QStringLiteral("<div class=\"card sign\"><h3 style=\"margin-top:0\">") + esc(pv::tr(QStringLiteral("Signature")))
        + QStringLiteral("</h3><table>");
    const auto row = [&](const QString &label, const QString &value) {
        h += QStringLiteral("<tr><td>") + esc(pv::tr(label)) + QStringLiteral("</td><td>") + value + QStringLiteral("</td></tr>");
    };
    row(QStringLiteral("Nom complet"), QStringLiteral("<strong>") + esc(a.fullName) + QStringLiteral("</strong>"));
    row(QStringLiteral("E-mail"), esc(email));
    row(QStringLiteral("Utilisateur"), QStringLiteral("#") + QString::number(a.userId));
    if (a.shopId)
        row(QStringLiteral("Entreprise"), QStringLiteral("#") + QString::number(*a.shopId));
    row(QStringLiteral("Version des conditions"), esc(legalDateText(a.versionDate)));
    row(QStringLiteral("Date d'acceptation"), esc(legalDateText(a.acceptedAt, true)));
    if (a.userAgent && !a.userAgent->isEmpty())
        row(QStringLiteral("Appareil"), esc(*a.userAgent));
    h += QStringLiteral("<tr><td>") + esc(pv::tr(QStringLiteral("Signature"))) + QStringLiteral("</td><td>");
    const QString signature = a.signaturePngBase64.value_or(QString()).trimmed();
    if (isPlainBase64(signature))
        h += QStringLiteral("<img alt=\"signature\" src=\"data:image/png;base64,") + signature + QStringLiteral("\">");
    else
        h += QStringLiteral("<span class=\"typed\">") + esc(a.fullName) + QStringLiteral("</span>");
    h += QStringLiteral("</td></tr></table>");
    h += QStringLiteral("<p style=\"font-size:12px;color:#9ca3af;margin-bottom:0\">")
        + esc(pv::tr(QStringLiteral("J'ai lu et j'accepte les conditions générales"))) + QStringLiteral(".</p></div>");
    for (const LegalDocument &doc : documents) {
        h += QStringLiteral("<div class=\"card doc\"><h1 class=\"doc-title\">") + esc(doc.title) + QStringLiteral("</h1>");
        h += QStringLiteral("<div class=\"meta\">") + esc(pv::tr(QStringLiteral("Date de dernière mise à jour"))) + QStringLiteral(" : ")
            + esc(legalDateText(doc.updatedAt)) + QStringLiteral("</div>");
        h += legalInertHtml(doc.content) + QStringLiteral("</div>");
    }
    h += QStringLiteral("</div></body></html>");
    return h;
}

QString LegalSignedCopy::folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/signed-copies");
}

QCoro::Task<void> LegalSignedCopy::open(LegalAcceptance acceptance, QList<LegalDocument> documents, QString email, QString folder)
{
    if (acceptance.signedCopyUrl) {
        const QUrl url(acceptance.signedCopyUrl->trimmed());
        const QString scheme = url.scheme().toLower();
        if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty()) {
            const bool opened = co_await UrlLauncher::open(url);
            if (!opened)
                throw std::runtime_error("the signed copy address was not opened");
            co_return;
        }
    }
    const QString dir = folder.isEmpty() ? LegalSignedCopy::folder() : folder;
    if (!QDir().mkpath(dir))
        throw std::runtime_error("cannot create the signed copies folder");
    // Receipts hold personal data: only the owner may read the folder.
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString path = safeFilePath(dir, fileName(acceptance), QStringLiteral("conditions.html"));
    QSaveFile file(path);
    const QByteArray bytes = buildHtml(acceptance, documents, email).toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error("cannot write the signed copy");
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!openLocalFile(path))
        throw std::runtime_error("the signed copy was not opened");
}

} // namespace pv::legal_pages
