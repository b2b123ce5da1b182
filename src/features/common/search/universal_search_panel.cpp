#include "features/common/search/universal_search_panel.h"
#include "ui/components/hover.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "core/process/process_state.h"
#include "features/common/search/global_search_demo_handle.h"
#include "features/common/search/search_text.h"
#include "features/common/search/universal_search_controller.h"
#include "theme/pv_breakpoint.h"
#include "theme/pv_nav_palette.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/empty_state.h"
#include "ui/components/icon.h"
#include "ui/components/loaders.h"
#include "ui/components/overlay_host.h"
#include "ui/navigation/tour_targets.h"
#include "ui/views/layout/layout_primitives.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace pv {

namespace {

constexpr QRgb kSearchIndigo = PvNavPalette::searchIndigo;
constexpr QRgb kSearchViolet = PvNavPalette::searchViolet;
constexpr QRgb kSearchPink = PvNavPalette::searchTagPink;

QPointer<PvOverlayEntry> &openSearchEntry()
{
    static QPointer<PvOverlayEntry> entry;
    return entry;
}

MobileSearchOpener &mobileSearchOpener()
{
    static MobileSearchOpener opener;
    return opener;
}

const ProcessReset mobileSearchOpenerReset("MobileSearchOpener", [] { mobileSearchOpener() = nullptr; });

const ProcessReset searchOpenReset("UniversalSearchOpen", [] {
    if (openSearchEntry())
        openSearchEntry()->pop();
    openSearchEntry() = nullptr;
    UniversalSearchOpen::instance().set(false);
});

// A small painted button with one glyph.
class GlyphButton : public QWidget
{
public:
    GlyphButton(PvIconData icon, std::function<void()> onTap, QWidget *parent)
        : QWidget(parent)
        , _icon(icon)
        , _onTap(std::move(onTap))
    {
        setFixedSize(28, 28);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
    }
    void setIcon(PvIconData icon, std::optional<QColor> color = std::nullopt)
    {
        _icon = icon;
        _color = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &theme = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (_onTap && underMouse()) {
            p.setPen(Qt::NoPen);
            p.setBrush(theme.hover);
            p.drawRoundedRect(QRectF(rect()), PvRadius::rBase, PvRadius::rBase);
        }
        pvPaintIcon(p, QRectF(rect()), _icon, 14, _color.value_or(theme.textMuted));
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        if (_onTap)
            _onTap();
    }

private:
    PvIconData _icon;
    std::function<void()> _onTap;
    std::optional<QColor> _color;
};

// One type filter.
class TypeChip : public QWidget
{
public:
    TypeChip(QString label, std::optional<PvIconData> icon, QColor tint, bool chosen, std::function<void()> onTap,
             QWidget *parent)
        : QWidget(parent)
        , _label(std::move(label))
        , _icon(icon)
        , _tint(tint)
        , _chosen(chosen)
        , _onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        const QFontMetrics metrics(PvText::xs({}, 600).font());
        setFixedSize(metrics.horizontalAdvance(_label) + (_icon ? 40 : 24), 28);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &theme = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QColor ink = theme.textSecondary;
        if (_chosen) {
            QLinearGradient fill(box.topLeft(), box.topRight());
            fill.setColorAt(0, QColor::fromRgba(kSearchIndigo));
            fill.setColorAt(1, QColor::fromRgba(kSearchViolet));
            p.setPen(Qt::NoPen);
            p.setBrush(fill);
            ink = theme.inkOnDeep;
        } else {
            p.setPen(QPen(theme.border, 1));
            p.setBrush(underMouse() ? theme.hover : theme.surface);
        }
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        qreal x = PvSpace::s3;
        if (_icon) {
            pvPaintIcon(p, QRectF(x, 7, 14, 14), *_icon, 11, _chosen ? ink : _tint);
            x += 18;
        }
        p.setFont(PvText::xs({}, 600).font());
        p.setPen(ink);
        p.drawText(QRectF(x, 0, width() - x - PvSpace::s2, height()), Qt::AlignLeft | Qt::AlignVCenter, _label);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        _onTap();
    }

private:
    QString _label;
    std::optional<PvIconData> _icon;
    QColor _tint;
    bool _chosen;
    std::function<void()> _onTap;
};

