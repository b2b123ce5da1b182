#include "features/documents/actions/document_actions_sheet.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "features/common/documents/doc_formats.h"
#include "features/documents/actions/document_actions.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/pdf/pdf_action_lock.h"
#include "features/documents/sending/iban_guard.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/icon.h"
#include "ui/components/label.h"
#include "ui/components/modal.h"
#include "ui/components/overlay_host.h"
#include "ui/components/toast.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pv::documents {

namespace {

constexpr int kRowMinHeight = 56;
constexpr int kTile = 40;
constexpr int kGroupGap = 18;
constexpr qreal kSheetHeightShare = 0.8;

QColor labelColour(const DocumentMenuRow &row, const PvTheme &theme)
{
    if (row.danger)
        return PvFixed::color(PvFixed::red600);
    if (row.positive)
        return QColor::fromRgb(0x04, 0x78, 0x57);
    return theme.text;
}

// The rounded card of one group, tinted red for the danger group.
class ActionGroupCard : public QWidget
{
public:
    explicit ActionGroupCard(bool danger)
        : _danger(danger)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const PvTheme &theme = PvTheme::of(this);
        QColor fill = theme.surfaceAlt;
        QColor border = theme.border;
        if (_danger) {
            fill = PvFixed::color(theme.isDark ? PvFixed::red600 : PvFixed::red50);
            if (theme.isDark)
                fill.setAlphaF(0.15f);
            border = PvFixed::color(theme.isDark ? PvFixed::red600 : PvFixed::red100);
        }
        p.setPen(border);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), PvRadius::rLg, PvRadius::rLg);
    }

private:
    bool _danger;
};

} // namespace

DocumentActionRow::DocumentActionRow(DocumentMenuRow row, std::function<void(const DocumentMenuRow &)> onTap,
                                     QWidget *parent)
    : QWidget(parent)
    , _row(std::move(row))
    , _onTap(std::move(onTap))
{
    setCursor(_row.enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setAccessibleName(pv::tr(_row.label));
    setMinimumHeight(kRowMinHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
}

QSize DocumentActionRow::sizeHint() const
{
    const int hint = _row.hint.isEmpty() ? 0 : QFontMetrics(PvText::xs().font()).height() + 2;
    return QSize(320, std::max(kRowMinHeight, PvSpace::s3 * 2 + QFontMetrics(PvText::sm().font()).height() + hint));
}

void DocumentActionRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!_row.enabled)
        p.setOpacity(0.5);
    const PvTheme &theme = PvTheme::of(this);
    const QRectF tile(PvSpace::s3, (height() - kTile) / 2.0, kTile, kTile);
    if (_row.peppolGlyph) {
        pvPaintIcon(p, tile, PvIconData{0xF1D8, PvIconData::Font::faSolid}, 14, QColor::fromRgba(*_row.peppolGlyph));
    } else if (_row.icon && *_row.icon) {
        const QColor ink = _row.danger ? PvFixed::color(PvFixed::red600) : theme.accent;
        QColor fill = ink;
        fill.setAlphaF(0.12f);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(tile, PvRadius::rMd, PvRadius::rMd);
        pvPaintIcon(p, tile, PvIconData{char32_t(*_row.icon), PvIconData::Font::faSolid}, 16, ink);
    }
    const qreal left = tile.right() + PvSpace::s3;
    const qreal right = width() - PvSpace::s3 - (_row.enabled ? 20 : 0);
    const QFont labelFont = PvText::sm(QColor(), 600).font();
    const QFont hintFont = PvText::xs().font();
    const qreal labelHeight = QFontMetricsF(labelFont).height();
    const qreal hintHeight = _row.hint.isEmpty() ? 0 : QFontMetricsF(hintFont).height() + 2;
    qreal y = (height() - labelHeight - hintHeight) / 2;
    p.setFont(labelFont);
    p.setPen(labelColour(_row, theme));
    p.drawText(QRectF(left, y, right - left, labelHeight), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(labelFont).elidedText(pv::tr(_row.label), Qt::ElideRight, int(right - left)));
    if (!_row.hint.isEmpty()) {
        y += labelHeight + 2;
        p.setFont(hintFont);
        p.setPen(theme.textSecondary);
        p.drawText(QRectF(left, y, right - left, hintHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(hintFont).elidedText(pv::tr(_row.hint), Qt::ElideRight, int(right - left)));
    }
    if (_row.enabled)
        pvPaintIcon(p, QRectF(width() - PvSpace::s3 - 16, (height() - 16) / 2.0, 16, 16), PvIcons::chevronRight, 11,
                    theme.textMuted);
}

void DocumentActionRow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    if (!_row.enabled) {
        // A disabled entry says why and the sheet stays open.
        if (!_row.hint.isEmpty())
            PvToast::show(this, pv::tr(_row.hint), {.type = PvToastType::info});
        return;
    }
    if (_onTap)
        _onTap(_row);
}

