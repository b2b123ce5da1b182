#include "features/documents/sending/peppol_error_sheet.h"
#include "features/common/shell/shell_refresh.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "data/repositories/documents_repository.h"
#include "data/repositories/repositories.h"
#include "features/common/documents/doc_context.h"
#include "features/documents/documents_style.h"
#include "core/process/process_state.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "ui/components/button.h"
#include "ui/components/label.h"
#include "ui/components/modal.h"
#include "ui/components/overlay_host.h"
#include "ui/components/toast.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>

namespace pv::documents {

decltype(PeppolErrorHooks::fixRecipient) PeppolErrorHooks::fixRecipient;
decltype(PeppolErrorHooks::refreshShell) PeppolErrorHooks::refreshShell;

namespace {

const ProcessReset peppolErrorHooksReset("PeppolErrorHooks", [] {
    PeppolErrorHooks::fixRecipient = nullptr;
    PeppolErrorHooks::refreshShell = nullptr;
});

constexpr int kButtonRowWidth = 520;
constexpr PvIconData kWarnIcon{0xF071, PvIconData::Font::faSolid};
constexpr PvIconData kLockIcon{0xF023, PvIconData::Font::faSolid};
constexpr PvIconData kRetryIcon{0xF01E, PvIconData::Font::faSolid};
constexpr PvIconData kUserEditIcon{0xF4FF, PvIconData::Font::faSolid};
constexpr PvIconData kPeppolIcon{0xF1D8, PvIconData::Font::faSolid};

enum class BoxTone { danger, neutral, success };

QString trimmed(const std::optional<QString> &text) { return text.value_or(QString()).trimmed(); }

// A full-width tinted box of plain-text lines.
class NoteBox : public QWidget
{
public:
    NoteBox(BoxTone tone, QStringList lines, std::optional<PvIconData> icon, bool monospace, QWidget *parent)
        : QWidget(parent), _tone(tone)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(PvSpace::s3, PvSpace::s3, PvSpace::s3, PvSpace::s3);
        row->setSpacing(PvSpace::s2);
        const PvBannerTone colours = pvBannerTone(bannerVariant(), style::theme(parent).isDark);
        if (icon)
            row->addWidget(new PvIcon(*icon, 16, colours.icon, this), 0, Qt::AlignTop);
        auto *column = new QVBoxLayout();
        column->setSpacing(PvSpace::s1);
        bool first = true;
        for (const QString &line : lines) {
            auto *label = new QLabel(line, this);
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            label->setTextInteractionFlags(monospace ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
            QFont font = label->font();
            if (monospace)
                font.setFamily(QStringLiteral("monospace"));
            font.setBold(first && _tone != BoxTone::neutral);
            label->setFont(font);
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, first ? colours.title : colours.message);
            label->setPalette(palette);
            column->addWidget(label);
            first = false;
        }
        row->addLayout(column, 1);
        _text = lines.join(QLatin1Char('\n'));
    }
    const QString &text() const { return _text; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(pvBannerTone(bannerVariant(), style::theme(this).isDark).background);
        p.drawRoundedRect(rect(), PvRadius::rMd, PvRadius::rMd);
    }

private:
    PvBannerVariant bannerVariant() const
    {
        switch (_tone) {
        case BoxTone::danger: return PvBannerVariant::danger;
        case BoxTone::success: return PvBannerVariant::success;
        case BoxTone::neutral: break;
        }
        return PvBannerVariant::info;
    }
    BoxTone _tone;
    QString _text;
};

bool sameError(const DocumentPeppolError &a, const DocumentPeppolError &b)
{
    return trimmed(a.title) == trimmed(b.title) && trimmed(a.message) == trimmed(b.message);
}

QStringList errorLines(const DocumentPeppolError &error)
{
    QStringList lines;
    if (!trimmed(error.title).isEmpty())
        lines << trimmed(error.title);
    if (!trimmed(error.message).isEmpty())
        lines << trimmed(error.message);
    if (!trimmed(error.hint).isEmpty())
        lines << pv::tr(QStringLiteral("Que faire :")) + QLatin1Char(' ') + trimmed(error.hint);
    return lines;
}

} // namespace

