#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>
#include <optional>
#include <utility>

namespace pv::offline {

// A count in the current language's grouping (no-break spaces in French).
QString countText(qint64 count);
// Bytes as megabytes: "15 Mo" from 10 upwards, "5,0 Mo" below.
QString megabytesText(qint64 bytes);
// "dd/MM/yyyy HH:mm", or "jamais".
QString dateTimeText(const std::optional<QDateTime> &at);
// "le 03/12 à 14:05".
QString dayAtText(const QDateTime &at);
// A time of today as "HH:mm", else "dd/MM/yyyy HH:mm", then its age in brackets.
QString timeWithAge(const QDateTime &at, const QDateTime &now);
// "à l'instant", "il y a 5 min", "il y a 2 h", "il y a 3 j".
QString ageText(const QDateTime &at, const QDateTime &now);
// A text of a time as the store writes it; none when it does not read.
std::optional<QDateTime> readTime(const QString &text);

// The status modal's queue line for p pending operations and c to look at.
QString queueLine(int pending, int toCheck);
// The status modal's stock line from the storage counts; none for "Chargement…".
QString stockLine(const std::optional<QMap<QString, qint64>> &stats);

// The shares, in thousandths, of the database and of the files in the storage bar.
std::pair<int, int> storageShares(qint64 dbBytes, qint64 filesBytes);

} // namespace pv::offline
