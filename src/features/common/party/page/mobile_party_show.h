#pragma once

// The page of a customer or supplier on phones: identity, quick actions, two
// figures, the monthly chart, recent documents and communications.

#include "data/models/parties/enterprise_status.h"
#include "data/models/parties/party_detail.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QMap>
#include <QWidget>
#include <functional>
#include <optional>

namespace pv {
class PvLabel;
class PvSeriesChart;
} // namespace pv

namespace pv::party {

struct MonthAmount
{
    QString key; // "yyyy-mm"
    double amount = 0;
    bool operator==(const MonthAmount &) const = default;
};

// The `months` months up to the one of `today`, oldest first, across year
// ends, each with its amount (0 when the series has none).
QList<MonthAmount> mobilePartySeries(const QMap<QString, double> &spending, int months, const QDate &today);
// "jan" … "déc" of a month key; "" for anything else.
QString mobileMonthLabel(const QString &key);
// 12,50 € (no grouping; the minus kept).
QString mobilePartyMoney(double amount);

struct PartyContactCard
{
    QString name;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> address;
    std::optional<QString> companyNumber;
};
// The vCard 3.0 text of a party.
QByteArray partyVcard(const PartyContactCard &card);
// The file name: ASCII letters, digits, "_" and spaces of the name, then
// ".vcf"; "contact.vcf" when nothing of the name is left.
QString partyVcardFileName(const QString &name);

struct MobilePartyShowOptions
{
    QString name;
    std::optional<QString> countryCode;
    std::optional<QString> companyNumber;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> address;
    PartyDetail detail;
    bool isSupplier = false;
    std::optional<EnterpriseStatus> enterpriseStatus;
    bool showVerdict = false;
    bool vatInvalid = false;
    std::function<void()> onBack;
    std::function<void()> onEdit;
    std::function<void(const PartyCommunication &)> onOpenCommunication;
    std::function<void(const PartyDocument &)> onOpenDocument;
    // Today's date (the page's clock).
    QDate today;
    // Further sections after the communications, each under its title
    // (French source text); the page takes the widgets.
    QList<std::pair<QString, QWidget *>> extraSections;
};

class MobilePartyShow : public QWidget
{
    Q_OBJECT
public:
    explicit MobilePartyShow(MobilePartyShowOptions options, QWidget *parent = nullptr);
    int months() const { return _months; }
    bool bars() const { return _bars; }
    void setMonths(int months);
    void setBars(bool bars);
    // The header total of the chart.
    double chartTotal() const;

private:
    void fillChart();
    MobilePartyShowOptions _o;
    int _months = 6;
    bool _bars = false;
    PvSeriesChart *_chart = nullptr;
    PvLabel *_total = nullptr;
};

} // namespace pv::party