void drawSpans(QPainter &p, const QRectF &box, const QList<SearchSpan> &spans, const PvTextStyle &style,
               const QColor &highlight)
{
    QFont plain = style.font();
    QFont bold = style.withWeight(700).font();
    qreal x = box.left();
    const qreal right = box.right();
    for (const SearchSpan &span : spans) {
        const QFont &font = span.marked ? bold : plain;
        const QFontMetricsF metrics(font);
        QString text = span.text;
        qreal w = metrics.horizontalAdvance(text);
        if (x + w > right) {
            text = metrics.elidedText(text, Qt::ElideRight, right - x);
            w = metrics.horizontalAdvance(text);
        }
        if (span.marked) {
            const qreal h = metrics.height();
            p.fillRect(QRectF(x, box.center().y() - h / 2, w, h), highlight);
        }
        p.setFont(font);
        p.setPen(style.color);
        p.drawText(QRectF(x, box.top(), w + 1, box.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
        x += w;
        if (x >= right)
            break;
    }
}

// One hit of the answer.
class HitRow : public QWidget
{
public:
    HitRow(const SearchItem &item, const QString &groupIcon, const QString &groupColor, QStringList words,
           std::function<void()> onHover, std::function<void()> onOpen, std::function<void()> onDownload,
           QWidget *parent)
        : QWidget(parent)
        , _item(item)
        , _groupIcon(groupIcon)
        , _words(std::move(words))
        , _onHover(std::move(onHover))
        , _onOpen(std::move(onOpen))
    {
        setFixedHeight(item.subtitle ? 52 : 42);
        setCursor(Qt::PointingHandCursor);
        QString colorName = groupColor;
        if (item.meta.is_object() && item.meta.contains("color") && item.meta["color"].is_string())
            colorName = QString::fromStdString(item.meta["color"].get<std::string>());
        _color = QColor::fromRgba(searchColor(colorName));
        if (item.downloadUrl()) {
            _download = new GlyphButton(PvIconData{0xF019, PvIconData::Font::faSolid}, std::move(onDownload), this);
            _download->setObjectName(QStringLiteral("pv-search-download"));
            _download->setToolTip(pv::tr(QStringLiteral("Télécharger")));
        }
    }
    void setSelected(bool selected)
    {
        if (_selected != selected) {
            _selected = selected;
            update();
        }
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        if (_download)
            _download->move(width() - 60, (height() - _download->height()) / 2);
    }
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &theme = PvTheme::of(this);
        const bool dark = &theme == &PvTheme::dark();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (_selected) {
            QColor tint = QColor::fromRgba(kSearchIndigo);
            tint.setAlphaF(dark ? 0.18 : 0.08);
            p.fillRect(rect(), tint);
            p.fillRect(QRect(0, 0, 2, height()), QColor::fromRgba(kSearchIndigo));
        }
        const QRectF tile(PvSpace::s4, (height() - 30) / 2.0, 30, 30);
        QColor tileFill = _color;
        tileFill.setAlphaF(dark ? 0.22 : 0.12);
        p.setPen(Qt::NoPen);
        p.setBrush(tileFill);
        p.drawRoundedRect(tile, PvRadius::rBase, PvRadius::rBase);
        pvPaintIcon(p, tile, searchIcon(_item.icon, searchIcon(_groupIcon)), 13, _color);
        qreal right = width() - PvSpace::s4 - 16;
        pvPaintIcon(p, QRectF(right, (height() - 16) / 2.0, 16, 16), PvIconData{0xF054, PvIconData::Font::faSolid}, 10,
                    theme.textFaint);
        right -= _download ? 44 : 8;
        if (const auto status = _item.statusLabel(); status && !status->isEmpty()) {
            const PvTextStyle style = PvText::xxs(_color, 600);
            const qreal w = QFontMetricsF(style.font()).horizontalAdvance(*status) + 14;
            const QRectF pill(right - w, (height() - 20) / 2.0, w, 20);
            QColor fill = _color;
            fill.setAlphaF(dark ? 0.22 : 0.12);
            p.setBrush(fill);
            p.drawRoundedRect(pill, 10, 10);
            p.setFont(style.font());
            p.setPen(_color);
            p.drawText(pill, Qt::AlignCenter, *status);
            right = pill.left() - PvSpace::s2;
        }
        const qreal left = tile.right() + PvSpace::s3;
        QColor highlight = QColor::fromRgba(dark ? PvNavPalette::searchHighlightDark : PvNavPalette::searchHighlightLight);
        if (dark)
            highlight.setAlphaF(0.35);
        const qreal top = _item.subtitle ? 7 : 0;
        const qreal lineH = _item.subtitle ? 20 : height();
        drawSpans(p, QRectF(left, top, right - left, lineH), highlightSpans(_item.title, _words),
                  PvText::sm(theme.text, 500), highlight);
        if (_item.subtitle)
            drawSpans(p, QRectF(left, top + 20, right - left, 18), highlightSpans(*_item.subtitle, _words),
                      PvText::xs(theme.textMuted), highlight);
    }
    void enterEvent(QEnterEvent *) override { _onHover(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        if (event->button() == Qt::LeftButton)
            _onOpen();
    }

private:
    SearchItem _item;
    QString _groupIcon;
    QStringList _words;
    QColor _color;
    std::function<void()> _onHover;
    std::function<void()> _onOpen;
    GlyphButton *_download = nullptr;
    bool _selected = false;
};

// A painted line of text with an optional leading glyph.
class TextLine : public QWidget
{
public:
    TextLine(QString text, PvTextStyle style, std::optional<PvIconData> icon, std::optional<QColor> iconColor,
             QWidget *parent, std::function<void()> onTap = {})
        : QWidget(parent)
        , _text(std::move(text))
        , _style(std::move(style))
        , _icon(icon)
        , _iconColor(iconColor)
        , _onTap(std::move(onTap))
    {
        setFixedHeight(_onTap ? 34 : 24);
        if (_onTap) {
            setCursor(Qt::PointingHandCursor);
            setAttribute(Qt::WA_Hover);
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &theme = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (_onTap && underMouse())
            p.fillRect(rect(), theme.hover);
        qreal x = PvSpace::s4;
        if (_icon) {
            pvPaintIcon(p, QRectF(x, (height() - 16) / 2.0, 16, 16), *_icon, 12, _iconColor.value_or(theme.textMuted));
            x += 24;
        }
        p.setFont(_style.font());
        p.setPen(_style.color.isValid() ? _style.color : theme.text);
        const QRectF box(x, 0, width() - x - PvSpace::s4, height());
        p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(_style.font()).elidedText(_text, Qt::ElideRight, box.width()));
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        if (_onTap)
            _onTap();
    }

private:
    QString _text;
    PvTextStyle _style;
    std::optional<PvIconData> _icon;
    std::optional<QColor> _iconColor;
    std::function<void()> _onTap;
};

// The overlay entry: a dim backdrop, the panel at the top centre.
class SearchEntry : public PvOverlayEntry
{
public:
    SearchEntry(QWidget *window, UniversalSearchPanel *panel)
        : PvOverlayEntry(window)
        , _panel(panel)
    {
        setObjectName(QStringLiteral("pv-universal-search"));
        panel->setParent(this);
        setContent(panel);
        setBackdrop(QColor(0, 0, 0, 97), 200);
        setEntrance(200, PvEntranceMotion{0.96, {}, {0.5, 0.2}, true});
    }
    void relayout(const QSize &size) override
    {
        setGeometry(QRect(QPoint(0, 0), size));
        const int width = std::min(UniversalSearchPanel::kMaxWidth, size.width() - 2 * PvSpace::s4);
        const int top = std::clamp(int(size.height() * 0.09), 32, 96);
        const int height = std::min(_panel->sizeHint().height(), size.height() - top - PvSpace::s4);
        _panel->setGeometry((size.width() - width) / 2, top, width, height);
    }

private:
    UniversalSearchPanel *_panel;
};

} // namespace

// ---- Open flag and shortcut ---------------------------------------------------------

UniversalSearchOpen &UniversalSearchOpen::instance()
{
    static UniversalSearchOpen flag;
    return flag;
}

void UniversalSearchOpen::set(bool value)
{
    if (_value == value)
        return;
    _value = value;
    emit changed(value);
}

bool isUniversalSearchShortcut(const QKeyEvent &event)
{
    if (event.type() != QEvent::KeyPress || event.isAutoRepeat() || event.key() != Qt::Key_F)
        return false;
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    return mods == (Qt::ControlModifier | Qt::ShiftModifier);
}

QString universalSearchShortcutLabel()
{
    return QStringLiteral("Ctrl ⇧ F");
}

// ---- Panel -------------------------------------------------------------------------------

UniversalSearchPanel::UniversalSearchPanel(UniversalSearchController &controller, QWidget *parent)
    : QWidget(parent)
    , _controller(&controller)
{
    setObjectName(QStringLiteral("pv-universal-search-panel"));
    pvMarkTourTarget(this, QStringLiteral("globalSearch.panel"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *fieldRow = new QWidget(this);
    auto *fieldLayout = new QHBoxLayout(fieldRow);
    fieldLayout->setContentsMargins(PvSpace::s4, PvSpace::s3, PvSpace::s3, PvSpace::s2);
    fieldLayout->setSpacing(PvSpace::s2);
    _glyph = new GlyphButton(PvIconData{0xF002, PvIconData::Font::faSolid}, {}, fieldRow);
    fieldLayout->addWidget(_glyph);
    _field = new QLineEdit(fieldRow);
    _field->setObjectName(QStringLiteral("pv-search-field"));
    _field->setFrame(false);
    _field->setPlaceholderText(pv::tr(QStringLiteral("Rechercher un document, un client, un produit, une page...")));
    _field->setFont(PvText::base().font());
    _field->installEventFilter(this);
    pvMarkTourTarget(_field, QStringLiteral("globalSearch.field"));
    fieldLayout->addWidget(_field, 1);
    _spinner = new PvSpinner(16, {}, fieldRow);
    fieldLayout->addWidget(_spinner);
    _clear = new GlyphButton(PvIconData{0xF057, PvIconData::Font::faRegular}, [this] {
        _field->clear();
    }, fieldRow);
    fieldLayout->addWidget(_clear);
    auto *close = new GlyphButton(PvIconData{0xF00D, PvIconData::Font::faSolid}, [this] {
        if (_controller)
            emit _controller->closeRequested();
    }, fieldRow);
    close->setObjectName(QStringLiteral("pv-search-close"));
    fieldLayout->addWidget(close);
    outer->addWidget(fieldRow);

    // The chips scroll sideways when they do not fit.
    auto *chipScroll = new QScrollArea(this);
    chipScroll->setObjectName(QStringLiteral("pv-search-chips"));
    chipScroll->setFrameShape(QFrame::NoFrame);
    chipScroll->setWidgetResizable(true);
    chipScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipScroll->setFixedHeight(28 + PvSpace::s1 + PvSpace::s2);
    chipScroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    _chips = new QWidget;
    _chips->setStyleSheet(QStringLiteral("background: transparent;"));
    _chipsLayout = new QHBoxLayout(_chips);
    _chipsLayout->setContentsMargins(PvSpace::s4, PvSpace::s1, PvSpace::s4, PvSpace::s2);
    _chipsLayout->setSpacing(PvSpace::s1_5);
    _chipsLayout->setSizeConstraint(QLayout::SetMinimumSize);
    chipScroll->setWidget(_chips);
    _chips->setAutoFillBackground(false);
    chipScroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(chipScroll);

    _scroll = new QScrollArea(this);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    _scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(_scroll, 1);

    auto *footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("pv-search-footer"));
    auto *footerLayout = new QHBoxLayout(footer);
    footerLayout->setContentsMargins(PvSpace::s4, PvSpace::s2, PvSpace::s4, PvSpace::s2);
    footerLayout->setSpacing(PvSpace::s1_5);
    _count = new QLabel(footer);
    _count->setTextFormat(Qt::PlainText);
    _count->setObjectName(QStringLiteral("pv-search-count"));
    footerLayout->addWidget(_count);
    footerLayout->addStretch(1);
    _hints = new QWidget(footer);
    auto *hintsLayout = new QHBoxLayout(_hints);
    hintsLayout->setContentsMargins(0, 0, 0, 0);
    hintsLayout->setSpacing(PvSpace::s1_5);
    footerLayout->addWidget(_hints);
    const std::pair<const char *, const char *> hints[] = {
        {"↑↓", PV_TR_NOOP("naviguer")}, {"↵", PV_TR_NOOP("ouvrir")}, {"⇥", PV_TR_NOOP("types")},
        {"esc", PV_TR_NOOP("fermer")}};
    for (const auto &[key, word] : hints) {
        hintsLayout->addWidget(new PvKbd(QString::fromUtf8(key), _hints));
        auto *label = new QLabel(pv::tr(QString::fromUtf8(word)), _hints);
        label->setTextFormat(Qt::PlainText);
        hintsLayout->addWidget(label);
        hintsLayout->addSpacing(PvSpace::s1);
    }
    outer->addWidget(footer);

    connect(_field, &QLineEdit::textEdited, &controller, &UniversalSearchController::setText);
    connect(_field, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Text set by code (clear button, a recent) counts as typed too.
        if (_controller && _controller->text() != text)
            _controller->setText(text);
    });
    connect(&controller, &UniversalSearchController::textReplaced, this, [this](const QString &text) {
        const QSignalBlocker block(_field);
        _field->setText(text);
        _field->setCursorPosition(int(text.size()));
    });
    connect(&controller, &UniversalSearchController::changed, this, &UniversalSearchPanel::_sync);
    _sync();
}

void UniversalSearchPanel::_sync()
{
    if (!_controller)
        return;
    UniversalSearchController &c = *_controller;
    auto *glyph = static_cast<GlyphButton *>(_glyph);
    if (c.tagMode())
        glyph->setIcon(PvIconData{'#', PvIconData::Font::faSolid}, QColor::fromRgba(kSearchPink));
    else
        glyph->setIcon(PvIconData{0xF002, PvIconData::Font::faSolid});
    _spinner->setVisible(c.loading());
    _clear->setVisible(!c.loading() && !c.query().isEmpty());
    _rebuildChips();
    _rebuildBody();
    const std::optional<SearchResult> &result = c.result();
    if (result && !result->groups.isEmpty()) {
        const QString count = result->total == 1 ? pv::tr(QStringLiteral("1 résultat"))
                                                 : pv::tr(QStringLiteral("{n} résultats"), {{QStringLiteral("n"), result->total}});
        _count->setText(count + QStringLiteral(" · ")
                        + pv::tr(QStringLiteral("{ms} ms"), {{QStringLiteral("ms"), result->tookMs}}));
    } else {
        _count->clear();
    }
    for (int i = 0; i < _rows.size(); ++i)
        static_cast<HitRow *>(_rows[i])->setSelected(i == c.selectedIndex());
}

void UniversalSearchPanel::_rebuildChips()
{
    UniversalSearchController &c = *_controller;
    QString key = c.shownType() + QLatin1Char('|');
    for (const SearchType &type : c.types())
        key += type.type + QLatin1Char(',');
    if (key == _chipsKey)
        return;
    _chipsKey = key;
    while (QLayoutItem *item = _chipsLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QPointer<UniversalSearchController> controller(_controller);
    _chipsLayout->addWidget(new TypeChip(pv::tr(QStringLiteral("Tout")), std::nullopt, {}, c.shownType().isEmpty(),
                                         [controller] {
                                             if (controller)
                                                 controller->chooseType(QString());
                                         }, _chips));
    for (const SearchType &type : c.types()) {
        const QString typeKey = type.type;
        _chipsLayout->addWidget(new TypeChip(searchTypeLabel(type.type, type.label), searchIcon(type.icon),
                                             QColor::fromRgba(searchColor(type.color)), c.shownType() == type.type,
                                             [this, controller, typeKey] {
                                                 if (controller)
                                                     controller->chooseType(typeKey);
                                                 _field->setFocus();
                                             }, _chips));
    }
    _chipsLayout->addStretch(1);
}

void UniversalSearchPanel::_rebuildBody()
{
    UniversalSearchController &c = *_controller;
    const QString key = QStringLiteral("%1|%2|%3|%4")
                            .arg(c.failed())
                            .arg(c.result() ? c.applied() : 0)
                            .arg(c.recents().join(QLatin1Char('\n')))
                            .arg(c.result() ? QString() : QString());
    if (key == _bodyKey)
        return;
    _bodyKey = key;
    _rows.clear();
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("pv-search-body"));
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, PvSpace::s1, 0, PvSpace::s2);
    layout->setSpacing(0);
    const PvTheme &theme = PvTheme::of(this);
    QPointer<UniversalSearchController> controller(_controller);
    const std::optional<SearchResult> &result = c.result();
    if (c.failed()) {
        PvEmptyStateOptions o;
        o.compact = true;
        o.message = QStringLiteral("Vérifiez votre connexion puis réessayez.");
        o.iconColor = QColor::fromRgba(PvNavPalette::searchFailure);
        layout->addWidget(new PvEmptyState(PvIconData{0xF071, PvIconData::Font::faSolid},
                                           QStringLiteral("La recherche a échoué"), o, body));
    } else if (!result) {
        if (!c.recents().isEmpty()) {
            auto *head = new QWidget(body);
            auto *headLayout = new QHBoxLayout(head);
            headLayout->setContentsMargins(0, 0, PvSpace::s3, 0);
            headLayout->addWidget(new TextLine(pv::tr(QStringLiteral("Recherches récentes")), PvText::xs11(theme.textMuted, 600),
                                               PvIconData{0xF1DA, PvIconData::Font::faSolid}, std::nullopt, head), 1);
            auto *clear = new TextLine(pv::tr(QStringLiteral("Effacer")), PvText::xs(theme.accent, 600), std::nullopt,
                                       std::nullopt, head, [controller] {
                                           if (controller)
                                               controller->clearRecents();
                                       });
            clear->setFixedWidth(90);
            headLayout->addWidget(clear);
            layout->addWidget(head);
            for (const QString &recent : c.recents()) {
                const bool tag = recent.startsWith(QLatin1Char('#'));
                layout->addWidget(new TextLine(recent, PvText::sm(theme.text),
                                               tag ? PvIconData{'#', PvIconData::Font::faSolid}
                                                   : PvIconData{0xF002, PvIconData::Font::faSolid},
                                               tag ? std::optional<QColor>(QColor::fromRgba(kSearchPink)) : std::nullopt,
                                               body, [this, recent] {
                                                   _field->setText(recent);
                                                   _field->setCursorPosition(int(recent.size()));
                                               }));
            }
            layout->addSpacing(PvSpace::s3);
        } else {
            auto *big = new GlyphButton(PvIconData{0xF002, PvIconData::Font::faSolid}, {}, body);
            big->setFixedSize(48, 48);
            layout->addSpacing(PvSpace::s4);
            layout->addWidget(big, 0, Qt::AlignHCenter);
        }
        layout->addWidget(new TextLine(pv::tr(QStringLiteral("Tapez au moins 2 caractères pour rechercher")),
                                       PvText::sm(theme.text, 600), std::nullopt, std::nullopt, body));
        layout->addWidget(new TextLine(
            pv::tr(QStringLiteral("Documents, clients, fournisseurs, produits, transactions, agenda, tâches, notes, fichiers, pages et paramètres...")),
            PvText::xs(theme.textMuted), std::nullopt, std::nullopt, body));
        layout->addWidget(new TextLine(pv::tr(QStringLiteral("Astuce : tapez « #nom du tag » pour retrouver les éléments d'un tag")),
                                       PvText::xs(theme.textMuted), PvIconData{'#', PvIconData::Font::faSolid},
                                       QColor::fromRgba(kSearchPink), body));
    } else if (result->error == QLatin1String("no_shop")) {
        PvEmptyStateOptions o;
        o.compact = true;
        o.message = QStringLiteral("Choisissez une boutique pour utiliser la recherche.");
        layout->addWidget(new PvEmptyState(PvIconData{0xF54E, PvIconData::Font::faSolid},
                                           QStringLiteral("Aucune boutique par défaut"), o, body));
    } else if (!result->groups.isEmpty()) {
        const QStringList words = searchTokens(c.query());
        int index = 0;
        for (const SearchGroup &group : result->groups) {
            layout->addSpacing(PvSpace::s1);
            layout->addWidget(new TextLine(searchTypeLabel(group.type, group.label).toUpper()
                                               + QStringLiteral(" (%1)").arg(group.items.size()),
                                           PvText::xxs(theme.textMuted, 700), searchIcon(group.icon),
                                           QColor::fromRgba(searchColor(group.color)), body));
            for (const SearchItem &item : group.items) {
                const int at = index++;
                auto *row = new HitRow(item, group.icon, group.color, words,
                                       [controller, at] {
                                           if (controller && controller->selectedIndex() != at)
                                               controller->select(at);
                                       },
                                       [controller, at] {
                                           if (controller)
                                               controller->open(at);
                                       },
                                       [controller, at] {
                                           if (controller)
                                               controller->download(at);
                                       },
                                       body);
                _rows.append(row);
                layout->addWidget(row);
            }
        }
    } else {
        PvEmptyStateOptions o;
        o.compact = true;
        o.illustration = QStringLiteral("documents");
        o.message = pv::tr(QStringLiteral("Aucun élément ne correspond à « {query} »."), {{QStringLiteral("query"), c.term()}});
        layout->addWidget(new PvEmptyState(c.tagMode() ? PvIconData{'#', PvIconData::Font::faSolid}
                                                       : PvIconData{0xF002, PvIconData::Font::faSolid},
                                           QStringLiteral("Aucun résultat"), o, body));
    }
    layout->addStretch(1);
    _scroll->setWidget(body);
    body->setAutoFillBackground(false); // the panel shows through

}

