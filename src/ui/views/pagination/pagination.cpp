#include "ui/views/pagination/pagination.h"
#include "ui/components/motion.h"

#include "theme/pv_fixed_colors.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/hover.h"
#include "ui/components/icon.h"
#include "ui/components/label.h"
#include "ui/components/paint_utils.h"
#include "ui/components/select.h"
#include "ui/views/layout/flow_layout.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace pv {

PvPageMath::PvPageMath(int p, int size, int t) : page(std::max(1, p)), pageSize(std::max(1, size)), total(std::max(0, t)) {}

int PvPageMath::from() const { return total == 0 ? 0 : pageSize * (page - 1) + 1; }

int PvPageMath::to() const { return int(std::clamp<qint64>(qint64(page) * pageSize, 0, total)); }

int PvPageMath::pageCount() const { return total == 0 ? 1 : (total - 1) / pageSize + 1; }

QList<int> pvPageWindow(int page, int pageCount)
{
    QList<int> kept;
    for (int p = 1; p <= pageCount; ++p)
        if (p == 1 || p == pageCount || std::abs(p - page) <= 2)
            kept << p;
    QList<int> out;
    for (int i = 0; i < kept.size(); ++i) {
        if (i > 0) {
            const int gap = kept.at(i) - kept.at(i - 1);
            if (gap == 2)
                out << kept.at(i) - 1;
            else if (gap > 2)
                out << 0;
        }
        out << kept.at(i);
    }
    return out;
}

