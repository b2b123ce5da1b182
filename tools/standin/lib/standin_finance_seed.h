#pragma once

namespace pv {

class StandinServer;

// The finance, HR and collaboration side of the demonstration company: bank
// accounts and lines, card statements, the ledger, supporting documents,
// credits, plans, charges, assets, contributions, tax estimations, VAT
// declarations, HR staff, agenda, messenger, notifications, alerts, activity
// log, accounting connectors, integrations, API keys, Peppol, dashboard and
// community. Installs the routes that serve them (standin_finance_routes.h).
void standinSeedFinance(StandinServer &server);

} // namespace pv
