#pragma once

#include <QString>

namespace pv {

// The showcase's own amount texts: a plain space between groups of three
// digits and before the euro sign (not the narrow space of the shared
// money format). `pvGalleryMoney` writes two decimals with a comma;
// `pvGalleryMoneyInt` rounds halves away from zero and writes no decimals.
QString pvGalleryMoney(double amount);
QString pvGalleryMoneyInt(double amount);

} // namespace pv