namespace {

// A 28 × 28 page number.
class PageButton : public QWidget
{
public:
    PageButton(int number, bool current, std::function<void(int)> onPage, QWidget *parent = nullptr)
        : QWidget(parent), _number(number), _current(current), _hover(new PvHover(this))
    {
        setFixedSize(30, 28);
        setObjectName(QStringLiteral("page-%1").arg(number));
        _hover->setOnTap([onPage, number] {
            if (onPage)
                onPage(number);
        });
        _hover->setTappable(true);
        connect(_hover, &PvHover::changed, this, qOverload<>(&QWidget::update));
    }
    QString text() const { return QString::number(_number); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box(1, 0, 28, 28);
        const QPainterPath path = pvRoundedPath(box, PvRadius::rBase);
        QColor ink = t.textSecondary;
        if (_current) {
            pvPaintShadow(p, path, PvFixed::color(PvFixed::shadowSmall), QPointF(0, 1), 2);
            p.fillPath(path, PvFixed::color(t.isDark ? PvFixed::indigo500 : PvFixed::deepPurple));
            ink = PvFixed::color(PvFixed::white);
        } else {
            p.fillPath(path, _look(0, _hover->hovered() ? t.hoverStrong : pvAlpha(t.hoverStrong, 0)));
        }
        pvDrawText(p, box, PvText::xs(ink, 600), text(), Qt::AlignCenter);
    }

private:
    int _number;
    bool _current;
    PvHover *_hover;
    PvLookTween _look{this}; // the hover fill eases over 150 ms
};

// A 28 × 28 arrow with its tooltip.
class NavButton : public QWidget
{
public:
    NavButton(PvIconData icon, bool enabled, std::function<void()> onTap, const QString &tooltip,
              QWidget *parent = nullptr)
        : QWidget(parent), _icon(icon), _enabled(enabled), _hover(new PvHover(this))
    {
        setFixedSize(30, 28);
        setToolTip(pv::tr(tooltip));
        setAccessibleName(pv::tr(tooltip));
        _hover->setEnabled(enabled);
        if (enabled)
            _hover->setOnTap(std::move(onTap));
        connect(_hover, &PvHover::changed, this, qOverload<>(&QWidget::update));
    }
    bool isOn() const { return _enabled; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box(1, 0, 28, 28);
        p.fillPath(pvRoundedPath(box, 8), _look(0, _enabled && _hover->hovered() ? t.hoverStrong : pvAlpha(t.hoverStrong, 0)));
        const QColor ink = _enabled ? t.textMuted : pvAlpha(t.textFaint, t.isDark ? 0.8 : 0.5);
        pvPaintIcon(p, box, _icon, 16, ink);
    }

private:
    PvIconData _icon;
    bool _enabled;
    PvHover *_hover;
    PvLookTween _look{this}; // the hover fill eases over 150 ms
};

// "Affichage de 1 à 25 sur 137 résultats": numbers bold in the text colour,
// words muted.
class RangeText : public QWidget
{
public:
    explicit RangeText(QWidget *parent = nullptr) : QWidget(parent) {}
    void set(const PvPageMath &m)
    {
        _parts = {{pv::tr(QStringLiteral("Affichage de ")), false},
                  {QString::number(m.from()), true},
                  {pv::tr(QStringLiteral(" à ")), false},
                  {QString::number(m.to()), true},
                  {pv::tr(QStringLiteral(" sur ")), false},
                  {QString::number(m.total), true},
                  {pv::tr(QStringLiteral(" résultats")), false}};
        updateGeometry();
        update();
    }
    QString text() const
    {
        QString s;
        for (const auto &[part, bold] : _parts)
            s += part;
        return s;
    }
    QSize sizeHint() const override
    {
        const PvTheme &t = PvTheme::of(this);
        qreal w = 0;
        for (const auto &[part, bold] : _parts)
            w += pvTextWidth(bold ? PvText::xs(t.text, 600) : PvText::xs(t.textMuted), part);
        return QSize(int(std::ceil(w)) + 1, 18);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = PvTheme::of(this);
        QPainter p(this);
        qreal x = 0;
        for (const auto &[part, bold] : _parts) {
            const PvTextStyle style = bold ? PvText::xs(t.text, 600) : PvText::xs(t.textMuted);
            const qreal w = pvTextWidth(style, part);
            pvDrawText(p, QRectF(x, 0, w + 1, height()), style, part, Qt::AlignLeft | Qt::AlignVCenter);
            x += w;
        }
    }

private:
    QList<std::pair<QString, bool>> _parts;
};

QWidget *wrapRows(QList<QWidget *> children, int spacing, int runSpacing, Qt::Alignment align = Qt::AlignLeft)
{
    auto *w = new QWidget;
    auto *flow = new PvFlowLayout(w, spacing, runSpacing);
    flow->setAlignmentOfLines(align);
    for (QWidget *c : children)
        flow->addWidget(c);
    return w;
}

} // namespace

PvPagination::PvPagination(int page, int pageSize, int total, PvPaginationOptions options, QWidget *parent)
    : QWidget(parent), _math(page, pageSize, total), _o(std::move(options))
{
    auto *outer = new PvFlowLayout(this, 8, 8);
    outer->setSpread(true);
    outer->setContentsMargins(_o.padding);

    std::vector<PvSelectItem> items;
    for (int size : _o.pageSizes)
        items.push_back(PvSelectItem{size, QString::number(size), {}, {}, true, {}});
    PvSelectOptions so;
    so.dense = true;
    so.width = 74;
    std::function<void(std::optional<QVariant>)> changed;
    if (_o.onPageSize)
        changed = [this](std::optional<QVariant> v) {
            auto fn = _o.onPageSize;
            fn(v ? v->toInt() : _math.pageSize);
        };
    _size = new PvSelect(items, QVariant(_math.pageSize), changed, so);
    auto *range = new RangeText;
    range->set(_math);
    _range = range;

    const auto caption = [](const QString &source) {
        return PvLabel::translated(source, [](const PvTheme &t) { return PvText::s13(t.textSecondary); });
    };
    auto *spacer = new QWidget;
    spacer->setFixedSize(4, 1);
    outer->addWidget(wrapRows({caption(_o.showLabel), _size, caption(_o.perPageLabel), spacer, _range}, 8, 6));
    _nav = new QWidget;
    new QHBoxLayout(_nav);
    _nav->layout()->setContentsMargins(QMargins());
    _nav->layout()->setSpacing(PvSpace::none);
    outer->addWidget(_nav);
    _single = PvLabel::translated(PV_TR_NOOP(QStringLiteral("Page unique")), [](const PvTheme &t) {
        PvTextStyle s = PvText::xs(t.textFaint, 400);
        s.italic = true;
        return s;
    });
    outer->addWidget(_single);
    rebuildNavigation();
}

