#pragma once

#include "platform/files/file_picker.h"

namespace pv {

// The desktop's own open-file dialog (QFileDialog), opened in the user's
// documents folder over the active window.
class QtFilePicker final : public FilePicker
{
public:
    QCoro::Task<std::optional<QString>> pickFile(FilePickRequest request) override;
    // The one picker of the application.
    static FilePicker &instance();
};

} // namespace pv
