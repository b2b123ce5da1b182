#pragma once

#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

class QWidget;

namespace pv::terms {

// The terms of sale as plain text: line breaks and block ends become line
// feeds, list items bullets, other tags go, and a few entities are decoded
// once each.
QString htmlToPlainText(const QString &html);

// The terms of sale from the web application's public endpoint, always in
// French: a plain GET without token, redirects not followed, 20 s at most.
// Fails on a transport error, a status of 400 or more ("HTTP <code>"), a body
// that is not JSON or the time limit.
QCoro::Task<QString> fetchTermsOfSale();
QUrl termsOfSaleEndpoint();
QUrl termsOfSalePage();

// The dialog that shows them; true only when "J'accepte" was pressed.
QCoro::Task<bool> showCgvModal(QWidget *context, bool green = false);

} // namespace pv::terms
