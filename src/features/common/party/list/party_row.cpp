#include "features/common/party/list/party_row.h"

#include <QRegularExpression>
#include <QStringList>

namespace pv::party {

namespace party_row {

QString compact(const QString &text)
{
    QString out;
    for (const QChar c : text.toLower())
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')))
            out += c;
    return out;
}

QString quoted(const std::optional<QString> &value)
{
    QString v = value.value_or(QString());
    v.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + v + QLatin1Char('"');
}

} // namespace party_row

QString PartyRow::location() const
{
    QStringList parts;
    for (const auto &p : {city, countryName})
        if (p && !p->isEmpty())
            parts << *p;
    return parts.join(QStringLiteral(", "));
}

bool partyRowShown(const PartyRow &row, const QString &typed)
{
    if (typed.isEmpty())
        return true;
    QStringList present;
    present << row.name;
    for (const auto &p : {row.city, row.countryName, row.email, row.phone, row.identification})
        if (p && !p->isEmpty())
            present << *p;
    const QString hay = present.join(QLatin1Char(' ')).toLower();
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    bool all = true;
    for (const QString &word : typed.split(blanks, Qt::SkipEmptyParts))
        if (!hay.contains(word)) {
            all = false;
            break;
        }
    if (all)
        return true;
    const QString wanted = party_row::compact(typed);
    return wanted.size() >= 3 && row.identification && party_row::compact(*row.identification).contains(wanted);
}

QByteArray mobilePartyCsv(const QList<PartyRow> &rows)
{
    QString text = QStringLiteral("Nom;TVA;Email;Téléphone;Ville;Pays\n");
    for (const PartyRow &r : rows) {
        const QStringList cells = {party_row::quoted(r.name), party_row::quoted(r.identification),
                                   party_row::quoted(r.email),  party_row::quoted(r.phone),
                                   party_row::quoted(r.city),   party_row::quoted(r.countryName)};
        text += cells.join(QLatin1Char(';')) + QLatin1Char('\n');
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace pv::party
