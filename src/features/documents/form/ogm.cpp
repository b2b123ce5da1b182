#include "features/documents/form/ogm.h"

#include <openssl/rand.h>

#include <stdexcept>

namespace pv::documents {

QString Ogm::digits(const QString &text)
{
    QString out;
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out += c;
    return out;
}

int Ogm::check(quint64 reference)
{
    const int r = int(reference % 97);
    return r == 0 ? 97 : r;
}

bool Ogm::isValid(const QString &text)
{
    const QString d = digits(text);
    if (d.size() != 12)
        return false;
    return check(d.left(10).toULongLong()) == d.mid(10).toInt();
}

QString Ogm::mask(const QString &text)
{
    const QString d = digits(text).left(12);
    QString out;
    for (int i = 0; i < d.size(); ++i) {
        if (i == 3 || i == 7)
            out += QLatin1Char('/');
        out += d[i];
    }
    return out;
}

QString Ogm::fromWire(const QString &text)
{
    const QString t = text.trimmed();
    for (QChar c : t)
        if (!(c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char('/') || c.isSpace()))
            return {};
    const QString d = digits(t);
    return d.size() == 12 ? mask(d) : QString();
}

QString Ogm::wire(const QString &masked)
{
    if (masked.isEmpty())
        return {};
    return QStringLiteral("+++") + masked + QStringLiteral("+++");
}

QString Ogm::generate()
{
    // Each digit uniform over 0..9: bytes of 250 and above are drawn again so
    // that the modulo does not favour the low digits.
    QString d;
    while (d.size() < 10) {
        unsigned char bytes[16];
        if (RAND_bytes(bytes, sizeof bytes) != 1)
            throw std::runtime_error("secure random source unavailable");
        for (unsigned char b : bytes) {
            if (b >= 250)
                continue;
            d += QChar(u'0' + b % 10);
            if (d.size() == 10)
                break;
        }
    }
    const int c = check(d.toULongLong());
    return mask(d + QStringLiteral("%1").arg(c, 2, 10, QLatin1Char('0')));
}

} // namespace pv::documents
