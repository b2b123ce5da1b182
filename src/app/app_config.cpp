#include "app/app_config.h"

namespace pv {

QString AppConfig::defaultApiBase() { return QStringLiteral("https://app.pelvaro.be/api/mobile"); }

AppConfig AppConfig::fromArguments(const QStringList &arguments, const QString &storedApiBase)
{
    AppConfig config;
    config.apiBase = storedApiBase.isEmpty() ? defaultApiBase() : storedApiBase;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        if (arg == QLatin1String("--api-base") && i + 1 < arguments.size()) {
            config.apiBase = arguments[++i];
        } else if (arg.startsWith(QLatin1String("--api-base="))) {
            config.apiBase = arg.mid(int(qstrlen("--api-base=")));
        } else if (arg == QLatin1String("--background")) {
            config.startInBackground = true;
        } else if (arg == QLatin1String("--selftest-startup")) {
            config.selftestStartup = true;
        } else if (arg.startsWith(QLatin1String("pelvaro:")) && config.startAddress.isEmpty()) {
            const QUrl link(arg, QUrl::StrictMode);
            if (link.isValid() && link.scheme() == QLatin1String("pelvaro"))
                config.startAddress = link;
        }
    }
    while (config.apiBase.endsWith(QLatin1Char('/')))
        config.apiBase.chop(1);
    return config;
}

} // namespace pv
