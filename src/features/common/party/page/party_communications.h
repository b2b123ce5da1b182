#pragma once

// What was sent to or received from a party, opened in full: the facts, the
// attachments and the content (e-mail HTML reduced to plain text blocks).

#include "data/models/parties/party_detail.h"

#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

class QVBoxLayout;

namespace pv::party {

QString partyCommStatusLabel(const QString &status, const QString &fallback);
QColor partyCommStatusColor(const QString &status);
bool partyCommFailed(const PartyCommunication &c);
QColor partyCommColor(const PartyCommunication &c);
// "dd/MM/yyyy HH:mm" from the time's own fields (no time-zone conversion).
QString partyCommTime(const std::optional<QDateTime> &at, bool withYear = true);

using PartyCommLoader = std::function<QCoro::Task<PartyCommunicationDetail>(QString kind, qint64 id)>;

// The body of the communication sheet; loads the detail when there is one.
class PartyCommunicationSheetBody : public QWidget
{
    Q_OBJECT
public:
    PartyCommunicationSheetBody(PartyCommunication communication, PartyCommLoader loader,
                                std::function<void(qint64 documentId)> openDocument = {}, QWidget *parent = nullptr);
    QCoro::Task<void> load();
    bool loading() const { return _loading; }
    const std::optional<QString> &error() const { return _error; }
    // Label → value of the facts on show, in order.
    QList<std::pair<QString, QString>> facts() const { return _facts; }
    QStringList attachmentNames() const { return _attachments; }
    // The plain content on show (blocks or text), empty when none.
    QString content() const { return _content; }

private:
    void rebuild();
    PartyCommunication _c;
    PartyCommLoader _loader;
    std::function<void(qint64)> _openDocument;
    std::optional<PartyCommunicationDetail> _detail;
    std::optional<QString> _error;
    bool _loading = false;
    quint64 _generation = 0;
    QVBoxLayout *_col;
    QList<std::pair<QString, QString>> _facts;
    QStringList _attachments;
    QString _content;
};

QCoro::Task<void> showPartyCommunicationSheet(QWidget *context, PartyCommunication communication, PartyCommLoader loader,
                                              std::function<void(qint64)> openDocument = {});

} // namespace pv::party
