#include "data/models/tags/tags_unavailable_exception.h"

#include "core/i18n/pv_i18n.h"

namespace pv {

namespace {

QString unavailableText(const QString &webHost)
{
    return pv::tr("Tags : à gérer sur {host}", {{QStringLiteral("host"), webHost}});
}

} // namespace

TagsUnavailableException::TagsUnavailableException(const QString &webHost)
    : std::runtime_error(unavailableText(webHost).toStdString()), _message(unavailableText(webHost))
{
}

} // namespace pv
