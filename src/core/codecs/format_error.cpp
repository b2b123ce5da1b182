#include "core/codecs/format_error.h"

namespace pv::codecs {

namespace format_error {
QString fill(QString text, const QVariantMap &params)
{
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        text.replace(QLatin1Char('{') + it.key() + QLatin1Char('}'), it.value().toString());
    return text;
}
} // namespace format_error

FormatError::FormatError(const QString &key, const QVariantMap &params)
    : std::runtime_error(format_error::fill(key, params).toStdString())
    , _key(key)
    , _params(params)
{
}

QString FormatError::message() const
{
    return format_error::fill(_key, _params);
}

} // namespace pv::codecs
