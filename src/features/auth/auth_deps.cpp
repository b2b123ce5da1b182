#include "features/auth/auth_deps.h"

#include "core/session/app_session.h"
#include "data/repositories/repositories.h"

namespace pv::auth {

AuthDeps AuthDeps::fromRoot()
{
    AuthDeps deps;
    if (Repositories *repos = Repositories::of(nullptr)) {
        deps.auth = repos->auth.get();
        deps.reference = repos->reference.get();
    }
    deps.session = AppSession::of(nullptr);
    return deps;
}

} // namespace pv::auth
