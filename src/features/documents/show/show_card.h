#pragma once

#include "ui/components/icon.h"

#include <QString>
#include <QWidget>
#include <optional>

class QVBoxLayout;

namespace pv {
class PvIconButton;
}

namespace pv::documents {

struct ShowCardOptions
{
    QString title; // French source text
    PvIconData icon;
    QWidget *trailing = nullptr;
    std::optional<int> badge;
    bool collapsible = true;
    bool initiallyOpen = true;
};

// The card frame of a document's page: a header with icon, title, count and
// trailing part; collapsible cards open and close from the header's chevron.
class ShowCard : public QWidget
{
    Q_OBJECT
public:
    ShowCard(QWidget *body, ShowCardOptions options, QWidget *parent = nullptr);
    bool isOpen() const;
    void setOpen(bool open);

private:
    QWidget *_body;
    PvIconButton *_toggle = nullptr;
};

// A label above its value, or a label at the left and its value at the right.
QWidget *makeInfoField(const QString &frenchLabel, const QString &value, QWidget *parent = nullptr);
QWidget *makeKeyValueRow(const QString &frenchLabel, const QString &value, std::optional<QColor> valueColor = {},
                         bool strong = false, QWidget *parent = nullptr);

} // namespace pv::documents