QString peppolErrorText(const std::optional<DocumentPeppolError> &error, const QString &fallback)
{
    QStringList parts;
    if (error) {
        for (const auto &part : {error->title, error->message})
            if (!trimmed(part).isEmpty())
                parts << trimmed(part);
    }
    return parts.isEmpty() ? fallback : parts.join(QStringLiteral(" : "));
}

void showPeppolRetryToast(QWidget *context, const PeppolRetryResult &result)
{
    if (!context)
        return;
    const QString message = trimmed(result.message);
    if (result.success) {
        PvToast::show(context, message.isEmpty() ? pv::tr(QStringLiteral("Document renvoyé via Peppol.")) : message,
                      {.type = PvToastType::success});
    } else if (result.httpStatus == 409) {
        QString text = message;
        if (text.isEmpty())
            text = result.inProgress() ? pv::tr(QString::fromUtf8("Un envoi Peppol est déjà en cours pour ce document."))
                                       : pv::tr(QString::fromUtf8("Ce document est déjà envoyé via Peppol."));
        PvToast::show(context, text, {.type = PvToastType::info});
    } else if (result.httpStatus == 503) {
        PvToast::show(context,
                      pv::tr(QString::fromUtf8("Réseau Peppol injoignable : réessayez dans quelques minutes.")),
                      {.type = PvToastType::warning, .durationMs = 5000});
    } else {
        const QString fallback = message.isEmpty() ? pv::tr(QStringLiteral("Renvoi Peppol impossible.")) : message;
        PvToast::show(context, peppolErrorText(result.error, fallback), {.type = PvToastType::error, .durationMs = 6000});
    }
}

