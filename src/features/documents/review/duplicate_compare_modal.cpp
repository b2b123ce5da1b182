#include "features/documents/review/duplicate_compare_modal.h"

#include "core/api/api_exception.h"
#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "core/links/url_launcher.h"
#include "data/repositories/documents_repository.h"
#include "data/repositories/repositories.h"
#include "features/common/documents/doc_context.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/review/duplicate_compare_rules.h"
#include "features/documents/review/review_style.h"
#include "features/documents/viewer/file_preview_modal.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/icon.h"
#include "ui/components/label.h"
#include "ui/components/loaders.h"
#include "ui/components/modal.h"
#include "ui/components/overlay_host.h"
#include "ui/components/toast.h"
#include "ui/views/layout/flow_layout.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace pv::documents {

using namespace review;

namespace {

// The score as a ring filled in the level's colour, the percentage inside.
class ScoreRing : public QWidget
{
public:
    ScoreRing(int score, QColor color, QWidget *parent = nullptr) : QWidget(parent), _score(score), _color(color)
    {
        setFixedSize(kScoreRing, kScoreRing);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF ring = QRectF(rect()).adjusted(4, 4, -4, -4);
        p.setPen(QPen(t.border, 6));
        p.drawEllipse(ring);
        p.setPen(QPen(_color, 6, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(ring, 90 * 16, -int(std::clamp(_score, 0, 100) / 100.0 * 360 * 16));
        p.setPen(t.text);
        p.setFont(PvText::sm(t.text, 700).font());
        p.drawText(rect(), Qt::AlignCenter, QString::number(_score) + QStringLiteral(" %"));
    }

private:
    int _score;
    QColor _color;
};

// A tappable surface painted in the theme's colours: a candidate chip or a card.
class TapSurface : public QAbstractButton
{
public:
    TapSurface(std::function<void()> onTap, QWidget *parent = nullptr) : QAbstractButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        connect(this, &QAbstractButton::clicked, this, [onTap] {
            if (onTap)
                onTap();
        });
    }
    std::function<void(QPainter &, const QRectF &, bool hovered)> painter;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (painter)
            painter(p, QRectF(rect()), underMouse());
    }
    void enterEvent(QEnterEvent *) override { update(); }
    void leaveEvent(QEvent *) override { update(); }
};

PvLabel *plain(const QString &text, PvLabel::StyleFn style, int lines = 1)
{
    auto *label = new PvLabel(text, std::move(style), lines);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

} // namespace

DuplicateCompareBody::DuplicateCompareBody(Repositories &repos, qint64 documentId,
                                           std::function<void(const QString &)> go, QWidget *parent)
    : QWidget(parent), _repos(repos), _documentId(documentId), _go(std::move(go))
{
    setObjectName(QStringLiteral("duplicateCompareBody"));
    _box = new QVBoxLayout(this);
    _box->setContentsMargins(0, 0, 0, 0);
    rebuild();
    detach(load(), QStringLiteral("duplicate analysis"));
}

DuplicateCompareBody::~DuplicateCompareBody() = default;

Json DuplicateCompareBody::self() const
{
    return _analysis ? asMap(field(*_analysis, "document")) : Json::object();
}

const Json *DuplicateCompareBody::other() const
{
    for (const Json &candidate : _candidates)
        if (_otherId && asIntOrNull(field(candidate, "id")) == _otherId)
            return &candidate;
    return nullptr;
}

QCoro::Task<void> DuplicateCompareBody::load()
{
    QPointer<DuplicateCompareBody> alive(this);
    _loading = true;
    _error.reset();
    Json answer;
    bool failed = false;
    try {
        auto pending = _repos.documents->duplicateAnalysis(_documentId);
        answer = co_await std::move(pending);
    } catch (...) {
        failed = true;
    }
    if (!alive)
        co_return;
    if (failed) {
        _loading = false;
        _error = pv::tr(QStringLiteral("Erreur de chargement."));
        rebuild();
        co_return;
    }
    _analysis = answer;
    _candidates.clear();
    const Json &list = field(answer, "candidates");
    if (list.is_array())
        for (const Json &entry : list)
            _candidates.push_back(asMap(entry));
    if (!other() && !_candidates.empty())
        _otherId = asIntOrNull(field(_candidates.front(), "id"));
    if (!_keepId)
        _keepId = duplicateDefaultKeep(self(), other());
    _loading = false;
    rebuild();
}

void DuplicateCompareBody::choose(qint64 candidateId)
{
    _otherId = candidateId;
    _keepId = _documentId;
    rebuild();
}

void DuplicateCompareBody::keep(qint64 id)
{
    _keepId = id;
    rebuild();
}

QCoro::Task<void> DuplicateCompareBody::merge()
{
    const Json *candidate = other();
    if (!candidate || !_keepId || _busy)
        co_return;
    QPointer<DuplicateCompareBody> alive(this);
    const qint64 otherId = asInt(field(*candidate, "id"));
    PvConfirmOptions ask;
    ask.message = PV_TR_NOOP(QStringLiteral(
        "Le document non conservé transmet ses fichiers, paiements et liens bancaires puis part à la corbeille."));
    ask.confirmLabel = PV_TR_NOOP(QStringLiteral("Fusionner"));
    ask.cancelLabel = PV_TR_NOOP(QStringLiteral("Annuler"));
    ask.danger = true;
    auto asking = showPvConfirm(this, PV_TR_NOOP(QStringLiteral("Fusionner ces deux documents ?")), ask);
    const std::optional<bool> confirmed = co_await std::move(asking);
    if (!alive || confirmed != true || _busy)
        co_return;
    _busy = QStringLiteral("merge");
    _error.reset();
    rebuild();
    const bool keepOther = *_keepId != _documentId;
    try {
        auto pending = _repos.documents->duplicateMergePair(_documentId, otherId, keepOther);
        const ApiAck ack = co_await std::move(pending);
        if (!alive)
            co_return;
        if (ack.success) {
            PvToast::show(this, ack.message.isEmpty() ? pv::tr(QStringLiteral("Fusion réussie")) : ack.message);
            _busy.reset();
            PvOverlayEntry::popFrom(this, QVariant(true));
            co_return;
        }
        _error = ack.message.isEmpty() ? pv::tr(QStringLiteral("Erreur pendant la fusion.")) : ack.message;
    } catch (const ApiException &e) {
        if (!alive)
            co_return;
        _error = e.message();
    } catch (const std::exception &e) {
        if (!alive)
            co_return;
        _error = QString::fromUtf8(e.what());
    }
    _busy.reset();
    rebuild();
}

QCoro::Task<void> DuplicateCompareBody::dismiss()
{
    const Json *candidate = other();
    if (!candidate || _busy)
        co_return;
    QPointer<DuplicateCompareBody> alive(this);
    const qint64 otherId = asInt(field(*candidate, "id"));
    const bool wasDismissed = asBool(field(*candidate, "dismissed"));
    _busy = QStringLiteral("dismiss");
    _error.reset();
    rebuild();
    try {
        ApiAck ack;
        if (wasDismissed) {
            auto pending = _repos.documents->duplicateRestore(_documentId, otherId);
            ack = co_await std::move(pending);
        } else {
            auto pending = _repos.documents->duplicateDismiss(_documentId, otherId);
            ack = co_await std::move(pending);
        }
        if (!alive)
            co_return;
        if (ack.success) {
            for (Json &entry : _candidates)
                if (asIntOrNull(field(entry, "id")) == otherId)
                    entry["dismissed"] = !wasDismissed;
            _changed = true;
            PvToast::show(this, wasDismissed ? pv::tr(QStringLiteral("Signalement rétabli"))
                                             : pv::tr(QStringLiteral("Paire mémorisée comme « pas un doublon »")));
        } else {
            _error = ack.message.isEmpty() ? pv::tr(QStringLiteral("Erreur")) : ack.message;
        }
    } catch (const ApiException &e) {
        if (!alive)
            co_return;
        _error = e.message();
    } catch (const std::exception &e) {
        if (!alive)
            co_return;
        _error = QString::fromUtf8(e.what());
    }
    _busy.reset();
    rebuild();
}

void DuplicateCompareBody::close()
{
    PvOverlayEntry::popFrom(this, _changed ? std::optional<QVariant>(QVariant(true)) : std::nullopt);
}

void DuplicateCompareBody::open(const Json &doc)
{
    const qint64 typeId = asIntOrNull(field(doc, "document_type_id")).value_or(7);
    const DocumentTypeMeta *type = DocumentTypeMeta::byId(typeId);
    const std::optional<qint64> id = asIntOrNull(field(doc, "id"));
    if (!type || !id)
        return;
    const QString path = type->showPath(*id);
    const auto go = _go;
    close();
    if (go)
        go(path);
}

void DuplicateCompareBody::file(const Json &doc)
{
    const std::optional<QString> url = asTextOrNull(field(doc, "file_url"));
    if (!url)
        return;
    // The preview handles its own failures; an address it cannot show goes
    // to the system viewer, and only over http(s).
    detach(showFilePreviewModal(this, asText(field(doc, "number")), *url), QStringLiteral("duplicate file preview"));
}

int DuplicateCompareBody::availableWidth() const
{
    if (width() > 0)
        return width();
    return window() ? window()->width() : 0;
}

void DuplicateCompareBody::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!_loading && (availableWidth() >= kSideBySideMin) != _wide)
        rebuild();
}

