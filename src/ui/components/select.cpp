#include "ui/components/select.h"

#include "ui/accessibility/pv_accessible.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "theme/pv_control_height.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_data.h"
#include "theme/pv_theme_host.h"
#include "ui/components/fit_scroll.h"
#include "ui/components/hover.h"
#include "ui/components/label.h"
#include "ui/components/markers.h"
#include "ui/components/overlay_host.h"
#include "ui/components/paint_utils.h"
#include "ui/components/popover.h"
#include "ui/components/text_field.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace pv {

namespace {

QString collapse(const QString &text)
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    return text.trimmed().replace(spaces, QStringLiteral(" "));
}

class OptionRow : public QWidget
{
public:
    OptionRow(const PvSelectItem &item, bool chosen)
        : _item(item), _chosen(chosen), _hover(new PvHover(this))
    {
        setObjectName(QStringLiteral("pvSelectOption"));
        _hover->setEnabled(item.enabled);
        if (item.enabled)
            _hover->setOnTap([this] { PvOverlayEntry::popFrom(this, QVariantMap{{QStringLiteral("value"), _item.id}}); });
        connect(_hover, &PvHover::changed, this, qOverload<>(&QWidget::update));
        const bool twoLines = !_item.subtitle.isEmpty() || _item.subtitleWidget;
        setFixedHeight(twoLines ? 50 : 36);
        setAccessibleName(item.name);
        if (_item.leading) {
            _leading = _item.leading();
            _leading->setParent(this);
            _leading->setAttribute(Qt::WA_TransparentForMouseEvents);
            const QSize s = _leading->sizeHint();
            _leading->setGeometry(10, (height() - s.height()) / 2, s.width(), s.height());
        }
        if (_item.subtitleWidget) {
            _subtitle = _item.subtitleWidget();
            _subtitle->setParent(this);
            _subtitle->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
    }
    void resizeEvent(QResizeEvent *) override
    {
        if (_subtitle)
            _subtitle->setGeometry(int(textLeft()), 26, width() - int(textLeft()) - 10, 18);
    }
    const PvSelectItem &item() const { return _item; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (!_item.enabled)
            p.setOpacity(0.5);
        const bool lit = _chosen || _hover->hovered();
        if (lit)
            p.fillPath(pvRoundedPath(rect(), PvRadius::rBase), t.accentSoft);
        const qreal x = textLeft();
        if (!_leading && _item.icon)
            pvPaintIcon(p, QRectF(10, (height() - 14) / 2.0, 14, 14), *_item.icon, 14, t.textMuted);
        const QColor ink = lit ? t.accentInk : t.text;
        const PvTextStyle name = PvText::sm(ink, _chosen ? 600 : 400);
        if (_subtitle) {
            pvDrawText(p, QRectF(x, 6, width() - x - 10, 20), name, _item.name);
        } else if (_item.subtitle.isEmpty()) {
            pvDrawText(p, QRectF(x, 0, width() - x - 10, height()), name, _item.name);
        } else {
            pvDrawText(p, QRectF(x, 6, width() - x - 10, 20), name, _item.name);
            pvDrawText(p, QRectF(x, 26, width() - x - 10, 16), PvText::xs(t.textMuted), _item.subtitle);
        }
    }

private:
    qreal textLeft() const
    {
        if (_leading)
            return 10 + _leading->width() + 10;
        return _item.icon ? 10 + 24 : 10;
    }
    PvSelectItem _item;
    bool _chosen;
    PvHover *_hover;
    QWidget *_leading = nullptr;
    QWidget *_subtitle = nullptr;
};

class CreateRow : public QWidget
{
public:
    explicit CreateRow(QString text, QString query)
        : _text(std::move(text)), _query(std::move(query)), _hover(new PvHover(this))
    {
        setObjectName(QStringLiteral("pvSelectCreate"));
        _hover->setOnTap([this] { PvOverlayEntry::popFrom(this, QVariantMap{{QStringLiteral("create"), _query}}); });
        connect(_hover, &PvHover::changed, this, qOverload<>(&QWidget::update));
        setFixedHeight(38 + 4);
    }
    const QString &text() const { return _text; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(0, 4, 0, 0);
        if (_hover->hovered())
            p.fillPath(pvRoundedPath(r, 8), t.accentSoft);
        p.fillRect(QRectF(r.left(), r.top(), r.width(), 1), t.border);
        pvPaintIcon(p, QRectF(10, r.center().y() - 8, 16, 16), PvIcons::add, 16, t.accent);
        pvDrawText(p, QRectF(34, r.top(), r.width() - 44, r.height()), PvText::sm(t.accentInk, 600), _text);
    }

private:
    QString _text;
    QString _query;
    PvHover *_hover;
};

class SelectMenu : public PvPopoverPanel
{
public:
    SelectMenu(std::vector<PvSelectItem> items, std::optional<QVariant> value, const PvSelectOptions &options)
        : PvPopoverPanel(nullptr, {6, 6, 6, 6}, 16), _items(std::move(items)), _value(std::move(value)),
          _options(options)
    {
        auto *v = static_cast<QVBoxLayout *>(layout());
        v->setSpacing(PvSpace::s1);
        if (_options.searchable) {
            PvTextFieldOptions search;
            search.hint = _options.searchHint;
            search.dense = true;
            search.prefixIcon = PvIcons::search;
            search.autofocus = true;
            search.onChanged = [this](const QString &q) { rebuild(q); };
            _search = new PvTextField(search);
            v->addWidget(_search);
        }
        _column = new QWidget;
        _columnLayout = new QVBoxLayout(_column);
        _columnLayout->setContentsMargins(QMargins());
        _columnLayout->setSpacing(PvSpace::none);
        v->addWidget(new PvFitScroll(_column), 1);
        rebuild(QString());
    }

