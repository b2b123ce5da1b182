#include "features/common/party/list/list_chrome.h"

#include "core/i18n/pv_i18n.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/empty_state.h"
#include "ui/components/hover.h"
#include "ui/components/label.h"
#include "ui/views/bars/search_bars.h"
#include "ui/views/layout/flow_layout.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace pv::party {

namespace list_chrome {

// The square icon tile on the brand gradient.
class GradientTile : public QWidget
{
public:
    GradientTile(PvIconData icon, QWidget *parent) : QWidget(parent), _icon(icon) { setFixedSize(44, 44); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, width(), height());
        g.setColorAt(0, PvFixed::color(PvFixed::indigo500));
        g.setColorAt(1, PvFixed::color(PvFixed::violet500));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(QRectF(rect()), PvRadius::rMd, PvRadius::rMd);
        pvPaintIcon(p, QRectF(rect()), _icon, 22, PvFixed::color(PvFixed::white));
    }

private:
    PvIconData _icon;
};

QWidget *flowRow(const QList<QWidget *> &items, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *flow = new PvFlowLayout(row, PvSpace::s2, PvSpace::s2);
    flow->setContentsMargins(QMargins());
    for (QWidget *w : items)
        flow->addWidget(w);
    return row;
}

// One chip: "Section: value" and a close icon.
class FilterChip : public QWidget
{
public:
    FilterChip(FilterTag tag, std::function<void(const FilterTag &)> onRemove, QWidget *parent)
        : QWidget(parent), _tag(std::move(tag)), _hover(new PvHover(this))
    {
        _close = new QWidget(this);
        auto *closeHover = new PvHover(_close);
        closeHover->setOnTap([this, onRemove] {
            if (onRemove)
                onRemove(_tag);
        });
        _close->setAccessibleName(pv::tr(QStringLiteral("Retirer le filtre")));
        _close->setFixedSize(16, 16);
        setFixedHeight(26);
    }
    QSize sizeHint() const override
    {
        const QFontMetricsF fm(font10());
        return QSize(int(std::ceil(PvSpace::s2_5 + fm.horizontalAdvance(prefix()) + fm.horizontalAdvance(value()) +
                                   PvSpace::s1_5 + 16 + PvSpace::s1_5)),
                     26);
    }
    QWidget *closeArea() const { return _close; }

protected:
    void resizeEvent(QResizeEvent *) override { _close->move(width() - PvSpace::s1_5 - 16, (height() - 16) / 2); }
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor bg = _tag.color.background, border = _tag.color.border, ink = _tag.color.text;
        if (!bg.isValid() || !border.isValid() || !ink.isValid()) {
            bg = t.surfaceAlt;
            border = t.border;
            ink = t.text;
        } else if (t.isDark) {
            // The light hue tints the dark surface; the text stays readable.
            bg = _tag.color.accent.isValid() ? PvFixed::withOpacity(_tag.color.accent.rgba(), 0.18) : t.surfaceAlt;
            border = _tag.color.accent.isValid() ? PvFixed::withOpacity(_tag.color.accent.rgba(), 0.45) : t.border;
            ink = t.ink(_tag.color.accent.isValid() ? _tag.color.accent : t.text);
        }
        p.setPen(QPen(border, 1));
        p.setBrush(bg);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), height() / 2.0, height() / 2.0);
        p.setFont(font10());
        const QFontMetricsF fm(p.font());
        qreal x = PvSpace::s2_5;
        QColor faded = ink;
        faded.setAlpha(153);
        p.setPen(faded);
        p.drawText(QRectF(x, 0, fm.horizontalAdvance(prefix()) + 1, height()), Qt::AlignVCenter, prefix());
        x += fm.horizontalAdvance(prefix());
        p.setPen(ink);
        p.drawText(QRectF(x, 0, fm.horizontalAdvance(value()) + 1, height()), Qt::AlignVCenter, value());
        pvPaintIcon(p, QRectF(_close->geometry()), PvIconData{0xE5CD}, 11, ink);
    }

private:
    static QFont font10() { return PvText::sans(10, {}, {}).withWeight(500).font(); }
    QString prefix() const { return pv::tr(_tag.sectionLabel) + QStringLiteral(": "); }
    QString value() const { return pv::tr(_tag.label); }
    FilterTag _tag;
    PvHover *_hover;
    QWidget *_close;
};

} // namespace list_chrome

