#include "features/vcard/register_vcard.h"

#include "data/repositories/repositories.h"
#include "features/vcard/vcard_page.h"
#include "ui/navigation/page_registry.h"

#include <QLabel>

namespace pv::vcard {

void registerVcardPages(PageRegistry &registry)
{
    registry.addPage(QStringLiteral("/vcard"), [](const PageRequest &) -> QWidget * {
        Repositories *repositories = Repositories::of(nullptr);
        if (!repositories)
            return new QLabel;
        return new VcardPage(repositories->api);
    });
}

} // namespace pv::vcard
