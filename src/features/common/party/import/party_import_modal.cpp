#include "features/common/party/import/party_import_modal.h"

#include "features/common/party/import/party_import_body.h"
#include "features/common/party/import/party_import_style.h"
#include "platform/files/qt_file_picker.h"
#include "ui/components/modal.h"

namespace pv::party {

QCoro::Task<bool> showPartyImportModal(QWidget *context, PartyKind kind, Repositories &repositories, PartyImportModalOptions options)
{
    FilePicker &picker = options.picker ? *options.picker : QtFilePicker::instance();
    auto *body = new PartyImportBody(kind, repositories, std::move(options.customers), std::move(options.suppliers),
                                     options.listMayBeFiltered, picker);
    PvModalOptions modal;
    modal.title = kind == PartyKind::customer ? PV_TR_NOOP(QStringLiteral("Importer des clients"))
                                              : PV_TR_NOOP(QStringLiteral("Importer des fournisseurs"));
    modal.icon = importIcon("upload");
    modal.size = PvModalSize::lg;
    const std::optional<QVariant> result = co_await showPvModal(context, body, modal);
    co_return result && result->toBool();
}

} // namespace pv::party