void DuplicateCompareBody::rebuild()
{
    if (_content) {
        // Out of the tree at once (lookups see only the new view), deleted
        // later: a button of the old view may be the one running this.
        _content->hide();
        _content->setParent(nullptr);
        _content->deleteLater();
    }
    _content = new QWidget(this);
    auto *column = new QVBoxLayout(_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(PvSpace::s4);
    _box->addWidget(_content);

    _wide = availableWidth() >= kSideBySideMin;
    if (_loading) {
        auto *spinner = new PvSpinner(24);
        column->addWidget(spinner, 0, Qt::AlignCenter);
        _content->setMinimumHeight(120);
        return;
    }
    if (_error) {
        auto *box = new PvBanner(*_error, PvBannerVariant::danger);
        box->setObjectName(QStringLiteral("duplicateError"));
        column->addWidget(box);
    }
    const Json *candidate = other();
    if (!candidate) {
        auto *empty = new QWidget;
        auto *emptyBox = new QVBoxLayout(empty);
        emptyBox->setSpacing(PvSpace::s3);
        emptyBox->addWidget(new PvIcon(PvIconData{kIconCheckCircle}, 40, positiveColor(this)), 0, Qt::AlignCenter);
        auto *text = PvLabel::translated(
            PV_TR_NOOP(QStringLiteral(
                "Aucun doublon détecté pour ce document (il a peut-être déjà été fusionné ou ignoré).")),
            [](const PvTheme &t) { return PvText::sm(t.textSecondary); }, 3);
        text->setAlignment(Qt::AlignCenter);
        text->setObjectName(QStringLiteral("duplicateEmpty"));
        emptyBox->addWidget(text);
        column->addWidget(empty);
    } else {
        column->addWidget(scoreHeader(*candidate));
        if (_candidates.size() > 1)
            column->addWidget(candidateChips());
        const Json me = self();
        auto *cards = new QWidget;
        const bool wide = _wide;
        auto *cardsBox = wide ? static_cast<QBoxLayout *>(new QHBoxLayout(cards))
                              : static_cast<QBoxLayout *>(new QVBoxLayout(cards));
        cardsBox->setContentsMargins(0, 0, 0, 0);
        cardsBox->setSpacing(PvSpace::s4);
        cardsBox->addWidget(card(me, *candidate, pv::tr(QStringLiteral("Ce document"))), 1);
        cardsBox->addWidget(card(*candidate, me, pv::tr(QStringLiteral("Doublon potentiel"))), 1);
        column->addWidget(cards);
    }
    column->addWidget(footer());
}

QWidget *DuplicateCompareBody::scoreHeader(const Json &candidate)
{
    const QString level = asText(field(candidate, "level"));
    const QColor colour = duplicateLevelColor(level);
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("duplicateScoreHeader"));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(PvSpace::s4);
    row->addWidget(new ScoreRing(int(asInt(field(candidate, "score"))), colour));
    auto *side = new QVBoxLayout;
    side->setSpacing(PvSpace::s2);
    auto *badges = new QHBoxLayout;
    badges->setSpacing(PvSpace::s2);
    QColor tint = colour;
    tint.setAlphaF(0.12f);
    badges->addWidget(new PvBadge(duplicateLevelLabel(level),
                                  PvBadgeOptions{.icon = PvIconData{kIconCopy}, .backgroundColor = tint,
                                                 .textColor = colour}));
    if (asBool(field(candidate, "dismissed"))) {
        auto *ignored = new PvBadge(pv::tr(QStringLiteral("ignoré")));
        ignored->setObjectName(QStringLiteral("duplicateIgnoredBadge"));
        badges->addWidget(ignored);
    }
    badges->addStretch(1);
    side->addLayout(badges);
    auto *reasons = new QWidget;
    auto *flow = new PvFlowLayout(reasons, PvSpace::s1_5, PvSpace::s1_5);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const QString &key : asStringList(field(candidate, "reasons"))) {
        const bool recurring = key == u"recurring_period";
        flow->addWidget(new PvBadge(duplicateReasonLabel(key),
                                    PvBadgeOptions{.variant = recurring ? PvBadgeVariant::indigo : PvBadgeVariant::success,
                                                   .icon = PvIconData{recurring ? kIconRepeat : kIconCheck}}));
    }
    side->addWidget(reasons);
    row->addLayout(side, 1);
    return header;
}

