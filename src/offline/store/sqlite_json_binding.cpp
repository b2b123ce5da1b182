#include "offline/store/sqlite_json_binding.h"

#include "core/json/json_bounds.h"

#include <SQLiteCpp/Statement.h>

namespace pv {

void bindJson(SQLite::Statement &statement, int index, const Json &value)
{
    if (value.is_null())
        statement.bind(index);
    else if (value.is_boolean())
        statement.bind(index, value.get<bool>() ? 1 : 0);
    else if (value.is_number_integer() || value.is_number_unsigned())
        statement.bind(index, static_cast<int64_t>(value.get<qint64>()));
    else if (value.is_number_float())
        statement.bind(index, value.get<double>());
    else if (value.is_string())
        statement.bind(index, value.get<std::string>());
    else
        statement.bind(index, boundedJsonText(value));
}

} // namespace pv
