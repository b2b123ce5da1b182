#pragma once

// Small blocks of the party forms: the VIES state line, the invalid-VAT pill,
// the retainment banner and the section card.

#include "data/models/parties/enterprise_status.h"
#include "ui/components/icon.h"

#include <QColor>
#include <QWidget>
#include <optional>

namespace pv::party {

struct ViesLine
{
    QString text;
    PvIconData icon;
    QColor color; // invalid: the theme's secondary text
};
// The line for a VIES state ("checking", "valid", "invalid", "error", other).
ViesLine viesStatusLine(const QString &state, const std::optional<QString> &detail = std::nullopt);

class ViesStatusLine : public QWidget
{
    Q_OBJECT
public:
    ViesStatusLine(const QString &state, const std::optional<QString> &detail = std::nullopt, QWidget *parent = nullptr);
};

// "TVA invalide (VIES)" with its tooltip; the compact one has no icon.
QWidget *vatInvalidPill(bool compact);

// The domain where the retainment obligation is checked.
inline constexpr const char *kRetainmentCheckSite = "checkobligationderetenue.be";
// The banner's message; none unless the status carries an obligation that applies.
std::optional<QString> retainmentMessage(const std::optional<EnterpriseStatus> &status);
// The warning banner, or nullptr.
QWidget *retainmentNotice(const std::optional<EnterpriseStatus> &status);

// A titled section of a party form: a card on wide windows, a framed block
// with a gradient tile on phones; nothing at all when not visible.
class PartyFormSection : public QWidget
{
    Q_OBJECT
public:
    PartyFormSection(const QString &title, const QString &subtitle, PvIconData icon, QList<QWidget *> children, bool visible,
                     QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString _title;
    PvIconData _iconCode;
};

} // namespace pv::party
