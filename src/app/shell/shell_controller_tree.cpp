// The shell controller's share of the navigation tree: it owns the tree
// controller and pushes it a new context whenever the company, the profile,
// the bank or the Peppol state changes.
#include "app/navigation/sidebar_tree_controller.h"
#include "app/shell/shell_controller.h"
#include "app/shell/shell_upward.h"
#include "core/badges/quote_requests_flags.h"
#include "core/badges/store_sav_flags.h"
#include "core/badges/teams_flags.h"
#include "core/session/app_session.h"

namespace pv {

void ShellController::_createTree()
{
    SidebarTreeController::Inputs inputs;
    inputs.storeSav = &_storeSav;
    inputs.quoteRequests = &_quoteRequests;
    inputs.teams = &_teams;
    _tree = std::make_unique<SidebarTreeController>(std::move(inputs));
}

void ShellController::_pushTreeContext()
{
    SidebarContext context;
    if (_session.state() == SessionState::signedIn) {
        context.simplified = simplifiedMode();
        context.fiduciary = isFiduciary();
        context.documentTypes = documentTypes();
        context.bankSync = _bank && (_bank->available || _bank->linked);
        if (const auto shop = currentShop())
            context.peppolPending = int(shop->peppolPendingCount);
        if (!hasPaymentTerminals())
            context.hiddenSlugs.insert(QStringLiteral("payment-terminals"));
    }
    _tree->update(std::move(context));
    _upward->pushTreeContext();
}

} // namespace pv
