#include "app/startup/link_error_text.h"

#include <QHash>

namespace pv {

QString linkErrorText(const QString &code)
{
    // The host's panel may run in a language the application has no table
    // for, so the texts come per language rather than through the tables.
    static const QHash<QString, QString> texts = {
        {QStringLiteral("fr"), QStringLiteral("Cette page n'a pas pu s'ouvrir.")},
        {QStringLiteral("nl"), QStringLiteral("Deze pagina kon niet worden geopend.")},
        {QStringLiteral("en"), QStringLiteral("This page could not be opened.")},
        {QStringLiteral("de"), QStringLiteral("Diese Seite konnte nicht geöffnet werden.")},
        {QStringLiteral("es"), QStringLiteral("No se ha podido abrir esta página.")},
        {QStringLiteral("it"), QStringLiteral("Impossibile aprire questa pagina.")},
        {QStringLiteral("pt"), QStringLiteral("Não foi possível abrir esta página.")},
    };
    return texts.value(code.trimmed().toLower(), texts.value(QStringLiteral("en")));
}

} // namespace pv
