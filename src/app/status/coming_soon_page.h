#pragma once

#include <QWidget>

namespace pv {

// Answers a path of the application that has no page here yet: the page
// exists on the web application, and a button opens it there.
class ComingSoonPage : public QWidget
{
    Q_OBJECT
public:
    ComingSoonPage(const QString &title, const QString &path, QWidget *parent = nullptr);
    // The web application's address of the page; empty when none can be made.
    const QString &webAddress() const { return _address; }
    QWidget *openButton() const { return _open; }

    // `path` as it is when it is already an address, else on the web base.
    static QString webAddressFor(const QString &path);

private:
    QString _address;
    QWidget *_open = nullptr;
};

} // namespace pv
