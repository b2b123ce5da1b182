#pragma once

#include "ui/components/icon.h"

#include <QWidget>

namespace pv::depreciation {

// A heading of the asset-depreciation detail ("Tableau d'amortissement",
// "Documents joints"): an amber glyph and the title in a small bold style.
class SectionTitle : public QWidget
{
    Q_OBJECT
public:
    SectionTitle(PvIconData icon, const QString &title, QWidget *parent = nullptr);
};

} // namespace pv::depreciation
