#include "features/customers/shared/duplicate_party_guard.h"

#include <QSet>
#include <QStringList>

namespace pv::customers {

namespace duplicate_party_guard {

bool isLegalForm(const QString &word)
{
    static const QSet<QString> forms = {
        QStringLiteral("srl"), QStringLiteral("sprl"), QStringLiteral("sa"), QStringLiteral("nv"), QStringLiteral("bv"),
        QStringLiteral("bvba"), QStringLiteral("cv"), QStringLiteral("cvba"), QStringLiteral("scrl"), QStringLiteral("sc"),
        QStringLiteral("snc"), QStringLiteral("vof"), QStringLiteral("comm.v"), QStringLiteral("commv"), QStringLiteral("scs"),
        QStringLiteral("asbl"), QStringLiteral("vzw"), QStringLiteral("sas"), QStringLiteral("sasu"), QStringLiteral("sarl"),
        QStringLiteral("eurl"), QStringLiteral("gmbh"), QStringLiteral("ag"), QStringLiteral("ug"), QStringLiteral("ltd"),
        QStringLiteral("llc"), QStringLiteral("inc"), QStringLiteral("plc"), QStringLiteral("sl"), QStringLiteral("srls"),
        QStringLiteral("spa"), QStringLiteral("s.a"), QStringLiteral("s.r.l"), QStringLiteral("n.v"), QStringLiteral("b.v"),
        QStringLiteral("b.v.b.a"), QStringLiteral("sàrl")};
    return forms.contains(word);
}

} // namespace duplicate_party_guard

QString DuplicatePartyGuard::normalizeVat(const std::optional<QString> &text)
{
    QString out;
    for (const QChar c : text.value_or(QString()).toUpper())
        if (!c.isSpace() && c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char('_') && c != QLatin1Char('/'))
            out += c;
    return out;
}

QString DuplicatePartyGuard::normalizeEmail(const std::optional<QString> &text)
{
    return text.value_or(QString()).trimmed().toLower();
}

QString DuplicatePartyGuard::normalizeName(const std::optional<QString> &text)
{
    static const QString accents = QStringLiteral("àáâãäåèéêëìíîïòóôõöùúûüýÿçñœæ");
    static const QString plain = QStringLiteral("aaaaaaeeeeiiiiooooouuuuyycnoa");
    QString folded = text.value_or(QString()).toLower();
    for (QChar &c : folded) {
        const auto at = accents.indexOf(c);
        if (at >= 0)
            c = plain[at];
    }
    QString spaced;
    bool inRun = false;
    for (const QChar c : folded) {
        const bool keep = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
        if (keep) {
            spaced += c;
            inRun = false;
        } else if (!inRun) {
            spaced += QLatin1Char(' ');
            inRun = true;
        }
    }
    QStringList words = spaced.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    while (words.size() > 1 && duplicate_party_guard::isLegalForm(words.last()))
        words.removeLast();
    while (words.size() > 1 && duplicate_party_guard::isLegalForm(words.first()))
        words.removeFirst();
    return words.join(QLatin1Char(' '));
}

} // namespace pv::customers
