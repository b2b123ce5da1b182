#include "ui/gallery_screen/showcase_pictures.h"

#include "core/async/detach.h"
#include "core/links/web_addresses.h"
#include "theme/pv_theme_controller.h"
#include "theme/pv_theme_host.h"
#include "ui/components/bank/bank_logo_cache.h"
#include "ui/components/toast.h"
#include "ui/gallery_screen/pv_gallery.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QScrollArea>
#include <QTimer>
#include <map>

namespace pv {

namespace {

// The theme mode kept in memory for the pictures.
class ShowcaseThemePrefs : public PvThemePrefs
{
public:
    QCoro::Task<std::optional<QString>> getString(QString key) override
    {
        auto it = _values.find(key);
        co_return it == _values.end() ? std::nullopt : std::optional<QString>(it->second);
    }
    QCoro::Task<void> setString(QString key, QString value) override
    {
        _values[key] = value;
        co_return;
    }

private:
    std::map<QString, QString> _values;
};

void rememberSampleLogos()
{
    if (WebAddresses::webBase().isEmpty())
        WebAddresses::setWebBase(QUrl(QStringLiteral("https://app.pelvaro.be")));
    const QString web = WebAddresses::webBase().toString();
    const QByteArray bank = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">)"
                            R"(<path fill="#ffffff" d="M12 2 2 7v2h20V7zM4 11h3v7H4zm6.5 0h3v7h-3zM17 11h3v7h-3zM2 20h20v2H2z"/></svg>)";
    for (const char *path : {"/images/banks/horizon.svg", "/images/banks/littoral.svg"})
        PvBankLogoCache::remember(web + QString::fromLatin1(path), bank);
}

void showcasePause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

QStringList pvWriteShowcasePictures(const QString &folder)
{
    QDir().mkpath(folder);
    rememberSampleLogos();
    QStringList written;
    const bool wasDark = PvThemeHost::instance().applied() && PvThemeHost::instance().applied()->isDark;
    for (const bool dark : {false, true}) {
        ShowcaseThemePrefs prefs;
        PvThemeController controller(&prefs);
        detach(controller.setMode(dark ? PvThemeMode::dark : PvThemeMode::light), QStringLiteral("showcase theme"));
        PvThemeHost::instance().apply(dark);
        for (const auto &[name, size] : {std::pair{"wide", QSize(1280, 800)}, std::pair{"narrow", QSize(390, 844)}}) {
            PvGallery page(controller);
            page.resize(size);
            page.show();
            // Counters, logos and entrance motion settle.
            showcasePause(900);
            const QString suffix = QStringLiteral("%1_%2.png").arg(QString::fromLatin1(name),
                                                                   dark ? QStringLiteral("dark") : QStringLiteral("light"));
            const QString screen = QDir(folder).filePath(QStringLiteral("showcase-screen-") + suffix);
            if (page.grab().save(screen))
                written << screen;
            const QString whole = QDir(folder).filePath(QStringLiteral("showcase-") + suffix);
            if (page.scrollArea()->widget()->grab().save(whole))
                written << whole;
            // Each section on its own, easier to look at than the whole page.
            for (int i = 0; i < PvGallery::sectionTitles().size(); ++i) {
                QWidget *block = page.sectionContent(i)->parentWidget()->parentWidget();
                if (qEnvironmentVariableIsSet("PV_SHOWCASE_DEBUG"))
                    qInfo() << i << block->minimumSizeHint() << page.sectionContent(i)->minimumSizeHint();
                block->grab().save(QDir(folder).filePath(QStringLiteral("showcase-section-%1-").arg(i + 1, 2, 10, QLatin1Char('0'))
                                                         + suffix));
            }
        }
        PvToast::discardAll();
    }
    PvThemeHost::instance().apply(wasDark);
    return written;
}

} // namespace pv
