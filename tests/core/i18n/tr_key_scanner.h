#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace pv::test {

// A translation key written as a literal in a pv::tr / pv::trN / PV_TR_NOOP call.
struct TrKey
{
    QString text;
    int line = 0;
};

// A call of tr/trN that is not written pv::tr / pv::trN, and so may be
// QObject::tr inside a QObject class.
struct UnqualifiedTrCall
{
    int line = 0;
};

struct TrScan
{
    std::vector<TrKey> keys;
    std::vector<UnqualifiedTrCall> unqualified;
    // Literals that could not be decoded (unsupported escape): reported so that
    // a key never silently escapes the check.
    QStringList problems;
};

// Scans C++ source text: comments are skipped, adjacent literals joined,
// escapes decoded, QStringLiteral/u""/u8"" wrappers looked through. Calls whose
// text argument is not a literal are left alone (mark those texts with PV_TR_NOOP).
TrScan scanTrKeys(const QString &source);

} // namespace pv::test
