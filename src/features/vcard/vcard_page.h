#pragma once

// The business card as a large QR code to scan, with sharing, copying,
// opening, adding to contacts and, when offered, to the wallet.

#include <QWidget>
#include <memory>
#include <qcoro/qcorotask.h>

#include <optional>

class QHBoxLayout;
class QVBoxLayout;

namespace pv {
class ApiClient;
class PvRemoteImage;
}

namespace pv::vcard {

class VcardController;
class VcardRepository;
class VcardQr;

// The shop's box under the card: its logo (or a building), then its lines.
class ShopStrip : public QWidget
{
    Q_OBJECT
public:
    explicit ShopStrip(const std::optional<QString> &logoUrl, QWidget *parent = nullptr);
    QHBoxLayout *row() const { return _row; }
    // The logo's picture; none without a logo address.
    PvRemoteImage *logo() const { return _logo; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QHBoxLayout *_row = nullptr;
    PvRemoteImage *_logo = nullptr;
};

class VcardPage : public QWidget
{
    Q_OBJECT
public:
    VcardPage(ApiClient &api, QWidget *parent = nullptr);
    ~VcardPage() override;
    VcardController &controller() const { return *_controller; }
    VcardQr *qr() const { return _qr; }

signals:
    // The close button was pressed.
    void closed();

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    void _refresh();

    std::unique_ptr<VcardRepository> _repo;
    VcardController *_controller;
    QVBoxLayout *_body = nullptr;
    VcardQr *_qr = nullptr;
    int _shownSide = 0;
};

} // namespace pv::vcard