    void rebuild(const QString &query)
    {
        while (QLayoutItem *it = _columnLayout->takeAt(0)) {
            delete it->widget();
            delete it;
        }
        const std::vector<int> kept = pvSelectFilter(_items, query);
        if (kept.empty()) {
            auto *empty = PvLabel::translated(_options.emptyText, [](const PvTheme &t) { return PvText::xs(t.textMuted); });
            empty->setContentsMargins(PvSpace::s3_5, PvSpace::s3_5, PvSpace::s3_5, PvSpace::s3_5);
            _columnLayout->addWidget(empty);
        }
        for (int i : kept)
            _columnLayout->addWidget(new OptionRow(_items[size_t(i)], _value && _items[size_t(i)].id == *_value));
        if (_options.searchable && _options.onCreate)
            if (auto create = pvSelectCreateQuery(_items, query)) {
                QString text = _options.createLabel ? _options.createLabel(*create) : QString();
                if (text.isEmpty())
                    text = pv::tr(QStringLiteral("Créer")) + QStringLiteral(" « ") + *create + QStringLiteral(" »");
                _columnLayout->addWidget(new CreateRow(text, *create));
            }
        _column->adjustSize();
        if (auto *entry = PvOverlayEntry::of(this))
            entry->relayout(entry->size());
    }

private:
    std::vector<PvSelectItem> _items;
    std::optional<QVariant> _value;
    PvSelectOptions _options;
    PvTextField *_search = nullptr;
    QWidget *_column = nullptr;
    QVBoxLayout *_columnLayout = nullptr;
};

} // namespace

std::vector<int> pvSelectFilter(const std::vector<PvSelectItem> &items, const QString &query)
{
    std::vector<int> out;
    const QString q = query.trimmed().toLower();
    for (int i = 0; i < int(items.size()); ++i) {
        const PvSelectItem &it = items[size_t(i)];
        if (q.isEmpty() || it.name.toLower().contains(q) || it.subtitle.toLower().contains(q)
            || it.searchText.toLower().contains(q))
            out.push_back(i);
    }
    return out;
}

std::optional<QString> pvSelectCreateQuery(const std::vector<PvSelectItem> &items, const QString &query)
{
    const QString cleaned = collapse(query);
    if (cleaned.isEmpty())
        return std::nullopt;
    for (const PvSelectItem &it : items)
        if (collapse(it.name).compare(cleaned, Qt::CaseInsensitive) == 0)
            return std::nullopt;
    return cleaned;
}

