#include "features/documents/show/revert_dialog.h"
#include "features/documents/show/show_icons.h"

#include "core/api/api_exception.h"
#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "data/repositories/documents_repository.h"
#include "data/repositories/repositories.h"
#include "features/common/documents/doc_context.h"
#include "features/documents/show/show_style.h"
#include "ui/components/button.h"
#include "ui/components/label.h"
#include "ui/components/modal.h"
#include "ui/components/overlay_host.h"
#include "ui/components/text_field.h"
#include "ui/components/toast.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace pv::documents {

namespace {


QString failedText() { return pv::tr(QString::fromUtf8("L'annulation a échoué. Rien n'a été modifié.")); }

// The dialog's body: what the revert does, the reason, the message under it.
class RevertBody : public QWidget
{
public:
    RevertBody(const std::optional<QString> &amount, const DocumentHistoryRevert &revert, Repositories *repos)
        : _revert(revert), _repos(repos)
    {
        setObjectName(QStringLiteral("revertDialog"));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(PvSpace::s3);

        auto *info = new QWidget(this);
        info->setObjectName(QStringLiteral("revertInfo"));
        info->setAttribute(Qt::WA_StyledBackground);
        const PvTheme &theme = PvTheme::of(this);
        info->setStyleSheet(QStringLiteral("#revertInfo { background: %1; border: 1px solid %2; border-radius: %3px; }")
                                .arg(theme.surfaceAlt.name(QColor::HexArgb), theme.border.name(QColor::HexArgb))
                                .arg(show_style::kTileRadius));
        auto *infoColumn = new QVBoxLayout(info);
        infoColumn->setContentsMargins(PvSpace::s3, PvSpace::s3, PvSpace::s3, PvSpace::s3);
        infoColumn->setSpacing(PvSpace::s2);
        if (amount && !amount->isEmpty()) {
            auto *row = new QHBoxLayout;
            row->addWidget(PvLabel::translated(QStringLiteral("Montant"),
                                               [](const PvTheme &t) { return PvText::sm(t.textMuted); }));
            row->addStretch(1);
            row->addWidget(new PvLabel(*amount, [](const PvTheme &t) { return PvText::sm(t.text, 700); }));
            infoColumn->addLayout(row);
        }
        infoColumn->addWidget(PvLabel::translated(
            revert.isLink() ? QString::fromUtf8("Le mouvement bancaire retournera dans « à rapprocher ».")
                            : QString::fromUtf8("Le paiement sera retiré du document."),
            [](const PvTheme &t) { return PvText::sm(t.text); }, 0));
        infoColumn->addWidget(PvLabel::translated(
            QString::fromUtf8(
                "Le statut et le reste dû du document seront recalculés. L'action reste visible dans l'historique."),
            [](const PvTheme &t) { return PvText::sm(t.textMuted); }, 0));
        column->addWidget(info);

        PvTextAreaOptions reason;
        reason.label = QStringLiteral("Motif");
        reason.required = true;
        reason.hint = QString::fromUtf8("Ex. : paiement enregistré sur la mauvaise facture");
        reason.minLines = 2;
        reason.maxLines = 4;
        reason.maxLength = 500;
        _reason = new PvTextArea(reason, this);
        _reason->setObjectName(QStringLiteral("revertReason"));
        column->addWidget(_reason);
        _message = new PvLabel(QString(), [](const PvTheme &t) { return PvText::xs(show_style::danger(t)); }, 0, this);
        _message->setObjectName(QStringLiteral("revertMessage"));
        _message->hide();
        column->addWidget(_message);
        _reason->input()->setFocus();
    }

    PvButton *makeBack()
    {
        _back = PvButton::secondary(QStringLiteral("Retour"), [this] { PvOverlayEntry::popFrom(this, QVariant(false)); });
        _back->setObjectName(QStringLiteral("revertBack"));
        return _back;
    }
    PvButton *makeConfirm()
    {
        _confirm = new PvButton(_revert.label, [this] { submit(); },
                                {.variant = PvButtonVariant::danger, .icon = si::kUndo});
        _confirm->setObjectName(QStringLiteral("revertConfirm"));
        return _confirm;
    }

    void submit()
    {
        if (_busy)
            return;
        const QString reason = _reason->text().trimmed();
        if (reason.size() < si::kMinReason) {
            showMessage(pv::tr(QString::fromUtf8("Indiquez le motif de l'annulation.")));
            return;
        }
        if (!_repos) {
            showMessage(failedText());
            return;
        }
        setBusy(true);
        showMessage({});
        detach(send(QPointer<RevertBody>(this), _repos, _revert, reason), QStringLiteral("payment revert"));
    }

private:
    static QCoro::Task<void> send(QPointer<RevertBody> body, Repositories *repos, DocumentHistoryRevert revert,
                                  QString reason)
    {
        QString message;
        try {
            auto request = revert.isLink() ? repos->documents->revertBankLink(revert.id, reason)
                                           : repos->documents->revertPayment(revert.id, reason);
            const ApiAck ack = co_await std::move(request);
            if (!body)
                co_return;
            if (ack.success) {
                PvOverlayEntry::popFrom(body, QVariant(true));
                co_return;
            }
            message = ack.message;
        } catch (const ApiException &e) {
            message = e.message();
        } catch (...) {
        }
        if (!body)
            co_return;
        body->setBusy(false);
        body->showMessage(message.isEmpty() ? failedText() : message);
    }

    void setBusy(bool busy)
    {
        _busy = busy;
        if (_confirm) {
            _confirm->setLoading(busy);
            _confirm->setEnabled(!busy);
        }
        if (_back)
            _back->setEnabled(!busy);
    }
    void showMessage(const QString &text)
    {
        _message->setText(text);
        _message->setVisible(!text.isEmpty());
    }

    DocumentHistoryRevert _revert;
    Repositories *_repos;
    PvTextArea *_reason;
    PvLabel *_message;
    PvButton *_back = nullptr;
    PvButton *_confirm = nullptr;
    bool _busy = false;
};

} // namespace

QCoro::Task<bool> confirmRevertPayment(QWidget *context, std::optional<QString> amountText,
                                       DocumentHistoryRevert revert)
{
    QPointer<QWidget> alive(context);
    auto *body = new RevertBody(amountText, revert, reposOf(context));
    PvModalOptions options;
    options.title = revert.label;
    options.icon = si::kUndo;
    options.size = PvModalSize::sm;
    options.actions = {body->makeBack(), body->makeConfirm()};
    auto modal = showPvModal(context, body, options);
    const std::optional<QVariant> answer = co_await std::move(modal);
    const bool done = answer && answer->toBool();
    if (done && alive)
        PvToast::show(alive, pv::tr(QString::fromUtf8("Annulation effectuée : statut et reste dû restaurés.")));
    co_return done;
}

} // namespace pv::documents
