#include "features/documents/lists/documents_row_actions.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "data/models/documents/document_summary.h"
#include "features/documents/actions/document_action_target.h"
#include "features/documents/actions/document_actions.h"
#include "features/documents/lists/documents_list_state.h"
#include "features/documents/lists/documents_row_badges.h"
#include "features/documents/sending/document_peppol_ui.h"
#include "features/documents/sending/iban_guard.h"
#include "features/documents/viewer/document_preview_modal.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/fa_icons.h"
#include "ui/components/popover.h"

#include <QHBoxLayout>
#include <QPointer>

namespace pv::documents {

namespace {

PvIconData faIcon(const char *name, const char *style = "solid")
{
    return FaIcons::byName(QString::fromLatin1(name), QString::fromLatin1(style)).value_or(FaIcons::kDefault);
}

constexpr QRgb kMutedGrey = 0xFFD1D5DB;

PvIconButton *rowButton(PvIconData icon, const QString &tooltip, std::function<void()> onTap,
                        std::optional<QColor> color = std::nullopt, std::optional<QColor> fill = std::nullopt)
{
    PvIconButtonOptions o;
    o.size = 32;
    o.iconSize = 14;
    o.tooltip = tooltip;
    o.color = color;
    o.fill = fill;
    o.primary = fill.has_value(); // a filled button (the accountant's done check)
    auto *b = new PvIconButton(icon, std::move(onTap), o);
    return b;
}

// Runs a document action and reloads the list when it changed something.
std::function<void()> runThenRefresh(QWidget *context, QPointer<DocumentsListState> state, DocumentActionTarget target,
                                     QCoro::Task<bool> (*action)(QWidget *, DocumentActionTarget))
{
    QPointer<QWidget> alive(context);
    return [alive, state, target, action] {
        if (!alive)
            return;
        detach([](QPointer<QWidget> alive, QPointer<DocumentsListState> state, DocumentActionTarget target,
                  QCoro::Task<bool> (*action)(QWidget *, DocumentActionTarget)) -> QCoro::Task<void> {
            const bool changed = co_await action(alive, target);
            if (changed && state)
                state->_refresh();
        }(alive, state, target, action),
               QStringLiteral("document row action"));
    };
}

} // namespace

QList<QWidget *> documentRowActions(QWidget *context, DocumentsListState &state, const DocumentSummary &row,
                                    bool checkAction, const DocumentRowHandlers &handlers)
{
    QPointer<DocumentsListState> s(&state);
    QPointer<QWidget> alive(context);
    const DocumentActionTarget target = DocumentActionTarget::fromSummary(row, state.type());
    const std::optional<QString> lock = DocumentActions::networkLockReason(target);
    const bool available = !lock.has_value();
    const bool provisional = row.isProvisional();
    const bool hasParty = row.customerId || row.supplierId || !row.partyName().isEmpty();
    const bool sendable = hasParty && available;
    const bool blocked = IbanGuard::instance().blocks(target);
    const QString provisionalText =
        PV_TR_NOOP(QStringLiteral("Document provisoire : disponible après validation par le serveur"));
    const QColor grey = QColor::fromRgba(kMutedGrey);
    QList<QWidget *> out;

    if (asIntOrNull(field(row.raw.get(), "is_check")) == 0 && handlers.openReview) {
        const qint64 id = row.id;
        out << rowButton(faIcon("triangle-exclamation"), PV_TR_NOOP(QStringLiteral("Réviser le document")),
                         [open = handlers.openReview, id] { open(id); }, QColor::fromRgba(0xFFD97706));
    }
    if (state.type().id() != 7) {
        const QString tip = blocked    ? PV_TR_NOOP(QStringLiteral("Connectez votre banque pour pouvoir envoyer vos factures"))
                            : sendable  ? PV_TR_NOOP(QStringLiteral("Envoyer par e-mail"))
                            : available ? PV_TR_NOOP(QStringLiteral("Aucun destinataire associé"))
                                        : *lock;
        auto *email = rowButton(faIcon("envelope", "regular"), tip,
                                sendable ? runThenRefresh(context, s, target, &DocumentActions::sendEmail)
                                         : std::function<void()>(),
                                !sendable || blocked ? std::optional<QColor>(grey) : std::nullopt);
        email->setObjectName(QStringLiteral("rowEmail"));
        email->setEnabled(sendable);
        out << email;
    }
    auto *preview = rowButton(faIcon("eye", "regular"),
                              provisional ? provisionalText : PV_TR_NOOP(QStringLiteral("Aperçu")),
                              [alive, target] {
                                  if (alive)
                                      detach([](QPointer<QWidget> w, DocumentActionTarget t) -> QCoro::Task<void> {
                                          co_await showDocumentPreviewModal(w, t);
                                      }(alive, target), QStringLiteral("document preview"));
                              },
                              provisional ? std::optional<QColor>(grey) : std::nullopt);
    preview->setObjectName(QStringLiteral("rowPreview"));
    preview->setEnabled(!provisional);
    out << preview;
    auto *download = rowButton(faIcon("download"), provisional ? provisionalText : PV_TR_NOOP(QStringLiteral("Télécharger")),
                               [alive, target] {
                                   if (alive)
                                       detach(DocumentActions::downloadPdf(alive, target), QStringLiteral("document pdf"));
                               },
                               provisional ? std::optional<QColor>(grey) : std::nullopt);
    download->setObjectName(QStringLiteral("rowDownload"));
    download->setEnabled(!provisional);
    out << download;
    if (checkAction) {
        const bool submitted = row.submittedToFiduciary;
        const QString tip = submitted ? PV_TR_NOOP(QStringLiteral("Transmis au comptable"))
                            : lock    ? *lock
                                      : PV_TR_NOOP(QStringLiteral("Envoyer au comptable"));
        auto *b = rowButton(faIcon(submitted ? "check-double" : "check"), tip,
                            !submitted && available ? runThenRefresh(context, s, target, &DocumentActions::toggleSubmitted)
                                                    : std::function<void()>(),
                            submitted ? std::optional<QColor>(Qt::white) : std::optional<QColor>(PvTheme::of(context).textFaint),
                            submitted ? std::optional<QColor>(QColor::fromRgba(0xFF10B981)) : std::nullopt);
        b->setObjectName(QStringLiteral("rowAccountant"));
        b->setEnabled(!submitted && available);
        out << b;
    }
    {
        const DocumentPeppolUi ui = DocumentPeppolUi::of(target, blocked);
        const bool enabled = ui.actionable() && available;
        auto *peppol = rowButton(faIcon("share-nodes"), lock ? *lock : ui.label,
                                 enabled ? runThenRefresh(context, s, target, &DocumentActions::sendPeppol)
                                         : std::function<void()>(),
                                 ui.color ? std::optional<QColor>(QColor::fromRgba(ui.color)) : std::nullopt);
        peppol->setObjectName(QStringLiteral("rowPeppol"));
        peppol->setEnabled(enabled);
        out << peppol;
    }
    {
        auto *menu = new PvDropdownMenu(
            [](PvDropdownMenu *, std::function<void()> open) -> QWidget * {
                return rowButton(faIcon("ellipsis-vertical"), PV_TR_NOOP(QStringLiteral("Options")), std::move(open));
            },
            [alive, s, target]() -> PvMenuEntries {
                if (!alive)
                    return {};
                return DocumentActions::menuEntries(alive, target, [s] {
                    if (s)
                        s->_refresh();
                });
            },
            PvDropdownOptions{.width = 260});
        menu->setObjectName(QStringLiteral("rowOptions"));
        out << menu;
    }
    return out;
}

} // namespace pv::documents
