#include "platform/launcher/url_launcher.h"

#include "core/process/process_state.h"

#include <QDebug>
#include <QDesktopServices>

namespace pv {

namespace {

class DesktopLauncher final : public UrlLauncher
{
public:
    bool open(const QUrl &url) override { return QDesktopServices::openUrl(url); }
};

UrlLauncher *&current()
{
    static UrlLauncher *launcher = nullptr;
    return launcher;
}

bool handOver(const QUrl &url)
{
    try {
        if (UrlLauncher::instance().open(url))
            return true;
        qDebug().noquote() << QStringLiteral("launcher refused %1").arg(url.toString(QUrl::RemoveUserInfo));
    } catch (const std::exception &error) {
        qDebug().noquote() << QStringLiteral("launcher failed %1: %2")
                                  .arg(url.toString(QUrl::RemoveUserInfo), QString::fromUtf8(error.what()));
    }
    return false;
}

const ProcessReset launcherReset("UrlLauncher::instance", [] { current() = nullptr; });

} // namespace

UrlLauncher &UrlLauncher::instance()
{
    static DesktopLauncher desktop;
    return current() ? *current() : desktop;
}

void UrlLauncher::setInstance(UrlLauncher *launcher)
{
    current() = launcher;
}

bool openWebAddress(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    return handOver(url);
}

bool openMailTo(const QString &address, const QString &subject)
{
    QString text = QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(address, "@"));
    if (!subject.isEmpty())
        text += QStringLiteral("?subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject));
    return handOver(QUrl(text, QUrl::StrictMode));
}

} // namespace pv
