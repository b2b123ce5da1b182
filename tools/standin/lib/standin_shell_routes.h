#pragma once

namespace pv {

class StandinServer;

// What the application's shell reads around the pages: the profile and its
// update, the default company (which "/me" then reports), languages and
// document types, company alerts, terminal presence, the feature switches of
// the store, quote requests and companion app, the panel figures and the
// sibling product's sign-on links. Companies come from the user's "shops".
void installShellRoutes(StandinServer &server);

} // namespace pv
