#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {

// What the open-file dialog offers: one group of file types, by extension
// and by the system's type names (for desktops that filter on those).
struct FilePickRequest
{
    QString label;          // already translated
    QStringList extensions; // lower case, without the dot
    QStringList systemTypes;
};

// The platform's open-file dialog: the chosen path, or none when the user
// cancelled. The caller reads the file itself (and checks its size first).
class FilePicker
{
public:
    virtual ~FilePicker() = default;
    virtual QCoro::Task<std::optional<QString>> pickFile(FilePickRequest request) = 0;
};

} // namespace pv
