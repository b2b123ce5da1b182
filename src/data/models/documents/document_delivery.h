#pragma once

#include "core/json.h"
#include "data/models/documents/delivery_doc_ref.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <map>
#include <optional>

namespace pv {

// Delivery progress of one order line; quantities come from the server.
struct DeliveryLineProgress
{
    qint64 orderLineId = 0;
    std::optional<qint64> productId;
    QString name;
    std::optional<QString> reference;
    std::optional<QString> productCode;
    double unitPriceHt = 0;
    double ordered = 0;
    double delivered = 0;
    double remaining = 0;
    double invoicedDirect = 0;
    bool isStockable = false;
    bool isBundle = false;
    std::optional<qint64> warehouseId;
    std::map<qint64, double> stock; // warehouse id -> quantity
    std::optional<double> stockTotal;

    static DeliveryLineProgress fromJson(const Json &map);
    Json toJson() const;
};

struct DeliveryWarehouse
{
    qint64 id = 0;
    QString name;
    std::optional<QString> code;
    bool isDefault = false;

    static DeliveryWarehouse fromJson(const Json &map);
    Json toJson() const;
};

// What the delivery dialog needs to prepare a delivery note.
struct DeliveryPreparation
{
    QList<DeliveryLineProgress> lines;
    QList<DeliveryWarehouse> warehouses;
    std::optional<qint64> defaultWarehouseId;
    bool multiWarehouse = false;
    bool allowNegativeStock = false;
    bool invoiced = false;
    bool hasDeliveries = false;
    QList<DeliveryDocRef> uninvoicedDeliveries;

    static DeliveryPreparation fromJson(const Json &map);
    Json toJson() const;
};

// The delivery chain of one document.
struct DocumentDeliveryLinks
{
    QString kind; // "order", "delivery_note", "invoice_from_delivery_notes", ...
    QList<DeliveryDocRef> deliveryNotes;
    QList<DeliveryDocRef> invoices;
    QList<DeliveryDocRef> orders;
    std::optional<DeliveryDocRef> directInvoice;
    std::optional<DeliveryDocRef> order;
    std::optional<DeliveryDocRef> invoice;
    QList<DeliveryLineProgress> lines;
    bool fullyDelivered = false;
    bool invoiced = false;
    std::optional<QDateTime> cancelledAt;
    std::optional<QString> stock; // shown unchanged
    std::optional<DeliveryPreparation> preparation;

    bool isOrder() const { return kind == QStringLiteral("order"); }
    bool isDeliveryNote() const { return kind == QStringLiteral("delivery_note"); }
    // Delivery notes neither cancelled nor deleted, in order.
    QList<DeliveryDocRef> activeDeliveryNotes() const;
    bool hasActiveDeliveries() const { return !activeDeliveryNotes().isEmpty(); }
    // Sum of the lines' remaining quantities (not an amount).
    double remainingTotal() const;
    // An order not invoiced, without direct invoice, with no lines or not
    // fully delivered.
    bool canDeliver() const;

    static DocumentDeliveryLinks fromJson(const Json &map);
    // None unless a non-empty map.
    static std::optional<DocumentDeliveryLinks> fromJsonOrNull(const Json &value);
    Json toJson() const;
};

// A delivery note in the list of notes not yet invoiced.
struct DeliveryNoteRow
{
    qint64 id = 0;
    QString number;
    std::optional<QDateTime> date;
    std::optional<QString> token;
    std::optional<qint64> customerId;
    std::optional<QString> customerName;
    std::optional<qint64> orderId;
    std::optional<QString> orderNumber;
    double total = 0;
    double totalHt = 0;
    bool cancelled = false;
    std::optional<DeliveryDocRef> invoice;

    static DeliveryNoteRow fromJson(const Json &map);
    Json toJson() const;
};

} // namespace pv
