#include "core/local_zone.h"

#include <QtGlobal>
#include <ctime>

namespace pv {

void pinLocalZone()
{
    if (!qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", ":/etc/localtime");
        tzset();
    }
}

} // namespace pv
