#pragma once

#include "platform/autostart/login_item.h"

#include <QString>

namespace pv {

// Launch at login through an XDG autostart entry in the user's configuration
// folder ($XDG_CONFIG_HOME/autostart), starting the program with
// "--background" so that it opens hidden in the status item.
class XdgAutostartLoginItem final : public LoginItem
{
public:
    // `program`: the executable to start; the running one when empty.
    explicit XdgAutostartLoginItem(QString program = {}, QString entryName = QStringLiteral("pelvaro"));

    QString status() override;
    QString setEnabled(bool enabled) override;

    // Where the entry lives, from the current environment.
    QString entryPath() const;
    // The entry's text for a program path.
    static QString entryText(const QString &program);
    // A program path as one argument of a desktop entry's Exec key.
    static QString quoteExecArgument(const QString &path);

private:
    QString _program;
    QString _entryName;
};

} // namespace pv