DocumentActionsSheet::DocumentActionsSheet(const DocumentActionTarget &target,
                                           std::vector<DocumentActionGroupRows> groups,
                                           std::function<void(const DocumentMenuRow &)> onChosen, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("documentActionsSheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(PvSpace::s4, PvSpace::s3, PvSpace::s4, PvSpace::s4);
    column->setSpacing(PvSpace::s2);

    auto *header = new QHBoxLayout();
    header->setSpacing(PvSpace::s3);
    header->addWidget(
        new PvIcon(PvIconData{0xF15B, PvIconData::Font::faSolid}, 20, PvFixed::color(PvFixed::indigo600)));
    auto *titles = new QVBoxLayout();
    titles->setSpacing(0);
    titles->addWidget(
        PvLabel::translated(QStringLiteral("Actions"), [](const PvTheme &t) { return PvText::xs(t.textMuted, 600); }));
    const QString number = !target.number.isEmpty() ? target.number : target.type ? target.type->singular() : QString();
    titles->addWidget(new PvLabel(number, [](const PvTheme &t) { return PvText::lg(t.text); }));
    QStringList line;
    if (target.partyName && !target.partyName->isEmpty())
        line << *target.partyName;
    if (target.total != 0)
        line << fmtMoney(target.total);
    if (!line.isEmpty())
        titles->addWidget(new PvLabel(line.join(QStringLiteral(" · ")),
                                      [](const PvTheme &t) { return PvText::sm(t.textSecondary); }));
    header->addLayout(titles, 1);
    auto *close = new PvIconButton(PvIcons::close, [this] { PvOverlayEntry::popFrom(this, std::nullopt); },
                                   {.tooltip = QStringLiteral("Fermer")});
    header->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(header);

    auto *scroll = new QScrollArea();
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    scroll->viewport()->setAutoFillBackground(false);
    auto *body = new QWidget();
    body->setAutoFillBackground(false);
    auto *list = new QVBoxLayout(body);
    list->setContentsMargins(0, PvSpace::s2, 0, 0);
    list->setSpacing(PvSpace::s1_5);
    for (const DocumentActionGroupRows &group : groups) {
        const QColor colour = group.danger ? PvFixed::color(PvFixed::red600) : QColor::fromRgba(group.color);
        auto *caption = new QHBoxLayout();
        caption->setSpacing(PvSpace::s1_5);
        caption->addWidget(new PvIcon(PvIconData{char32_t(group.icon), PvIconData::Font::faSolid}, 12, colour));
        caption->addWidget(new PvLabel(pv::tr(group.title).toUpper(),
                                       [danger = group.danger](const PvTheme &t) {
                                           return PvText::xs(danger ? PvFixed::color(PvFixed::red600) : t.textMuted,
                                                             700);
                                       }),
                           1);
        list->addLayout(caption);
        auto *card = new ActionGroupCard(group.danger);
        auto *rows = new QVBoxLayout(card);
        rows->setContentsMargins(0, PvSpace::s1, 0, PvSpace::s1);
        rows->setSpacing(0);
        for (const DocumentMenuRow &row : group.items)
            rows->addWidget(new DocumentActionRow(row, [this, onChosen](const DocumentMenuRow &picked) {
                if (onChosen)
                    onChosen(picked);
                PvOverlayEntry::popFrom(this, QVariant(true));
            }));
        list->addWidget(card);
        list->addSpacing(kGroupGap - PvSpace::s1_5);
    }
    list->addStretch();
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
}

QList<DocumentActionRow *> DocumentActionsSheet::rows() const { return findChildren<DocumentActionRow *>(); }

QCoro::Task<bool> showDocumentActionsSheet(QWidget *context, DocumentActionTarget target,
                                           std::function<void()> onChanged, bool includeView)
{
    QPointer<QWidget> alive(context);
    DocumentMenuConditions conditions;
    conditions.networkLock = DocumentActions::networkLockReason(target);
    conditions.pdfLock = pdfActionLock(target);
    conditions.ibanBlocks = IbanGuard::instance().blocks(target);
    conditions.afterSalesEnabled = DocumentActionHooks::afterSalesEnabled && DocumentActionHooks::afterSalesEnabled();
    conditions.includeView = includeView;
    // Built once per opening: the groups do not change while the sheet is open.
    auto chosen = std::make_shared<std::optional<DocumentMenuRow>>();
    // The sheet opens at most of the window's height; its groups scroll.
    const int tall = context ? int(context->window()->height() * kSheetHeightShare) : 0;
    std::function<QWidget *()> content = [target, conditions, chosen, tall] {
        auto *sheet = new DocumentActionsSheet(target, documentActionGroupRows(target, conditions),
                                               [chosen](const DocumentMenuRow &row) { *chosen = row; });
        sheet->setMinimumHeight(tall);
        return sheet;
    };
    PvAdaptiveSheetOptions options;
    options.maxWidth = 560;
    auto opening = showPvAdaptiveSheet(context, content, options);
    const std::optional<QVariant> closed = co_await std::move(opening);
    if (!closed || !closed->toBool() || !*chosen || !alive)
        co_return false;
    const DocumentMenuRow row = **chosen;
    if (row.action == DocumentMenuAction::quickMarkPaid) {
        if (DocumentActionHooks::quickMarkPaid)
            DocumentActionHooks::quickMarkPaid(alive, target, onChanged);
        co_return true;
    }
    auto run = [](QPointer<QWidget> where, DocumentActionTarget t, DocumentMenuRow r,
                  std::function<void()> changed) -> QCoro::Task<void> {
        auto acting = DocumentActions::runRow(where, t, r);
        const bool didChange = co_await std::move(acting);
        if (didChange && r.wrapped && where && changed)
            changed();
    };
    detach(run(alive, target, row, onChanged), QStringLiteral("DocumentActionsSheet action"));
    co_return true;
}

} // namespace pv::documents
