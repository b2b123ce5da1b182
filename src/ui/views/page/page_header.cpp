#include "ui/views/page/page_header.h"

#include "core/i18n/pv_i18n.h"
#include "theme/pv_breakpoint.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/badge.h"
#include "ui/components/label.h"
#include "ui/views/cards/card.h"
#include "ui/views/layout/flow_layout.h"
#include "ui/views/layout/hairline.h"
#include "ui/views/phone/mobile_pages.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pv {

qreal pvPageHeaderActionsWidth(qreal available, bool hasDisc)
{
    return std::max<qreal>(0, available - (hasDisc ? 54 : 0) - 12 - 240);
}

namespace {

QWidget *wrapOf(const QList<QWidget *> &children, Qt::Alignment align, int spacing = 8)
{
    auto *w = new QWidget;
    auto *flow = new PvFlowLayout(w, spacing, spacing);
    flow->setAlignmentOfLines(align);
    for (QWidget *c : children)
        flow->addWidget(c);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    w->setSizePolicy(policy);
    return w;
}

// The toolbar strip under a header: subtle fill, 16 × 10 padding.
class Strip : public QWidget
{
public:
    explicit Strip(QWidget *toolbar)
    {
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(PvSpace::s4, PvSpace::s2_5, PvSpace::s4, PvSpace::s2_5);
        v->addWidget(toolbar);
        setAutoFillBackground(true);
        const PvTheme &t = PvTheme::of(this);
        QPalette pal = palette();
        QColor fill = t.isDark ? t.surfaceAlt : PvFixed::color(PvFixed::gray50);
        fill.setAlphaF(t.isDark ? 0.5 : 0.7);
        pal.setColor(QPalette::Window, fill);
        setPalette(pal);
    }
};

} // namespace

PvPageHeader::PvPageHeader(const QString &title, PvPageHeaderOptions options, QWidget *parent)
    : QWidget(parent), _titleSource(title), _o(std::move(options))
{
    new QVBoxLayout(this);
    layout()->setContentsMargins(QMargins());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The window's width and the shell's scopes decide the form: known at
    // once when created inside its page, else when first shown.
    if (parent && !PvMobileShellTitle::scopeOf(parent))
        build();
}

void PvPageHeader::showEvent(QShowEvent *)
{
    if (!_built)
        build();
}

