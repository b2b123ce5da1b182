#pragma once

// The parts of a party's page: the header card, the documents table and the
// monthly series card.

#include "core/json.h"
#include "data/models/parties/enterprise_status.h"

#include <QDate>
#include <QMap>
#include <QMetaType>
#include <QWidget>
#include <functional>
#include <optional>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

class QHBoxLayout;

namespace pv::party {

// ---- Documents -----------------------------------------------------------------

struct PartyDocumentRow
{
    qint64 id = 0;
    QString number;
    std::optional<QDate> date;
    std::optional<QDate> dueDate;
    double total = 0;
    double remaining = 0;
    QString status;
    QString typeName;
    QString typeSlug;
    std::optional<qint64> typeId;
    QString url;

    static PartyDocumentRow fromJson(const Json &row);
};

// "Facture", "Devis", "Note de crédit", "Achat", "Commande" (translated), or
// the name unchanged.
QString partyDocumentTypeLabel(const QString &typeName);

struct PartyDocumentsTableOptions
{
    QList<PartyDocumentRow> documents;
    bool supplier = false;
    std::function<void(const PartyDocumentRow &)> onOpen;
    std::function<void(const PartyDocumentRow &)> onPdf;
    // The quick payment button of a row (none: no button).
    std::function<QWidget *(const PartyDocumentRow &)> quickPay;
};

QWidget *partyDocumentsTable(PartyDocumentsTableOptions options);

// ---- Series ----------------------------------------------------------------------

// Bar height of a month: amount ÷ max × 120 + 4 (4 when max is 0); never
// negative, whatever the amount.
qreal partySeriesBarHeight(double amount, double max);

class PartySeriesCard : public QWidget
{
    Q_OBJECT
public:
    // `series`: "yyyy-mm" → amount; `title` is a French source text.
    PartySeriesCard(QMap<QString, double> series, const QString &title, QWidget *parent = nullptr);
    // Index of the month under `x` in the chart, or -1.
    int monthAt(qreal x) const;
    QRectF chartRect() const;
    // The tooltip of a month: "name : amount".
    QString tipOf(int index) const;
    const QStringList &keys() const { return _keys; }

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QMap<QString, double> _series;
    QStringList _keys;
    double _max = 0;
    QWidget *_chart = nullptr;
};

// ---- Header ----------------------------------------------------------------------

struct PartyShowHeaderOptions
{
    QString name;
    std::optional<QString> code;
    bool archived = false;
    QString peppolIdentity;
    std::optional<QString> countryCode;
    std::optional<QString> countryName;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> companyNumber;
    QList<QWidget *> actions;
    std::function<void()> onBack;
    std::optional<EnterpriseStatus> status;
    // Runs a new enterprise check (refresh: forced on the server).
    std::function<QCoro::Task<std::optional<EnterpriseStatus>>(bool refresh)> verify;
    QList<QWidget *> extraBadges;
};

class PartyShowHeader : public QWidget
{
    Q_OBJECT
public:
    explicit PartyShowHeader(PartyShowHeaderOptions options, QWidget *parent = nullptr);
    // The badge texts in order, and the contact links' addresses.
    QStringList badgeTexts() const { return _badges; }
    QStringList links() const { return _links; }
    bool hasVerdictChip() const { return _chip != nullptr; }
    bool refreshing() const { return _busy; }
    int verdictVersion() const { return _version; }
    QCoro::Task<void> refresh();

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fillChip();
    void placeActions();
    PartyShowHeaderOptions _o;
    QHBoxLayout *_top = nullptr;
    QWidget *_actions = nullptr;
    bool _actionsBelow = false;
    QStringList _badges;
    QStringList _links;
    QWidget *_chip = nullptr;
    std::optional<EnterpriseStatus> _shown;
    bool _busy = false;
    int _version = 0;
};

// The address a contact link opens: "mailto:" + address, "tel:" + the
// number's digits and "+" only; none for an empty or unusable value.
std::optional<QString> partyContactLink(const QString &scheme, const std::optional<QString> &value);

} // namespace pv::party

Q_DECLARE_METATYPE(pv::party::PartyDocumentRow)