using namespace list_chrome;

int listPagePadding(int windowWidth)
{
    if (windowWidth >= 1024)
        return 24;
    if (windowWidth >= 768)
        return 16;
    return 8;
}

// ---- Header card ---------------------------------------------------------------

ListHeaderCard::ListHeaderCard(ListHeaderCardOptions options, QWidget *parent) : QWidget(parent), _o(std::move(options))
{
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(QMargins());
    col->setSpacing(0);
    auto *top = new QWidget(this);
    auto *row = new QHBoxLayout(top);
    row->setContentsMargins(PvSpace::s5, PvSpace::s4, PvSpace::s5, PvSpace::s4);
    row->setSpacing(PvSpace::s3);
    row->addWidget(_o.customLeading ? _o.customLeading : new GradientTile(_o.icon, top), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(PvLabel::translated(_o.title, [](const PvTheme &t) { return PvText::xl(t.text, 700); }));
    if (!_o.subtitle.isEmpty())
        texts->addWidget(PvLabel::translated(_o.subtitle, [](const PvTheme &t) { return PvText::sm(t.textMuted); }, 2));
    if (_o.offlineNote)
        texts->addWidget(_o.offlineNote);
    row->addLayout(texts, 1);
    if (_o.trailingElement)
        row->addWidget(_o.trailingElement, 0, Qt::AlignTop);
    col->addWidget(top);
    if (!_o.leading.isEmpty() || !_o.trailing.isEmpty()) {
        _strip = new QWidget(this);
        _leadingRow = flowRow(_o.leading, _strip);
        _trailingRow = flowRow(_o.trailing, _strip);
        _leadingRow->setVisible(!_o.leading.isEmpty());
        _trailingRow->setVisible(!_o.trailing.isEmpty());
        col->addWidget(_strip);
        placeRows();
    }
}

bool ListHeaderCard::toolbarOnOneLine() const { return _oneLine; }

void ListHeaderCard::placeRows()
{
    if (!_strip)
        return;
    delete _strip->layout();
    _oneLine = _strip->width() >= kStripOneLineWidth;
    QBoxLayout *lay = _oneLine ? static_cast<QBoxLayout *>(new QHBoxLayout(_strip))
                               : static_cast<QBoxLayout *>(new QVBoxLayout(_strip));
    lay->setContentsMargins(PvSpace::s4, PvSpace::s3, PvSpace::s4, PvSpace::s3);
    lay->setSpacing(!_o.leading.isEmpty() && !_o.trailing.isEmpty() ? PvSpace::s2 : 0);
    lay->addWidget(_leadingRow, _oneLine ? 1 : 0);
    lay->addWidget(_trailingRow, 0, _oneLine ? Qt::Alignment() : Qt::AlignLeft);
}

void ListHeaderCard::resizeEvent(QResizeEvent *)
{
    if (_strip && (_strip->width() >= kStripOneLineWidth) != _oneLine)
        placeRows();
}

void ListHeaderCard::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(t.border, 1));
    p.setBrush(t.surface);
    p.drawRoundedRect(r, PvRadius::rXl, PvRadius::rXl);
    if (!_strip)
        return;
    const QRectF strip = QRectF(_strip->geometry()).adjusted(1, 0, -1, -1);
    if (_o.tinted) {
        QPainterPath clip;
        clip.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), PvRadius::rXl, PvRadius::rXl);
        p.save();
        p.setClipPath(clip);
        p.fillRect(strip, t.isDark ? PvFixed::withOpacity(t.surfaceAlt.rgba(), 0.5) : PvFixed::withOpacity(PvFixed::gray50, 0.6));
        p.restore();
    }
    p.setPen(QPen(t.divider, 1));
    p.drawLine(QPointF(r.left(), strip.top()), QPointF(r.right(), strip.top()));
}

// ---- Search row ------------------------------------------------------------------

SearchFilterRow::SearchFilterRow(const QString &hint, std::function<void(const QString &)> onSearch,
                                 std::function<void()> onFilters, int activeCount, QWidget *parent)
    : QWidget(parent), _onFilters(std::move(onFilters))
{
    PvSearchBarOptions so;
    so.hint = hint;
    so.onChanged = onSearch;
    so.debounce = std::chrono::milliseconds(300);
    so.height = 46;
    _search = new PvSearchBar(so, this);
    PvFilterButtonOptions fo;
    fo.count = activeCount;
    fo.onTap = _onFilters;
    fo.height = 46;
    _filter = new PvFilterButton(fo, this);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(QMargins());
    row->setSpacing(PvSpace::s3);
    row->addWidget(_search, 1);
    row->addWidget(_filter);
    _filter->setFixedWidth(filterWidthFor(width()));
}