void PvPageHeader::build()
{
    _built = true;
    auto *root = static_cast<QVBoxLayout *>(layout());
    const QString title = pv::tr(_titleSource);
    const bool phone = PvBreakpoint::of(this) == PvBreakpoint::mobile;
    if (phone && PvMobileShellTitle::ownsHeader(this)) {
        const auto shell = PvMobileShellTitle::maybeOf(this);
        if (shell && PvMobileShellTitle::sameTitle(*shell, title)) {
            _reduced = true;
            if (shell->trimmed().size() < title.trimmed().size())
                PvMobileShellTitle::publish(this, title);
            const bool any = !_o.subtitle.isEmpty() || !_o.actions.isEmpty() || _o.toolbar;
            if (!any) {
                setFixedHeight(0);
                return;
            }
            root->setContentsMargins(PvSpace::s1, PvSpace::s0_5, PvSpace::s1, PvSpace::s0_5);
            root->setSpacing(PvSpace::none);
            if (!_o.subtitle.isEmpty())
                root->addWidget(PvLabel::translated(_o.subtitle, [](const PvTheme &t) { return PvText::subtitle(t.textMuted); }, 3));
            if (!_o.actions.isEmpty()) {
                if (!_o.subtitle.isEmpty())
                    root->addSpacing(PvSpace::s2_5);
                _actions = wrapOf(_o.actions, Qt::AlignLeft);
                root->addWidget(_actions);
            }
            if (_o.toolbar) {
                if (!_o.subtitle.isEmpty() || !_o.actions.isEmpty())
                    root->addSpacing(PvSpace::s2_5);
                root->addWidget(_o.toolbar);
            }
            return;
        }
    }

    // Full header: disc, title row, actions.
    auto *content = new QWidget;
    auto *cv = new QVBoxLayout(content);
    cv->setContentsMargins(_o.padding);
    cv->setSpacing(PvSpace::none);
    auto *row = new QHBoxLayout;
    row->setSpacing(PvSpace::none);
    if (_o.leading) {
        row->addWidget(_o.leading);
        _hasDisc = true;
    } else if (_o.icon) {
        PvIconBoxOptions io;
        io.circle = true;
        io.iconSize = _o.embedded ? 18 : 16;
        io.gradient = _o.gradient.value_or(
            pvBoxGradient({PvFixed::color(PvFixed::indigo500), PvFixed::color(PvFixed::violet500)}));
        io.tint = PvFixed::color(PvFixed::white);
        row->addWidget(new PvIconBox(*_o.icon, _o.embedded ? 44 : 40, io));
        _hasDisc = true;
    }
    if (_hasDisc)
        row->addSpacing(PvSpace::s3_5);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(PvSpace::s0_5);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(PvSpace::s2_5);
    const bool embedded = _o.embedded;
    auto *titleLabel = new PvLabel(title, [embedded](const PvTheme &t) {
        return embedded ? PvText::xl(t.text) : PvText::pageTitle(t.text);
    });
    titleLabel->setObjectName(QStringLiteral("page-title"));
    titleLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _title = titleLabel;
    titleRow->addWidget(titleLabel, 1);
    if (_o.badge)
        titleRow->addWidget(_o.badge);
    texts->addLayout(titleRow);
    if (!_o.subtitle.isEmpty())
        texts->addWidget(PvLabel::translated(_o.subtitle, [](const PvTheme &t) { return PvText::subtitle(t.textMuted); }, 2));
    row->addLayout(texts, 1);
    if (!_o.actions.isEmpty() && !phone) {
        row->addSpacing(PvSpace::s3);
        _actions = wrapOf(_o.actions, Qt::AlignRight);
        row->addWidget(_actions);
    }
    cv->addLayout(row);
    if (!_o.actions.isEmpty() && phone) {
        cv->addSpacing(PvSpace::s2_5);
        _actions = wrapOf(_o.actions, Qt::AlignLeft);
        cv->addWidget(_actions);
    }
    if (_o.embedded) {
        root->addWidget(content);
        limitActions();
        return;
    }
    PvCardFrame::Look look;
    look.radius = 20;
    look.clip = bool(_o.toolbar);
    auto *frame = new PvCardFrame(look);
    auto *fv = new QVBoxLayout(frame->content());
    fv->setContentsMargins(QMargins());
    fv->setSpacing(PvSpace::none);
    fv->addWidget(content);
    if (_o.toolbar) {
        fv->addWidget(new PvHairline);
        fv->addWidget(new Strip(_o.toolbar));
    }
    root->addWidget(frame);
    limitActions();
}

void PvPageHeader::resizeEvent(QResizeEvent *) { limitActions(); }

void PvPageHeader::limitActions()
{
    // The actions wrap onto more lines rather than squeeze the title.
    if (_actions && !_reduced && PvBreakpoint::of(this) != PvBreakpoint::mobile) {
        const qreal available = width() - _o.padding.left() - _o.padding.right() - (_o.embedded ? 0 : 8);
        _actions->setMaximumWidth(int(pvPageHeaderActionsWidth(available, _hasDisc)));
    }
}

PvToolbar::PvToolbar(QList<QWidget *> children, QWidget *trailing, qreal spacing, QWidget *parent) : QWidget(parent)
{
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(QMargins());
    h->setSpacing(int(spacing));
    h->addWidget(wrapOf(children, Qt::AlignLeft, int(spacing)), 1);
    if (trailing)
        h->addWidget(trailing);
}

} // namespace pv
