#pragma once

// The options of the purchase-automation selects, built from the form meta.

#include "data/models/parties/party_full.h"
#include "ui/components/select.h"

#include <vector>

namespace pv::suppliers {

// A child shows its name behind "  ↳ "; every option searches on its bare name.
std::vector<PvSelectItem> supplierTreeOptions(const QList<FormOption> &options);
// The name with the account's IBAN as second line.
std::vector<PvSelectItem> supplierBankAccountOptions(const QList<FormOption> &options);
// The name with "•••• " and the last four digits as second line when known.
std::vector<PvSelectItem> supplierBankCardOptions(const QList<FormOption> &options);
// The code, a blank and the name, trimmed; searched on the same text.
std::vector<PvSelectItem> supplierAccountingCodeOptions(const QList<FormOption> &options);

} // namespace pv::suppliers
