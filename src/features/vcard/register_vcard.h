#pragma once

#include <qcoro/qcorotask.h>

class QWidget;

namespace pv {
class PageRegistry;
}

namespace pv::vcard {

// Adds the business card page at "/vcard".
void registerVcardPages(PageRegistry &registry);

// Shows the business card over the whole window of `context` (the user menu
// and the profile rows open it this way); completes once it is closed.
QCoro::Task<void> showVcardQr(QWidget *context);

} // namespace pv::vcard