void UniversalSearchPanel::resizeEvent(QResizeEvent *event)
{
    // Narrow windows keep the count; the key hints need a keyboard's room.
    _hints->setVisible(width() >= 560);
    QWidget::resizeEvent(event);
}

bool UniversalSearchPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _field && event->type() == QEvent::KeyPress)
        return handleKey(static_cast<QKeyEvent *>(event));
    return QWidget::eventFilter(watched, event);
}

bool UniversalSearchPanel::handleKey(QKeyEvent *event)
{
    if (!_controller || event->type() != QEvent::KeyPress)
        return false;
    UniversalSearchController &c = *_controller;
    const int count = int(c.items().size());
    const auto scrollToSelected = [this, &c] {
        if (c.selectedIndex() >= 0 && c.selectedIndex() < _rows.size())
            _scroll->ensureWidgetVisible(_rows[c.selectedIndex()], 0, _scroll->viewport()->height() / 2);
    };
    switch (event->key()) {
    case Qt::Key_Escape:
        emit c.closeRequested();
        return true;
    case Qt::Key_Down:
        c.select(c.selectedIndex() + 1);
        scrollToSelected();
        return true;
    case Qt::Key_Up:
        c.select(c.selectedIndex() - 1);
        scrollToSelected();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (c.selectedIndex() >= 0 && c.selectedIndex() < count)
            c.open(c.selectedIndex());
        return true;
    case Qt::Key_Tab:
        c.cycleType(1);
        return true;
    case Qt::Key_Backtab:
        c.cycleType(-1);
        return true;
    case Qt::Key_Home:
        if (count == 0)
            return false;
        c.select(0);
        scrollToSelected();
        return true;
    case Qt::Key_End:
        if (count == 0)
            return false;
        c.select(count - 1);
        scrollToSelected();
        return true;
    default:
        return false;
    }
}