int SearchFilterRow::filterWidthFor(int rowWidth)
{
    return std::clamp(rowWidth * 2 / 12 - 12, 120, 200);
}

void SearchFilterRow::setActiveCount(int count)
{
    PvFilterButtonOptions fo;
    fo.count = count;
    fo.onTap = _onFilters;
    fo.height = 46;
    auto *next = new PvFilterButton(fo, this);
    next->setFixedWidth(filterWidthFor(width()));
    layout()->replaceWidget(_filter, next);
    _filter->deleteLater();
    _filter = next;
}

void SearchFilterRow::resizeEvent(QResizeEvent *)
{
    _filter->setFixedWidth(filterWidthFor(width()));
}

// ---- Chips -----------------------------------------------------------------------

FilterTagsStrip::FilterTagsStrip(QList<FilterTag> tags, std::function<void(const FilterTag &)> onRemove, QWidget *parent)
    : QWidget(parent), _onRemove(std::move(onRemove))
{
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, PvSpace::s3, 0, 0);
    setTags(std::move(tags));
}

void FilterTagsStrip::setTags(QList<FilterTag> tags)
{
    _tags = std::move(tags);
    if (_panel)
        _panel->deleteLater();
    _panel = new QWidget(this);
    auto *flow = new PvFlowLayout(_panel, PvSpace::s2, PvSpace::s2);
    flow->setContentsMargins(PvSpace::s3, PvSpace::s3, PvSpace::s3, PvSpace::s3);
    for (const FilterTag &tag : _tags)
        flow->addWidget(new FilterChip(tag, _onRemove, _panel));
    layout()->addWidget(_panel);
    setVisible(!_tags.isEmpty());
    update();
}

void FilterTagsStrip::paintEvent(QPaintEvent *)
{
    if (_tags.isEmpty() || !_panel)
        return;
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(t.border, 1));
    p.setBrush(t.surface);
    p.drawRoundedRect(QRectF(_panel->geometry()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
}

// ---- Error state -----------------------------------------------------------------

bool ListErrorState::homeRelevant(const QString &currentPath, bool serverReachable, const QString &message)
{
    if (currentPath == QLatin1String("/dashboard"))
        return false;
    if (!serverReachable)
        return true;
    return message == pv::tr(QStringLiteral("Connexion impossible. Vérifiez votre réseau."));
}

ListErrorState::ListErrorState(const QString &message, const QString &title, std::function<void()> onRetry,
                               std::function<void()> onHome, QWidget *parent)
    : QWidget(parent)
{
    auto *actions = new QWidget;
    auto *row = new PvFlowLayout(actions, PvSpace::s2, PvSpace::s2);
    row->setContentsMargins(QMargins());
    PvButtonOptions retry;
    retry.variant = PvButtonVariant::secondary;
    retry.icon = PvIconData{0xE5D5};
    row->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Réessayer")), std::move(onRetry), retry));
    if (onHome) {
        PvButtonOptions home;
        home.variant = PvButtonVariant::secondary;
        home.size = PvButtonSize::sm;
        home.icon = PvIconData{0xE88A}; // home
        row->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Retour à l'accueil")), std::move(onHome), home));
    }
    PvEmptyStateOptions o;
    o.message = message;
    o.action = actions;
    o.iconColor = PvFixed::color(PvFixed::red500);
    o.iconBackground = PvTheme::of(this).isDark ? PvFixed::withOpacity(PvFixed::red500, 0.14) : PvFixed::color(PvFixed::red50);
    o.autoIllustration = false;
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(PvSpace::s6, PvSpace::s6, PvSpace::s6, PvSpace::s6);
    col->addWidget(new PvEmptyState(PvIconData{0xE2C1}, title, o)); // cloud_off
}

void ListErrorState::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(t.border, 1));
    p.setBrush(t.surface);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), PvRadius::rXl, PvRadius::rXl);
}

} // namespace pv::party
