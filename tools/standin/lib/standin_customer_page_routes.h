#pragma once

namespace pv {

class StandinServer;

// The reads of the customer pages beyond the generic collection: the unpaged
// list (no "per_page": every matching customer), a customer's detail built
// from the documents collection, the yearly VAT client listings (collection
// "customer-listings", one record per year, id = the year) and the listing's
// e-mail export.
void installCustomerPageRoutes(StandinServer &server);

// Demonstration data of those pages: an intra-community customer, customer
// payments in the ledger and the listings of the current and previous years.
void standinSeedCustomerPages(StandinServer &server);

} // namespace pv
