#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace pv::localpdf {

struct DocumentModel;

// The SEPA credit-transfer QR text (BCD, version 001, UTF-8) of a payable
// document; none when a field that the bank app needs is missing.
std::optional<QString> epcPayload(const DocumentModel &model, const std::optional<QString> &shopName,
                                  const QString &slug);
enum class QrCorrection { low, medium };
// QR modules of a text (level L unless told), with a quiet zone of four
// modules; empty when it cannot be encoded.
std::vector<std::vector<bool>> qrModules(const QString &text, QrCorrection correction = QrCorrection::low);
// Code 128 bars (true = dark) of a text; empty when it cannot be encoded.
std::vector<bool> code128Bars(const QString &text);

} // namespace pv::localpdf