PvSelect::PvSelect(std::vector<PvSelectItem> items, std::optional<QVariant> value,
                   std::function<void(std::optional<QVariant>)> onChanged, PvSelectOptions options, QWidget *parent)
    : QWidget(parent), _items(std::move(items)), _value(std::move(value)), _onChanged(std::move(onChanged)),
      _options(std::move(options))
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(QMargins());
    v->setSpacing(PvSpace::none);
    if (!_options.label.isEmpty())
        v->addWidget(new PvFieldLabel(_options.label, _options.required));
    _box = new QWidget;
    _look = std::make_unique<PvLookTween>(_box);
    _box->setObjectName(QStringLiteral("pvSelectBox"));
    _box->setFocusPolicy(Qt::StrongFocus);
    pvSpeakFor(_box, this);
    _box->setFixedHeight(int(boxHeight()));
    if (_options.width)
        _box->setFixedWidth(int(*_options.width));
    _hover = new PvHover(_box);
    _hover->setEnabled(isEnabledSelect());
    _hover->setTappable(true);
    connect(_hover, &PvHover::changed, _box, qOverload<>(&QWidget::update));
    _box->installEventFilter(this);
    v->addWidget(_box);
    const QString line = !_options.error.isEmpty() ? _options.error : _options.helper;
    if (!line.isEmpty()) {
        const bool error = !_options.error.isEmpty();
        _message = PvLabel::translated(line, [error](const PvTheme &t) {
            return error ? PvText::xs(t.ink(PvFixed::color(PvFixed::red600))) : PvText::helper(t.textMuted);
        }, 0);
        _message->setContentsMargins(PvSpace::none, 5, PvSpace::none, PvSpace::none);
        v->addWidget(_message);
    }
    connect(&PvThemeHost::instance(), &PvThemeHost::themeChanged, _box, qOverload<>(&QWidget::update));
    connect(&PvI18n::instance(), &PvI18n::changed, _box, qOverload<>(&QWidget::update));
}

bool PvSelect::isEnabledSelect() const { return _options.enabled; }

qreal PvSelect::boxHeight() const
{
    if (auto row = PvControlHeight::of(this))
        return *row;
    return (_options.dense ? 36 : 42) + (pvMobileFormStyleOf(this) ? 6 : 0);
}

void PvSelect::showEvent(QShowEvent *event)
{
    // The row height and the phone look come from where the select was placed.
    _box->setFixedHeight(int(boxHeight()));
    if (!_leading)
        updateLeading();
    QWidget::showEvent(event);
}

void PvSelect::setValue(std::optional<QVariant> value)
{
    _value = std::move(value);
    updateLeading();
    _box->update();
}

void PvSelect::setItems(std::vector<PvSelectItem> items)
{
    _items = std::move(items);
    updateLeading();
    _box->update();
}

void PvSelect::updateLeading()
{
    delete _leading;
    _leading = nullptr;
    const PvSelectItem *item = chosen();
    if (!item || !item->leading)
        return;
    _leading = item->leading();
    _leading->setParent(_box);
    _leading->setAttribute(Qt::WA_TransparentForMouseEvents);
    const QSize s = _leading->sizeHint();
    const int x = pvMobileFormStyleOf(this) ? 14 : 12;
    _leading->setGeometry(x, (_box->height() - s.height()) / 2, s.width(), s.height());
    _leading->show();
}

const PvSelectItem *PvSelect::chosen() const
{
    if (!_value)
        return nullptr;
    for (const PvSelectItem &it : _items)
        if (it.id == *_value)
            return &it;
    return nullptr;
}

QRect PvSelect::clearRect() const
{
    if (!_options.clearable || !chosen() || !isEnabledSelect())
        return {};
    const int right = _box->width() - 10 - 18 - 4;
    return QRect(right - 14, (_box->height() - 14) / 2, 14, 14);
}

void PvSelect::open()
{
    if (!isEnabledSelect() || _open)
        return;
    detach(openList(), QStringLiteral("select list"));
}

QCoro::Task<void> PvSelect::openList()
{
    QPointer<PvSelect> self(this);
    _open = true;
    _box->update();
    PvPopoverOptions popover;
    popover.matchAnchorWidth = true;
    popover.minWidth = _options.menuMinWidth.value_or(_options.searchable ? 320 : 0);
    popover.maxHeight = _options.menuMaxHeight + (_options.searchable ? 56 : 0);
    std::vector<PvSelectItem> items = _items;
    std::optional<QVariant> value = _value;
    PvSelectOptions options = _options;
    auto pending = showPvPopover(_box, [items, value, options] { return new SelectMenu(items, value, options); },
                                 popover);
    const std::optional<QVariant> result = co_await std::move(pending);
    if (!self)
        co_return;
    _open = false;
    _box->update();
    if (!result)
        co_return;
    const QVariantMap map = result->toMap();
    if (map.contains(QStringLiteral("value"))) {
        if (_onChanged)
            _onChanged(map.value(QStringLiteral("value")));
        co_return;
    }
    if (!_options.onCreate)
        co_return;
    auto creating = _options.onCreate(map.value(QStringLiteral("create")).toString());
    const std::optional<QVariant> created = co_await std::move(creating);
    if (!self || !created)
        co_return;
    if (_onChanged)
        _onChanged(*created);
}

