#pragma once

// The business card as a large QR code to scan, with sharing, copying,
// opening, adding to contacts and, when offered, to the wallet.

#include <QWidget>
#include <memory>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace pv {
class ApiClient;
}

namespace pv::vcard {

class VcardController;
class VcardRepository;
class VcardQr;

class VcardPage : public QWidget
{
    Q_OBJECT
public:
    VcardPage(ApiClient &api, QWidget *parent = nullptr);
    ~VcardPage() override;
    VcardController &controller() const { return *_controller; }
    VcardQr *qr() const { return _qr; }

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
