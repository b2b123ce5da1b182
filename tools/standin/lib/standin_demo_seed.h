#pragma once

#include <QString>

namespace pv {

class StandinServer;

// The demonstration account and its data: a Belgian joinery company with
// customers, products, VAT rates and invoices.
struct StandinDemo
{
    static QString email() { return QStringLiteral("demo@pelvaro.be"); }
    static QString defaultPassword() { return QStringLiteral("demo1234"); }
};

// Adds the demonstration user (with `password`) and fills the "customers",
// "products", "taxes" and "documents" collections. Returns the user's id.
qint64 standinSeedDemo(StandinServer &server, const QString &password = StandinDemo::defaultPassword());

} // namespace pv