QWidget *DuplicateCompareBody::candidateChips()
{
    auto *chips = new QWidget;
    auto *flow = new PvFlowLayout(chips, PvSpace::s2, PvSpace::s2);
    flow->setContentsMargins(0, 0, 0, 0);
    QPointer<DuplicateCompareBody> self(this);
    for (const Json &candidate : _candidates) {
        const qint64 id = asInt(field(candidate, "id"));
        auto *chip = new TapSurface([self, id] {
            if (self)
                self->choose(id);
        });
        chip->setObjectName(QStringLiteral("duplicateChip_%1").arg(id));
        const bool chosen = _otherId == id;
        chip->painter = [chip, chosen](QPainter &p, const QRectF &r, bool hovered) {
            const PvTheme &t = PvTheme::of(chip);
            p.setPen(QPen(chosen ? t.accentBorder : t.border, 1));
            p.setBrush(chosen ? t.accentSoft : hovered ? t.hover : t.surface);
            p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), PvRadius::rBase, PvRadius::rBase);
        };
        auto *line = new QHBoxLayout(chip);
        line->setContentsMargins(PvSpace::s3, PvSpace::s1_5, PvSpace::s3, PvSpace::s1_5);
        line->setSpacing(PvSpace::s2);
        const QColor colour = duplicateLevelColor(asText(field(candidate, "level")));
        line->addWidget(plain(QString::number(asInt(field(candidate, "score"))) + QStringLiteral(" %"),
                              [colour](const PvTheme &) { return PvText::s13(colour, 800); }));
        line->addWidget(plain(asText(field(candidate, "number")),
                              [chosen](const PvTheme &t) { return PvText::s13(chosen ? t.accentInk : t.text, 600); }));
        line->addWidget(plain(asText(field(candidate, "date_label")),
                              [](const PvTheme &t) { return PvText::xs(t.textMuted); }));
        if (asBool(field(candidate, "dismissed"))) {
            auto *ignored = plain(pv::tr(QStringLiteral("ignoré")), [](const PvTheme &t) { return PvText::xs(t.textMuted); });
            QFont italic = ignored->font();
            italic.setItalic(true);
            ignored->setFont(italic);
            line->addWidget(ignored);
        }
        flow->addWidget(chip);
    }
    return chips;
}

