#pragma once

// State and operations of the business card page: load, brightness, copy,
// share, open, and the hand-over of the contact file and the wallet pass.

#include "features/vcard/vcard_records.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv::vcard {

class VcardRepository;

class VcardController : public QObject
{
    Q_OBJECT
public:
    // `screen` shows the toasts and anchors the share sheet.
    VcardController(VcardRepository &repository, QWidget *screen = nullptr, QObject *parent = nullptr);
    ~VcardController() override;

    const std::optional<UserVcard> &card() const { return _card; }
    const std::optional<QString> &error() const { return _error; }
    bool loading() const { return _loading; }
    bool addingContact() const { return _addingContact; }
    bool addingWallet() const { return _addingWallet; }

    // Raises the brightness once; restored when the controller goes.
    void raiseBrightness();
    QCoro::Task<void> load();
    void copy();
    void share();
    void openCard();
    // The contact file goes to the application's own private folder, under a
    // plain name ending in ".vcf", then to the desktop's opener.
    QCoro::Task<void> addToContacts();
    QCoro::Task<void> addToWallet();

signals:
    void changed();

private:
    void _toast(const QString &message, bool error);

    VcardRepository &_repo;
    QPointer<QWidget> _screen;
    std::optional<UserVcard> _card;
    std::optional<QString> _error;
    bool _loading = true;
    bool _addingContact = false;
    bool _addingWallet = false;
    bool _brightnessRaised = false;
};

// The file written for a hand-over: `name` inside the private folder.
QString writeHandoverFile(const QString &name, const QByteArray &bytes);

} // namespace pv::vcard
