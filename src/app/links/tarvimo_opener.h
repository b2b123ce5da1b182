#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

namespace pv {

class ApiClient;

// Opens the sibling product from a sidebar link by single sign-on: the
// server issues a sign-on link for its app and one for its web version.
class TarvimoOpener
{
public:
    static constexpr const char *kSchemeKey = "pv_tarvimo_scheme";
    static constexpr const char *kDefaultScheme = "tarvimo";

    TarvimoOpener() = delete;

    // The link ends with "/tarvimo/open".
    static bool handles(const QString &link);
    // Opens the sibling app when the server gives a link with its scheme
    // (`siblingScheme`) and the desktop takes it; else the web link the
    // server gave (http or https only), else `link`. Never fails, shows
    // nothing; answers what was handed to the desktop (empty: nothing).
    static QCoro::Task<QString> open(ApiClient &api, QString link, QString siblingScheme);
    // An outside link of the sidebar: the sibling product through open(),
    // any other link to the browser when it is a web address.
    static void openExternal(ApiClient *api, const QString &link, const QString &siblingScheme);
};

} // namespace pv