QWidget *DuplicateCompareBody::card(const Json &doc, const Json &against, const QString &role)
{
    const qint64 id = asInt(field(doc, "id"));
    const bool kept = _keepId == id;
    QPointer<DuplicateCompareBody> self(this);
    auto *card = new TapSurface([self, id] {
        if (self)
            self->keep(id);
    });
    card->setObjectName(QStringLiteral("duplicateCard_%1").arg(id));
    card->setProperty("kept", kept);
    card->painter = [card, kept](QPainter &p, const QRectF &r, bool hovered) {
        const PvTheme &t = PvTheme::of(card);
        const QRectF box = r.adjusted(0.5, kKeepPillHalf + 0.5, -0.5, -0.5);
        const QColor teal = keepColor();
        QColor fill = teal;
        fill.setAlphaF(t.isDark ? 0.16f : 0.07f);
        p.setPen(QPen(kept ? teal : t.border, kept ? 1.5 : 1));
        p.setBrush(kept ? fill : hovered ? t.hover : t.surface);
        p.drawRoundedRect(box, PvRadius::rMd, PvRadius::rMd);
        if (!kept)
            return;
        const QString label = pv::tr(QStringLiteral("Conserver"));
        const QFont font = PvText::xs(t.text, 700).font();
        const qreal w = QFontMetricsF(font).horizontalAdvance(label) + 2 * PvSpace::s2;
        const QRectF pill(box.left() + PvSpace::s4, r.top(), w, 2 * kKeepPillHalf);
        p.setPen(Qt::NoPen);
        p.setBrush(teal);
        p.drawRoundedRect(pill, kKeepPillHalf, kKeepPillHalf);
        p.setPen(onTeal());
        p.setFont(font);
        p.drawText(pill, Qt::AlignCenter, label);
    };
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(PvSpace::s4, PvSpace::s4 + kKeepPillHalf, PvSpace::s4, PvSpace::s4);
    column->setSpacing(PvSpace::s2);

    auto *head = new QHBoxLayout;
    head->setSpacing(PvSpace::s3);
    const bool nature = asTextOrNull(field(doc, "nature")).has_value();
    head->addWidget(new PvIconBox(PvIconData{nature ? kIconReceipt : kIconFile}, 32,
                                  PvIconBoxOptions{.background = nature ? natureTile() : fileTile(),
                                                   .tint = onTeal()}));
    auto *titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addWidget(plain(asText(field(doc, "number")), [](const PvTheme &t) { return PvText::sm(t.text, 700); }));
    QString roleText = role;
    if (const auto natureLabel = asTextOrNull(field(doc, "nature_label")))
        roleText += QStringLiteral(" · ") + *natureLabel;
    titles->addWidget(plain(roleText, [](const PvTheme &t) { return PvText::xs(t.textMuted); }));
    head->addLayout(titles, 1);
    if (asTextOrNull(field(doc, "file_url"))) {
        const Json copy = doc;
        head->addWidget(new PvIconButton(PvIconData{kIconVisibility}, [self, copy] {
            if (self)
                self->file(copy);
        }, PvIconButtonOptions{.size = 30, .tooltip = PV_TR_NOOP(QStringLiteral("Fichier"))}));
    }
    {
        const Json copy = doc;
        auto *openButton = new PvIconButton(PvIconData{kIconOpen}, [self, copy] {
            if (self)
                self->open(copy);
        }, PvIconButtonOptions{.size = 30, .tooltip = PV_TR_NOOP(QStringLiteral("Ouvrir"))});
        openButton->setObjectName(QStringLiteral("duplicateOpen_%1").arg(id));
        head->addWidget(openButton);
    }
    column->addLayout(head);

    for (const DuplicateCompareRow &row : duplicateCompareRows(doc, against)) {
        auto *line = new QHBoxLayout;
        line->setSpacing(PvSpace::s2);
        line->addWidget(plain(pv::tr(row.label), [](const PvTheme &t) { return PvText::xs(t.textMuted); }));
        line->addStretch(1);
        if (row.same == true)
            line->addWidget(new PvIcon(PvIconData{kIconCheck}, 14, positiveColor(card)));
        const std::optional<bool> same = row.same;
        auto *value = plain(row.value, [same](const PvTheme &t) {
            return PvText::xs(same == false ? differentColor() : t.text, 600);
        });
        value->setProperty("same", same ? QVariant(*same) : QVariant());
        value->setObjectName(QStringLiteral("duplicateValue"));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line->addWidget(value);
        column->addLayout(line);
    }
    return card;
}

