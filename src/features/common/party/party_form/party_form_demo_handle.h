#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv::party {

// What an open customer or supplier form offers the guided tours, under
// "customers.form" or "suppliers.form"; an operation a form does not provide
// stays empty.
class PartyFormDemoHandle : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    std::function<void(const QString &)> setVat;
    std::function<QCoro::Task<void>()> checkVies;
    std::function<QString()> viesStatus;
    std::function<QString()> readCompany;
    std::function<void(const QString &)> setCompany;
    std::function<void(bool)> setIndividual;
    std::function<void(const QString &)> setIban;
    std::function<void()> confirmDuplicate;
    std::function<QCoro::Task<std::optional<qint64>>()> save;

signals:
    // The form saved a party, by whatever means (its own button included).
    void saved(qint64 id);
};

} // namespace pv::party
