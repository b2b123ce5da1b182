#pragma once

#include "platform/files/file_picker.h"

#include <QList>

namespace pv {

// Answers for the user: the queued answers in order (none: cancelled), then
// cancels; remembers what each dialog offered.
class FakeFilePicker final : public FilePicker
{
public:
    QList<std::optional<QString>> answers;
    QList<FilePickRequest> requests;

    QCoro::Task<std::optional<QString>> pickFile(FilePickRequest request) override
    {
        requests.append(request);
        std::optional<QString> answer;
        if (!answers.isEmpty())
            answer = answers.takeFirst();
        co_return answer;
    }
};

} // namespace pv
