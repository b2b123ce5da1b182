#pragma once

#include <QMargins>
#include <QWidget>

namespace pv::documents {

class DocumentTypeMeta;

// The amber warning icon of the bank-account block; a click opens the add flow.
class IbanWarnIcon : public QWidget
{
    Q_OBJECT
public:
    explicit IbanWarnIcon(qreal size, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    qreal _size;
};

// The icon while the block applies to `type`; nothing otherwise. Follows the guard.
class IbanWarnBadge : public QWidget
{
    Q_OBJECT
public:
    IbanWarnBadge(const DocumentTypeMeta &type, qreal size, QWidget *parent = nullptr);
    bool showing() const;

private:
    void follow();
    const DocumentTypeMeta &_type;
    IbanWarnIcon *_icon;
};

// The amber banner with "Connecter ma banque" while the block applies to
// `type`; an empty box of zero size otherwise. Follows the guard.
class IbanGuardBanner : public QWidget
{
    Q_OBJECT
public:
    IbanGuardBanner(const DocumentTypeMeta &type, QMargins margin, QWidget *parent = nullptr);
    bool showing() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void follow();
    const DocumentTypeMeta &_type;
    QWidget *_box;
};

} // namespace pv::documents