PeppolErrorPanel::PeppolErrorPanel(std::optional<DocumentPeppolRetry> retry, bool canResend, Retry onRetry,
                                   QWidget *parent)
    : QWidget(parent)
    , _retry(std::move(retry))
    , _canResend(canResend)
    , _onRetry(std::move(onRetry))
{
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

std::optional<DocumentPeppolError> PeppolErrorPanel::mainError() const
{
    if (!_retry)
        return std::nullopt;
    if (_retry->error)
        return _retry->error;
    if (!_retry->errors.isEmpty())
        return _retry->errors.first();
    return std::nullopt;
}

bool PeppolErrorPanel::canRetry() const
{
    if (_recipientFixed)
        return true;
    return _retry ? _retry->canRetry : _canResend;
}

QStringList PeppolErrorPanel::boxTexts() const { return _boxTexts; }

void PeppolErrorPanel::rebuild()
{
    // The old boxes may hold the button whose click is running: they go later.
    if (_content) {
        _content->hide();
        _content->deleteLater();
    }
    _content = new QWidget(this);
    _boxTexts.clear();
    auto *column = new QVBoxLayout(_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(PvSpace::s3);
    auto addBox = [this, column](NoteBox *box) {
        _boxTexts << box->text();
        column->addWidget(box);
        return box;
    };
    const auto error = mainError();
    QStringList main{error && !trimmed(error->title).isEmpty()
                         ? trimmed(error->title)
                         : pv::tr(QString::fromUtf8("Le dernier envoi Peppol de ce document a échoué."))};
    if (error && !trimmed(error->message).isEmpty())
        main << trimmed(error->message);
    addBox(new NoteBox(BoxTone::danger, main, kWarnIcon, false, _content));
    if (error && !trimmed(error->hint).isEmpty())
        addBox(new NoteBox(BoxTone::neutral, {pv::tr(QStringLiteral("Que faire :")), trimmed(error->hint)},
                                      std::nullopt, false, _content));
    if (_retry) {
        bool skippedMain = false;
        for (const DocumentPeppolError &other : _retry->errors) {
            if (error && sameError(other, *error) && !skippedMain) {
                skippedMain = true;
                continue;
            }
            if (error && sameError(other, *error))
                continue;
            const QStringList lines = errorLines(other);
            if (!lines.isEmpty())
                addBox(new NoteBox(BoxTone::neutral, lines, std::nullopt, false, _content));
        }
        if (!canRetry() && !trimmed(_retry->message).isEmpty()) {
            addBox(new NoteBox(BoxTone::neutral, {trimmed(_retry->message)}, kLockIcon, false, _content))
                ->setObjectName(QStringLiteral("peppol-retry-reason"));
        }
    }
    if (_recipientFixed)
        addBox(new NoteBox(
            BoxTone::success,
            {pv::tr(QString::fromUtf8("Destinataire mis à jour : vous pouvez renvoyer le document via Peppol."))},
            std::nullopt, false, _content));
    if (_retryError) {
        QStringList lines{trimmed(_retryError->title).isEmpty() ? pv::tr(QStringLiteral("Renvoi bloqué"))
                                                                 : trimmed(_retryError->title)};
        if (!trimmed(_retryError->message).isEmpty())
            lines << trimmed(_retryError->message);
        if (!trimmed(_retryError->hint).isEmpty())
            lines << pv::tr(QStringLiteral("Que faire :")) + QLatin1Char(' ') + trimmed(_retryError->hint);
        addBox(new NoteBox(BoxTone::danger, lines, std::nullopt, false, _content));
    }
    if (error && !trimmed(error->raw).isEmpty()) {
        auto *toggle = new PvButton(QString::fromUtf8("Détail technique"), [this] {
            _showRaw = !_showRaw;
            rebuild();
        }, {.variant = PvButtonVariant::ghost, .size = PvButtonSize::sm,
            .trailingIcon = PvIconData{_showRaw ? 0xF077u : 0xF078u, PvIconData::Font::faSolid}}, _content);
        column->addWidget(toggle, 0, Qt::AlignLeft);
        if (_showRaw)
            addBox(new NoteBox(BoxTone::neutral, {trimmed(error->raw)}, std::nullopt, true, _content));
    }

    // Buttons: one row of equal widths from 520 wide ("Fermer" first), else a column.
    _buttons = new QBoxLayout(QBoxLayout::LeftToRight);
    _buttons->setSpacing(PvSpace::s2);
    _closeButton = new PvButton(QStringLiteral("Fermer"), [this] {
        if (!_retrying)
            PvOverlayEntry::popFrom(this, QVariant(false));
    }, {.variant = PvButtonVariant::secondary}, _content);
    _closeButton->setEnabled(!_retrying);
    _retryButton = nullptr;
    _fixButton = nullptr;
    if (canRetry()) {
        _retryButton = new PvButton(QStringLiteral("Renvoyer via Peppol"),
                                    (_retrying || _fixing) ? std::function<void()>()
                                                           : std::function<void()>([this] {
                                                                 detach(retry(), QStringLiteral("peppol retry"));
                                                             }),
                                    {.variant = PvButtonVariant::danger, .icon = kRetryIcon, .loading = _retrying},
                                    _content);
        _retryButton->setObjectName(QStringLiteral("peppol-retry-button"));
    }
    if (_retry && _retry->fixRecipient) {
        const DocumentPeppolFixRecipient proposal = *_retry->fixRecipient;
        const QString label = trimmed(proposal.label).isEmpty() ? QStringLiteral("Corriger le destinataire")
                                                                : trimmed(proposal.label);
        const bool primary = proposal.primary && !_recipientFixed;
        _fixButton = new PvButton(label,
                                  (_retrying || _fixing) ? std::function<void()>()
                                                         : std::function<void()>([this] {
                                                               detach(fix(), QStringLiteral("peppol fix recipient"));
                                                           }),
                                  {.variant = primary ? PvButtonVariant::primary : PvButtonVariant::secondary,
                                   .icon = kUserEditIcon,
                                   .loading = _fixing},
                                  _content);
        _fixButton->setObjectName(QStringLiteral("peppol-fix-recipient-button"));
    }
    arrangeButtons();
    column->addLayout(_buttons);
    _column->addWidget(_content);
    // Made after the panel was shown: it shows itself.
    _content->show();
}

void PeppolErrorPanel::arrangeButtons()
{
    while (_buttons->count() > 0)
        delete _buttons->takeAt(0);
    _buttons->setDirection(_wideButtons ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    const std::vector<PvButton *> order = _wideButtons ? std::vector<PvButton *>{_closeButton, _retryButton, _fixButton}
                                                       : std::vector<PvButton *>{_retryButton, _fixButton, _closeButton};
    for (PvButton *b : order)
        if (b)
            _buttons->addWidget(b, _wideButtons ? 1 : 0);
}

void PeppolErrorPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool wide = width() >= kButtonRowWidth;
    if (wide != _wideButtons) {
        _wideButtons = wide;
        arrangeButtons();
    }
}

QCoro::Task<void> PeppolErrorPanel::retry()
{
    if (_retrying || !_onRetry)
        co_return;
    QPointer<PeppolErrorPanel> self(this);
    _retrying = true;
    _retryError.reset();
    rebuild();
    std::exception_ptr failure;
    std::optional<PeppolRetryResult> result;
    try {
        auto retrying = _onRetry();
        result = co_await std::move(retrying);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    _retrying = false;
    if (failure) {
        reportError(this, failure, pv::tr(QStringLiteral("Renvoi Peppol impossible.")));
        rebuild();
        co_return;
    }
    showPeppolRetryToast(this, *result);
    if (result->success || result->httpStatus == 409) {
        PvOverlayEntry::popFrom(this, QVariant(true));
        co_return;
    }
    if (result->httpStatus != 503) {
        if (result->error) {
            _retryError = result->error;
        } else {
            DocumentPeppolError refused;
            refused.message = trimmed(result->message).isEmpty() ? pv::tr(QStringLiteral("Renvoi Peppol impossible."))
                                                                 : trimmed(result->message);
            _retryError = refused;
        }
    }
    rebuild();
}

QCoro::Task<void> PeppolErrorPanel::fix()
{
    if (_fixing || !_retry || !_retry->fixRecipient)
        co_return;
    QPointer<PeppolErrorPanel> self(this);
    _fixing = true;
    rebuild();
    bool saved = false;
    std::exception_ptr failure;
    try {
        if (PeppolErrorHooks::fixRecipient) {
            auto opening = PeppolErrorHooks::fixRecipient(this, *_retry->fixRecipient);
            saved = co_await std::move(opening);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    _fixing = false;
    if (saved)
        _recipientFixed = true;
    rebuild();
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<bool> showPeppolErrorSheet(QWidget *context, qint64 id, bool canResend, QString subtitle,
                                       std::optional<DocumentPeppolRetry> retry)
{
    QPointer<QWidget> alive(context);
    Repositories *repos = context ? reposOf(context) : nullptr;
    if (!repos)
        co_return false;
    DocumentsRepository *documents = repos->documents.get();
    auto *panel = new PeppolErrorPanel(std::move(retry), canResend, [documents, id] {
        return documents->retryPeppol(id);
    });
    PvModalOptions options;
    options.title = QStringLiteral("Erreur d'envoi Peppol");
    options.subtitle = subtitle;
    options.icon = kPeppolIcon;
    options.size = PvModalSize::lg;
    auto showing = showPvModal(context, panel, options);
    const std::optional<QVariant> answer = co_await std::move(showing);
    const bool resent = answer && answer->toBool();
    // The shell's Peppol state and badges follow the resend.
    if (resent && alive) {
        if (PeppolErrorHooks::refreshShell)
            PeppolErrorHooks::refreshShell(alive);
        else
            ShellRefresh::instance().request();
    }
    co_return resent;
}

} // namespace pv::documents
