#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv::documents {

class DocumentFormController;

// What an open document editor offers the guided tours under "documents.form":
// its form, its save, and what the last save failed with (cleared by a good one).
class DocumentFormDemoHandle : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    static constexpr const char *kName = "documents.form";

    std::function<DocumentFormController *()> controller;
    std::function<QCoro::Task<std::optional<qint64>>()> save;
    std::function<QString()> lastErrorCode;
    std::function<QString()> lastErrorMessage;
};

} // namespace pv::documents
