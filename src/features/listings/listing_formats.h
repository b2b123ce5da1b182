#pragma once

// The French texts of the listing screens, the tone pills and the saving of
// an exported file.

#include "features/listings/listing_records.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv::listings {

QString listingDeadline(int year);
QString listingDeadlineShort(int year);
QString listingMoney(const std::optional<double> &amount);
QString listingTypeLabel(ListingType type);
QString listingTypeHint(ListingType type);
QString listingDate(const std::optional<QDateTime> &when);
QString listingClients(qint64 count);
QString listingStatusLabel(ListingStatus status);
QString listingVat(const QString &typed);
QString exportFormatLabel(const QString &code);
// "releve-intracom-2024.xml" or "listing-clients-tva-2024.xml".
QString listingXmlFileName(int year, ListingType type);

// Saves the bytes where the user chooses, proposing `fileName`; a chosen
// place shows "Fichier enregistré : <name>". Save failures reach the caller.
QCoro::Task<void> saveListingFile(QWidget *context, QByteArray bytes, QString fileName);

// A small rounded pill: a dot (or icon) and a label in the tone.
class ListingTonePill : public QWidget
{
    Q_OBJECT
public:
    ListingTonePill(const QString &label, QColor tone, bool muted = false, QWidget *parent = nullptr);
    const QString &label() const { return _label; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString _label;
    QColor _tone;
    bool _muted;
};

ListingTonePill *listingStatusPill(ListingStatus status);

namespace tones {
inline const QColor green = QColor::fromRgba(0xFF10B981);
inline const QColor amber = QColor::fromRgba(0xFFF59E0B);
inline const QColor red = QColor::fromRgba(0xFFEF4444);
inline const QColor indigo = QColor::fromRgba(0xFF6366F1);
inline const QColor grey = QColor::fromRgba(0xFF9CA3AF);
} // namespace tones

} // namespace pv::listings
