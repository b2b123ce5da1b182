#pragma once

#include <QWidget>

namespace pv::auth {

// The row of language pills of the sign-in screens: FR, NL, EN, DE with their
// flags; a tap switches the application's language (stored for next time).
class AuthLanguagePills : public QWidget
{
    Q_OBJECT
public:
    explicit AuthLanguagePills(QWidget *parent = nullptr);

    static QString flagOf(const QString &code) { return code == QLatin1String("en") ? QStringLiteral("gb") : code; }
    static const QStringList &codes();
    // Sets the language of the screens (normalised); nothing when unchanged.
    static void choose(const QString &code);
};

} // namespace pv::auth
