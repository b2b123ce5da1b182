#pragma once

namespace pv {

class StandinServer;

// The writes of customers and suppliers (POST "/customers", PUT
// "/customers/{id}", and the same under "/suppliers"), answering an
// acknowledgement with the record's id, a 422 with a message when the party
// has no name, and the VAT reasons ("/vat-reasons"). The records live in the
// "customers" and "suppliers" collections; tests script failures, delays and
// dropped connections per row with body-matched faults.
void installPartyRoutes(StandinServer &server);

} // namespace pv
