#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <qcoro/qcorotask.h>

class QWidget;

namespace pv::documents {

// The system print dialog for a ready PDF. The application's backend prints
// through Qt's print support; tests install a recording fake.
class PrintService
{
public:
    virtual ~PrintService() = default;
    // Shows the dialog (A4 offered first) and prints the pages as they are;
    // true when something was printed.
    virtual QCoro::Task<bool> printPdf(QWidget *context, QByteArray pdf, QString jobName) = 0;

    static PrintService &current();
    // None restores the system backend.
    static void install(std::shared_ptr<PrintService> service);
};

} // namespace pv::documents