void PvPagination::setState(int page, int pageSize, int total)
{
    _math = PvPageMath(page, pageSize, total);
    _size->setValue(QVariant(_math.pageSize));
    static_cast<RangeText *>(_range)->set(_math);
    rebuildNavigation();
}

QString PvPagination::rangeText() const { return static_cast<RangeText *>(_range)->text(); }

void PvPagination::rebuildNavigation()
{
    auto *lay = static_cast<QHBoxLayout *>(_nav->layout());
    while (QLayoutItem *item = lay->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    const int count = _math.pageCount();
    const bool multi = count > 1;
    _nav->setVisible(multi);
    _single->setVisible(!multi);
    if (!multi)
        return;
    const int page = _math.page;
    auto onPage = _o.onPage;
    const auto go = [onPage](int p) {
        return [onPage, p] {
            if (onPage)
                onPage(p);
        };
    };
    lay->addWidget(new NavButton(PvIconData{0xE5DC}, page > 1, go(1), PV_TR_NOOP(QStringLiteral("Première page"))));
    lay->addWidget(new NavButton(PvIconData{0xE5CB}, page > 1, go(page - 1), PV_TR_NOOP(QStringLiteral("Précédent"))));
    for (int p : pvPageWindow(page, count)) {
        if (p == 0) {
            auto *gap = new PvLabel(QStringLiteral("..."), [](const PvTheme &t) { return PvText::xs(t.textMuted); });
            gap->setAlignment(Qt::AlignCenter);
            gap->setFixedWidth(28);
            gap->setObjectName(QStringLiteral("gap"));
            lay->addWidget(gap);
        } else {
            lay->addWidget(new PageButton(p, p == page, onPage));
        }
    }
    lay->addWidget(new NavButton(PvIconData{0xE5CC}, page < count, go(page + 1), PV_TR_NOOP(QStringLiteral("Suivant"))));
    lay->addWidget(new NavButton(PvIconData{0xE5DD}, page < count, go(count), PV_TR_NOOP(QStringLiteral("Dernière page"))));
}

PaginationCard::PaginationCard(int page, int perPage, int total, std::function<void(int)> onPage,
                               std::function<void(int)> onPerPage, QWidget *parent)
    : QWidget(parent)
{
    auto *lay = new QVBoxLayout(this);
    if (total == 0) {
        lay->setContentsMargins(QMargins());
        setFixedHeight(0);
        return;
    }
    lay->setContentsMargins(PvSpace::px, 25, PvSpace::px, PvSpace::px);
    PvPaginationOptions o;
    o.onPage = std::move(onPage);
    o.onPageSize = std::move(onPerPage);
    o.pageSizes = {10, 25, 50, 100};
    _pager = new PvPagination(page, perPage, total, o);
    lay->addWidget(_pager);
}

void PaginationCard::paintEvent(QPaintEvent *)
{
    if (!_pager)
        return;
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(0.5, 24.5, -0.5, -0.5);
    const QPainterPath path = pvRoundedPath(card, PvRadius::rXl);
    if (!t.isDark)
        pvPaintShadow(p, path, PvFixed::color(PvFixed::shadowSmall), QPointF(0, 1), 2);
    p.fillPath(path, t.surface);
    p.setPen(QPen(t.isDark ? t.border : pvAlpha(t.border, 0.7), 1));
    p.drawPath(path);
}

} // namespace pv