void PvSelect::paintBox()
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(_box);
    p.setRenderHint(QPainter::Antialiasing);
    const bool enabled = isEnabledSelect();
    const bool rowHeight = PvControlHeight::of(this).has_value();
    const bool phone = pvMobileFormStyleOf(this);
    QColor border = phone ? QColor() : _hover->hovered() ? t.borderStrong : t.inputBorder;
    if (!_options.error.isEmpty())
        border = PvFixed::color(PvFixed::red500);
    else if (_open || _box->hasFocus())
        border = phone ? PvFixed::color(PvFixed::violet600) : t.focusRing;
    const qreal bw = _open ? 1.5 : 1;
    const qreal radius = rowHeight ? 16 : phone ? 14 : PvRadius::rMd;
    const QPainterPath path = pvRoundedPath(QRectF(_box->rect()).adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2), radius);
    if (rowHeight && !t.isDark && !phone)
        pvPaintShadow(p, path, PvFixed::color(PvFixed::shadowSmall), {0, 1}, 2);
    const bool focused = _open || _box->hasFocus();
    if (_options.boxLook && _options.error.isEmpty())
        border = _options.boxLook->border(focused);
    QColor fill = phone ? pvMobileFormFill(t, enabled) : enabled ? t.inputFill : t.surfaceAlt;
    if (_options.boxLook)
        fill = _options.boxLook->fill(focused, _hover->hovered());
    p.fillPath(path, (*_look)(0, fill));
    if (border.isValid()) {
        p.setPen(QPen((*_look)(1, border), bw));
        p.drawPath(path);
    }
    qreal x = phone ? 14 : 12;
    const PvSelectItem *item = chosen();
    const qreal cy = _box->height() / 2.0;
    const bool itemMark = item && (item->leading || item->icon);
    if (_options.icon && !itemMark) {
        pvPaintIcon(p, QRectF(x, cy - 7, 14, 14), *_options.icon, 14, t.textFaint);
        x += 22;
    }
    if (_leading) {
        _leading->move(int(x), (_box->height() - _leading->height()) / 2);
        x += _leading->width() + 8;
    } else if (item && item->icon) {
        pvPaintIcon(p, QRectF(x, cy - 7, 14, 14), *item->icon, 14, t.textMuted);
        x += 22;
    }
    qreal right = _box->width() - 10 - 18;
    const QRect clear = clearRect();
    if (!clear.isEmpty()) {
        pvPaintIcon(p, clear, PvIcons::close, 14, t.textFaint);
        right = clear.left() - 4;
    }
    QColor ink = item ? (enabled ? t.text : t.textMuted) : t.textFaint;
    if (_options.boxLook)
        ink = item && enabled ? _options.boxLook->text : _options.boxLook->faint;
    const PvTextStyle style = phone ? PvText::poppins({.color = ink, .letterSpacing = -0.2, .size = 15.5}) : PvText::sm(ink);
    pvDrawText(p, QRectF(x, 0, std::max<qreal>(0, right - x - 4), _box->height()), style,
               item ? item->name : pv::tr(_options.placeholder));
    // The chevron turns half a turn while the list is open.
    p.save();
    p.translate(_box->width() - 10 - 9, cy);
    if (_open)
        p.rotate(180);
    pvPaintIcon(p, QRectF(-9, -9, 18, 18), PvIcons::expandMore, 18, _options.boxLook ? _options.boxLook->faint : t.textFaint);
    p.restore();
}

bool PvSelect::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != _box)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint:
        paintBox();
        return true;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        _box->update();
        break;
    case QEvent::MouseButtonRelease: {
        auto *me = static_cast<QMouseEvent *>(event);
        if (me->button() != Qt::LeftButton || !isEnabledSelect() || !_box->rect().contains(me->position().toPoint()))
            break;
        if (clearRect().adjusted(-4, -4, 4, 4).contains(me->position().toPoint())) {
            if (_onChanged)
                _onChanged(std::nullopt);
        } else {
            open();
        }
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
            open();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pv
