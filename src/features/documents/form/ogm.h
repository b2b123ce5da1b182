#pragma once

#include <QString>

namespace pv::documents {

// The Belgian structured payment reference: 10 digits and a modulo-97 check,
// masked as 123/4567/89012 and written +++123/4567/89012+++ on the wire.
class Ogm
{
public:
    static QString digits(const QString &text);
    static bool isValid(const QString &text);
    static QString mask(const QString &text);
    static QString fromWire(const QString &text);
    static QString wire(const QString &masked);
    // A new valid reference from the secure random source, masked.
    static QString generate();
    static int check(quint64 reference);
};

} // namespace pv::documents
