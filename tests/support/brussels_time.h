#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <cstdlib>
#include <ctime>

namespace pv::test {

// Runs a test in Brussels time, so that daylight-saving changes in its cases
// are real; the previous zone comes back afterwards.
class BrusselsTime
{
public:
    BrusselsTime()
    {
        const char *tz = std::getenv("TZ");
        _hadTz = tz != nullptr;
        _savedTz = tz ? QByteArray(tz) : QByteArray();
        qputenv("TZ", "Europe/Brussels");
        tzset();
    }
    ~BrusselsTime()
    {
        if (_hadTz)
            qputenv("TZ", _savedTz);
        else
            qunsetenv("TZ");
        tzset();
    }
    BrusselsTime(const BrusselsTime &) = delete;
    BrusselsTime &operator=(const BrusselsTime &) = delete;

private:
    QByteArray _savedTz;
    bool _hadTz = false;
};

} // namespace pv::test
