#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace pv {

// What the shell frame decides from a location's path (query and fragment
// play no part; all tests are anchored and case-sensitive).
namespace shell_routes {
bool isTabRoot(const QString &location);
bool isListTop(const QString &location);
bool isDocShow(const QString &location);
bool isDocForm(const QString &location);
bool isChat(const QString &location);
bool isJournal(const QString &location);
bool isSettingsLike(const QString &location);
bool hidesTabBar(const QString &location);
} // namespace shell_routes

// Whether a page shows the company alerts in its own list layout (one list of
// paths for the desktop, a longer one for phones).
bool isListAlertPath(const QString &path, bool phone);

// The application page a hero alert's call to action stands for: its own web
// domain (or a subdomain) or a relative address, mapped through the old
// settings paths, else a page of the table; none otherwise.
std::optional<QString> heroAlertInternalRoute(const QString &url, const QString &webDomain);

// What following a hero alert's call to action does.
struct HeroAlertCtaAction
{
    enum class Kind { nothing, navigate, openOutside };
    Kind kind = Kind::nothing;
    QString target;
};
// Only http and https addresses are ever opened outside the application.
HeroAlertCtaAction heroAlertCtaAction(const QString &ctaUrl, bool external, const QString &webBase,
                                      const QString &webDomain);

// True for an http or https address, the only kind opened outside.
bool isWebAddress(const QUrl &url);

// The sibling product's single sign-on: the link a sidebar entry ending in
// "/tarvimo/open" opens.
namespace tarvimo {
bool handles(const QString &link);
// Which address to try first and which to fall back on, given the links the
// server issued: the "scheme" link only with the sibling product's configured
// scheme, the "web" link and the given one only over http or https.
struct Targets
{
    std::optional<QUrl> app;
    std::optional<QUrl> web;
};
Targets targets(const QString &givenLink, const QMap<QString, QString> &issued, const QString &siblingScheme);
} // namespace tarvimo

} // namespace pv
