#pragma once

#include <QObject>
#include <QString>

namespace pv {

// Placed by the start-up around the application root. On every change of the
// translation service it sends a LanguageChange event to the application, which
// Qt hands to every window and, through them, to every widget: each view
// re-asks its texts in changeEvent(). codeChanged() is emitted only when the
// language code itself differs from the one last seen.
class PvI18nScope : public QObject
{
    Q_OBJECT
public:
    explicit PvI18nScope(QObject *parent = nullptr);

    const QString &code() const { return _code; }

signals:
    void codeChanged(const QString &code);

private:
    void onTranslationChanged();

    QString _code;
};

} // namespace pv
