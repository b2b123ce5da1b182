#pragma once

#include <QProcess>
#include <QTemporaryDir>

#include <clocale>
#include <cstdlib>
#include <memory>
#include <string>

namespace pv::test {

// Switches the C library's number locale to one with a decimal comma for the
// life of the object, so that code that wrongly leans on printf/strtod shows
// it. Uses an installed fr_BE/de_DE locale, else compiles fr_BE with
// localedef into a temporary folder. `active()` is false when neither works.
class DecimalCommaLocale
{
public:
    DecimalCommaLocale()
    {
        const char *old = std::setlocale(LC_NUMERIC, nullptr);
        _saved = old ? old : "C";
        if (tryLocales())
            return;
        _dir = std::make_unique<QTemporaryDir>();
        if (!_dir->isValid())
            return;
        const QString target = _dir->filePath(QStringLiteral("fr_BE.UTF-8"));
        if (QProcess::execute(QStringLiteral("localedef"),
                              {QStringLiteral("-i"), QStringLiteral("fr_BE"), QStringLiteral("-f"),
                               QStringLiteral("UTF-8"), target})
            != 0)
            return;
        const char *previous = std::getenv("LOCPATH");
        _savedLocPath = previous ? std::optional<std::string>(previous) : std::nullopt;
        ::setenv("LOCPATH", _dir->path().toLocal8Bit().constData(), 1);
        tryLocales();
    }
    ~DecimalCommaLocale()
    {
        std::setlocale(LC_NUMERIC, _saved.c_str());
        if (_dir) {
            if (_savedLocPath)
                ::setenv("LOCPATH", _savedLocPath->c_str(), 1);
            else
                ::unsetenv("LOCPATH");
        }
    }
    bool active() const { return _active; }

private:
    bool tryLocales()
    {
        for (const char *name : {"fr_BE.UTF-8", "de_DE.UTF-8"}) {
            if (std::setlocale(LC_NUMERIC, name) && *std::localeconv()->decimal_point == ',') {
                _active = true;
                return true;
            }
        }
        return false;
    }

    std::string _saved;
    std::optional<std::string> _savedLocPath;
    std::unique_ptr<QTemporaryDir> _dir;
    bool _active = false;
};

} // namespace pv::test
