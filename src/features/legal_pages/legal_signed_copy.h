#pragma once

#include "data/repositories/legal_records.h"

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

namespace pv::legal_pages {

// The copy of what the user signed: the server's signed PDF when it gave a
// web address, else a self-contained HTML receipt written on the device.
struct LegalSignedCopy
{
    // The receipt. The included texts are rebuilt from their parsed tree
    // without scripts, event attributes or script addresses, and the page
    // forbids scripts and remote loads; the signature image is kept only
    // when it is plain base-64.
    static QString buildHtml(const LegalAcceptance &acceptance, const QList<LegalDocument> &documents, const QString &email);
    // "pelvaro-conditions-acceptees-yyyyMMdd-HHmm.html" in local time.
    static QString fileName(const LegalAcceptance &acceptance);
    // The private folder (owner only) that receipts are written to.
    static QString folder();
    // Opens the server's copy (http or https only) or writes and opens the
    // receipt inside `folder` (the private folder when empty). Throws when
    // the file cannot be written or the system does not take it.
    static QCoro::Task<void> open(LegalAcceptance acceptance, QList<LegalDocument> documents, QString email,
                                  QString folder = {});
};

// dd/MM/yyyy (and HH:mm with `time`) in local time; "-" without a date.
QString legalDateText(const std::optional<QDateTime> &date, bool time = false);
// The HTML of a parsed fragment written back without anything that runs.
QString legalInertHtml(const QString &html);

} // namespace pv::legal_pages
