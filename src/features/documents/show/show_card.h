#pragma once

#include "ui/components/icon.h"

#include <QHash>
#include <QString>
#include <memory>
#include <QWidget>
#include <optional>

class QVBoxLayout;

namespace pv {
class PvIconButton;
}

namespace pv::documents {

// Open states of a page's cards by title, kept across rebuilds.
using CardMemory = std::shared_ptr<QHash<QString, bool>>;

struct ShowCardOptions
{
    QString title; // French source text
    PvIconData icon;
    QWidget *trailing = nullptr;
    std::optional<QString> badge;
    bool collapsible = true;
    bool initiallyOpen = true;
    // Where the open state outlives a rebuild of the card (by title); none: not kept.
    CardMemory openStates;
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
    QString _title;
    CardMemory _openStates;
};

// A label above its value, or a label at the left and its value at the right.
QWidget *makeInfoField(const QString &frenchLabel, const QString &value, QWidget *parent = nullptr);
QWidget *makeKeyValueRow(const QString &frenchLabel, const QString &value, std::optional<QColor> valueColor = {},
                         bool strong = false, QWidget *parent = nullptr);

} // namespace pv::documents
