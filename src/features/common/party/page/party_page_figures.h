#pragma once

// The label-and-value row of the party pages' information cards, and the
// figures and payments of their statistics and transactions tabs.

#include "data/models/parties/party_detail.h"
#include "data/models/transaction/transaction.h"
#include "ui/components/icon.h"

#include <QMetaType>
#include <QWidget>
#include <functional>
#include <optional>

namespace pv::party {

// Icon in a small tile (when given), the label in a fixed column, then the
// value taking the rest. `label` is a French source text.
class InfoRow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kLabelWidth = 150;
    InfoRow(const QString &label, QWidget *value, std::optional<PvIconData> icon = std::nullopt, QWidget *parent = nullptr);
    // A plain-text value ("-" for an empty one).
    static InfoRow *text(const QString &label, const QString &value, std::optional<PvIconData> icon = std::nullopt);
    QWidget *value() const { return _value; }

private:
    QWidget *_value;
};

// The four key figures of a party: turnover (with its label), unpaid,
// documents and average basket.
struct PartyStatsFigure
{
    QString label; // translated
    QString value;
    QString sub;   // translated
};
QList<PartyStatsFigure> partyStatsFigures(const PartyStats &stats, int documents, const QString &firstLabel);
QWidget *partyStatsRow(const PartyStats &stats, int documents, const QString &firstLabel);

struct PartyTransactionsTableOptions
{
    QList<Transaction> rows;
    bool loading = false;
    std::optional<QString> error;
    std::function<void()> onRetry;
};
// The payments of a party: the error state, else a table (date, document,
// payment mode, amount).
QWidget *partyTransactionsTable(PartyTransactionsTableOptions options);
// The date cell: the server's formatted date, else the date as dd-mm-yyyy.
QString partyTransactionDate(const Transaction &transaction);

} // namespace pv::party

Q_DECLARE_METATYPE(pv::Transaction)
