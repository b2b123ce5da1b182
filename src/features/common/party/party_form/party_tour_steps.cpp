#include "features/common/party/party_form/party_tour_steps.h"

#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "features/common/party/party_form/party_form_demo_handle.h"

#include <QPointer>
#include <QRegularExpression>
#include <QSet>

namespace pv::party {

namespace {

const QString kPartyTourDemoMark = QStringLiteral("(démo)");

QString partyTourVatKey(const QString &text)
{
    static const QRegularExpression outside(QStringLiteral("[^A-Za-z0-9]"));
    return QString(text).remove(outside).toUpper();
}

} // namespace

QString firstUnusedVat(const QStringList &candidates, const QStringList &storedVats)
{
    QSet<QString> used;
    for (const QString &vat : storedVats)
        used.insert(partyTourVatKey(vat));
    for (const QString &candidate : candidates)
        if (!used.contains(partyTourVatKey(candidate)))
            return candidate;
    return candidates.isEmpty() ? QString() : candidates.first();
}

QCoro::Task<void> runVies(demo::DemoStepContext context, PartyFormDemoHandle *form)
{
    Q_UNUSED(context);
    QPointer<PartyFormDemoHandle> guard(form);
    if (!guard || !guard->checkVies)
        co_return;
    auto checking = guard->checkVies();
    co_await std::move(checking);
    Clock &clock = Clock::instance();
    const qint64 deadline = clock.nowMs() + 8000;
    while (guard && guard->viesStatus && guard->viesStatus() == QLatin1String("checking") && clock.nowMs() < deadline)
        co_await clock.sleep(std::chrono::milliseconds(150));
}

QString taggedCompanyName(const QString &current, const QString &fallback)
{
    QString base = current.trimmed();
    if (!base.isEmpty())
        base = QString(base).remove(kPartyTourDemoMark).trimmed();
    if (base.isEmpty())
        base = fallback;
    return base + QLatin1Char(' ') + kPartyTourDemoMark;
}

void tagCompany(PartyFormDemoHandle *form, const QString &fallback)
{
    if (!form || !form->setCompany)
        return;
    form->setCompany(taggedCompanyName(form->readCompany ? form->readCompany() : QString(), pv::tr(fallback)));
}

} // namespace pv::party
