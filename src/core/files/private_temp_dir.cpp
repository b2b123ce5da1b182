#include "core/files/private_temp_dir.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>

namespace pv {

QString privateTempDir()
{
    static const std::unique_ptr<QTemporaryDir> dir = [] {
        auto made = std::make_unique<QTemporaryDir>();
        if (!made->isValid())
            throw std::runtime_error("cannot create the private temporary folder");
        QFile::setPermissions(made->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return made;
    }();
    return dir->path();
}

} // namespace pv
