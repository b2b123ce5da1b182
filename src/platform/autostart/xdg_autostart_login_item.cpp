#include "platform/autostart/xdg_autostart_login_item.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextStream>
#include <stdexcept>

namespace pv {

XdgAutostartLoginItem::XdgAutostartLoginItem(QString program, QString entryName)
    : _program(std::move(program))
    , _entryName(std::move(entryName))
{
}

QString XdgAutostartLoginItem::entryPath() const
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return config + QStringLiteral("/autostart/") + _entryName + QStringLiteral(".desktop");
}

QString XdgAutostartLoginItem::quoteExecArgument(const QString &path)
{
    // Desktop entry rules: inside double quotes, backslash-escape the
    // characters '"', '`', '$' and '\'; then the value itself escapes '\' once more.
    QString quoted;
    for (const QChar c : path) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    // A literal percent sign is written twice, as field codes start with one.
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString XdgAutostartLoginItem::entryText(const QString &program)
{
    QString text;
    text += QStringLiteral("[Desktop Entry]\n");
    text += QStringLiteral("Type=Application\n");
    text += QStringLiteral("Name=Pelvaro\n");
    text += QStringLiteral("Exec=") + quoteExecArgument(program) + QStringLiteral(" --background\n");
    text += QStringLiteral("Terminal=false\n");
    text += QStringLiteral("X-GNOME-Autostart-enabled=true\n");
    return text;
}

QString XdgAutostartLoginItem::status()
{
    QFile file(entryPath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral("disabled");
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.compare(QLatin1String("Hidden=true"), Qt::CaseInsensitive) == 0 ||
            line.compare(QLatin1String("X-GNOME-Autostart-enabled=false"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("disabled");
    }
    return QStringLiteral("enabled");
}

QString XdgAutostartLoginItem::setEnabled(bool enabled)
{
    const QString path = entryPath();
    if (!enabled) {
        if (QFileInfo::exists(path) && !QFile::remove(path))
            throw std::runtime_error("cannot remove the autostart entry");
        return status();
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw std::runtime_error("cannot create the autostart folder");
    const QString program = _program.isEmpty() ? QCoreApplication::applicationFilePath() : _program;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        throw std::runtime_error("cannot write the autostart entry");
    file.write(entryText(program).toUtf8());
    if (!file.commit())
        throw std::runtime_error("cannot write the autostart entry");
    return status();
}

} // namespace pv