QWidget *DuplicateCompareBody::footer()
{
    auto *bar = new QWidget;
    // Narrow, the dismiss button takes its own line above the other two.
    const bool wide = availableWidth() >= kSideBySideMin;
    auto *lines = new QVBoxLayout(bar);
    lines->setContentsMargins(0, PvSpace::s2, 0, 0);
    lines->setSpacing(PvSpace::s2);
    auto *first = new QHBoxLayout;
    auto *row = wide ? first : new QHBoxLayout;
    lines->addLayout(first);
    if (row != first)
        lines->addLayout(row);
    row->setSpacing(PvSpace::s2);
    QPointer<DuplicateCompareBody> self(this);
    const Json *candidate = other();
    if (candidate) {
        const bool dismissed = asBool(field(*candidate, "dismissed"));
        PvButtonOptions look{.variant = PvButtonVariant::secondary, .icon = PvIconData{dismissed ? kIconUndo : kIconDoneAll},
                             .loading = _busy == QStringLiteral("dismiss")};
        auto *button = new PvButton(
            dismissed ? PV_TR_NOOP(QStringLiteral("Rétablir le signalement")) : PV_TR_NOOP(QStringLiteral("Pas un doublon")),
            _busy ? std::function<void()>() : [self] {
                if (self)
                    detach(self->dismiss(), QStringLiteral("duplicate dismiss"));
            },
            look);
        button->setObjectName(QStringLiteral("duplicateDismiss"));
        first->addWidget(button);
        if (!wide)
            first->addStretch(1);
    }
    row->addStretch(1);
    auto *closeButton = new PvButton(PV_TR_NOOP(QStringLiteral("Fermer")), [self] {
        if (self)
            self->close();
    }, PvButtonOptions{.variant = PvButtonVariant::ghost});
    closeButton->setObjectName(QStringLiteral("duplicateClose"));
    row->addWidget(closeButton);
    if (candidate) {
        auto *mergeButton = new PvButton(PV_TR_NOOP(QStringLiteral("Fusionner")),
                                         _busy ? std::function<void()>() : [self] {
                                             if (self)
                                                 detach(self->merge(), QStringLiteral("duplicate merge"));
                                         },
                                         PvButtonOptions{.icon = PvIconData{kIconMerge},
                                                         .loading = _busy == QStringLiteral("merge")});
        mergeButton->setObjectName(QStringLiteral("duplicateMerge"));
        row->addWidget(mergeButton);
    }
    return bar;
}

QCoro::Task<std::optional<bool>> showDuplicateCompareModal(QWidget *context, qint64 documentId,
                                                           std::function<void(const QString &)> go)
{
    Repositories *repos = reposOf(context);
    if (!repos)
        co_return std::nullopt;
    auto *body = new DuplicateCompareBody(*repos, documentId, std::move(go));
    PvModalOptions options;
    options.title = PV_TR_NOOP(QStringLiteral("Comparaison des doublons"));
    options.subtitle = PV_TR_NOOP(QStringLiteral("Vérifiez les deux documents côte à côte, puis ignorez ou fusionnez."));
    options.icon = PvIconData{kIconCopy};
    options.size = PvModalSize::xl;
    auto showing = showPvModal(context, body, options);
    const std::optional<QVariant> result = co_await std::move(showing);
    if (result && result->toBool())
        co_return true;
    co_return std::nullopt;
}

} // namespace pv::documents
