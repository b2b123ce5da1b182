#pragma once

#include <QString>
#include <QStringList>

namespace pv {

class StandinServer;

// The demonstration account and its data: a Belgian joinery company with
// customers, products, VAT rates and invoices.
struct StandinDemo
{
    static QString email() { return QStringLiteral("demo@pelvaro.be"); }
    static QString defaultPassword() { return QStringLiteral("demo1234"); }
    // The demonstration account with a second factor: fixed code, and
    // recovery codes each good once per run of the stand-in.
    static QString twoFactorEmail() { return QStringLiteral("demo2fa@pelvaro.be"); }
    static QString twoFactorCode() { return QStringLiteral("246810"); }
    static QStringList recoveryCodes()
    {
        return {QStringLiteral("RCV-1111-AAAA"), QStringLiteral("RCV-2222-BBBB"), QStringLiteral("RCV-3333-CCCC")};
    }
};

// Adds the demonstration user (with `password`) and fills the "customers",
// "products", "taxes" and "documents" collections. Returns the user's id.
qint64 standinSeedDemo(StandinServer &server, const QString &password = StandinDemo::defaultPassword());

} // namespace pv