void UniversalSearchPanel::paintEvent(QPaintEvent *)
{
    const PvTheme &theme = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(theme.border, 1));
    p.setBrush(theme.surface);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), PvRadius::rXl, PvRadius::rXl);
    const int footerTop = height() - 40;
    p.fillRect(QRectF(1, footerTop, width() - 2, 1), theme.divider);
}

// ---- Opening -------------------------------------------------------------------------------

void setMobileSearchOpener(MobileSearchOpener opener)
{
    mobileSearchOpener() = std::move(opener);
}

QCoro::Task<void> showUniversalSearch(QWidget *context, UniversalSearchDeps deps)
{
    if (!context || !deps.api)
        co_return;
    if (PvBreakpoint::of(context) == PvBreakpoint::mobile && mobileSearchOpener()) {
        // A copy: the opener may be replaced while its page is shown.
        const MobileSearchOpener opener = mobileSearchOpener();
        co_await opener(context, std::move(deps));
        co_return;
    }
    if (UniversalSearchOpen::instance().value())
        co_return;
    QWidget *window = context->window();
    UniversalSearchOpen::instance().set(true);
    // Rows the pointer was over stay lit under the panel otherwise.
    PvHover::releaseAll();
    auto *controller = new UniversalSearchController(*deps.api, deps.routing, deps.preferences);
    auto *panel = new UniversalSearchPanel(*controller);
    panel->setMinimumHeight(std::clamp(int(window->height() * 0.6), 260, 560));
    auto *entry = new SearchEntry(window, panel);
    controller->setParent(entry);
    openSearchEntry() = entry;
    QPointer<PvOverlayEntry> guard(entry);
    QObject::connect(controller, &UniversalSearchController::closeRequested, entry, [guard] {
        if (guard)
            guard->pop();
    });
    QObject::connect(entry, &PvOverlayEntry::closed, [] { UniversalSearchOpen::instance().set(false); });
    // The guided tours type into the field and close the panel through this.
    auto *handle = new GlobalSearchDemoHandle(entry);
    QPointer<QLineEdit> field(panel->field());
    handle->setQuery = [field](const QString &text) {
        if (field)
            field->setText(text);
    };
    handle->close = [guard] {
        if (guard)
            guard->pop();
    };
    handle->publish();
    QObject::connect(entry, &PvOverlayEntry::closed, handle, &GlobalSearchDemoHandle::withdraw);
    controller->start();
    PvOverlayHost::of(window)->push(entry);
    panel->field()->setFocus();
    co_await entry->result();
}

void closeUniversalSearch()
{
    if (openSearchEntry())
        openSearchEntry()->pop();
}

} // namespace pv
