#include "ui/rich_text/pv_rich_text_editor.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "theme/pv_radius.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/accessibility/pv_accessible.h"
#include "ui/components/button.h"
#include "ui/components/hover.h"
#include "ui/components/icon.h"
#include "ui/components/overlay_host.h"
#include "ui/components/paint_utils.h"
#include "ui/components/popover.h"
#include "ui/components/text_field.h"
#include "ui/rich_text/pv_rich_text_controller.h"
#include "ui/rich_text/pv_rich_text_field.h"
#include "ui/rich_text/pv_rich_text_styles.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QLineEdit>
#include <QScrollBar>
#include <QPainter>
#include <QVBoxLayout>
#include <QtMath>

namespace pv {

namespace {

// Glyphs of the toolbar, from the material icon set.
PvIconData materialGlyph(char32_t code) { return PvIconData{code, PvIconData::Font::material}; }

const QStringList kRichFonts = {QStringLiteral("DM Sans"), QStringLiteral("Inter"), QStringLiteral("Poppins"),
                                QStringLiteral("Arial"), QStringLiteral("Helvetica"), QStringLiteral("Times New Roman"),
                                QStringLiteral("Georgia"), QStringLiteral("Courier New"), QStringLiteral("Verdana")};
const QStringList kRichPalette = {QStringLiteral("#000000"), QStringLiteral("#374151"), QStringLiteral("#ef4444"),
                                  QStringLiteral("#f59e0b"), QStringLiteral("#10b981"), QStringLiteral("#3b82f6"),
                                  QStringLiteral("#6366f1"), QStringLiteral("#8b5cf6"), QStringLiteral("#ec4899"),
                                  QStringLiteral("#ffffff")};

QString sizeLabel(std::optional<int> level)
{
    return QString::number(qRound(pvRichSizePx(level).value_or(16))) + QStringLiteral("px");
}

// A toolbar control: a 28×26 glyph button, or a chip with a label and a chevron.
// A Qt button, so that screen readers meet a pressable button (checkable for
// the on/off styles) rather than a pane; it never takes the focus from the text.
class RichToolControl : public QAbstractButton
{
public:
    RichToolControl(QString name, std::optional<PvIconData> glyph, qreal width, std::function<void()> onTap,
                    QWidget *parent, bool toggles = false)
        : QAbstractButton(parent), _name(std::move(name)), _glyph(glyph), _hover(new PvHover(this))
    {
        setFixedSize(qCeil(width), 26);
        setFocusPolicy(Qt::NoFocus);
        setCheckable(toggles);
        _hover->setTappable(true);
        if (toggles) {
            // A click and a screen reader's toggle both arrive here; the caret's
            // style then decides the state, not Qt's own flip.
            connect(this, &QAbstractButton::toggled, this, [this, onTap = std::move(onTap)] {
                if (_syncing)
                    return;
                onTap();
                syncChecked();
            });
        } else {
            connect(this, &QAbstractButton::clicked, this, std::move(onTap));
        }
        connect(_hover, &PvHover::changed, this, qOverload<>(&QWidget::update));
        setObjectName(_name);
    }
    const QString &name() const { return _name; }
    void setActive(bool active)
    {
        if (active != _active) {
            _active = active;
            update();
        }
        syncChecked();
    }
    bool active() const { return _active; }
    void setChipLabel(const QString &label)
    {
        if (label != _label) {
            _label = label;
            setAccessibleName(label);
            update();
        }
    }
    const QString &chipLabel() const { return _label; }
    void setColourBar(std::optional<QColor> colour)
    {
        _bar = colour;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box(0, 0, width(), height());
        const bool chip = !_glyph && !_bar;
        const QPainterPath shape = pvRoundedPath(chip ? box.adjusted(0.5, 0.5, -0.5, -0.5) : box, 6);
        if (_active)
            p.fillPath(shape, t.accentSoft);
        else if (_hover->hovered())
            p.fillPath(shape, t.hover);
        if (chip) {
            p.setPen(QPen(t.border, 1));
            p.drawPath(shape);
            pvDrawText(p, QRectF(8, 0, width() - 8 - 4 - 14, height()), PvText::xs(t.textSecondary, 500), _label);
            pvPaintIcon(p, QRectF(width() - 4 - 14, 0, 14, height()), materialGlyph(0xE5CF), 14, t.textFaint);
            return;
        }
        if (_bar) {
            pvPaintIcon(p, QRectF(0, 2, width(), 16), materialGlyph(0xE23C), 16, t.textSecondary);
            p.fillPath(pvRoundedPath(QRectF((width() - 14) / 2.0, 19, 14, 3), 2), *_bar);
            return;
        }
        pvPaintIcon(p, box, *_glyph, 16, _active ? t.accent : t.textSecondary);
    }

private:
    void syncChecked()
    {
        if (!isCheckable() || isChecked() == _active)
            return;
        _syncing = true;
        setChecked(_active);
        _syncing = false;
    }

    QString _name;
    std::optional<PvIconData> _glyph;
    std::optional<QColor> _bar;
    QString _label;
    bool _active = false;
    bool _syncing = false;
    PvHover *_hover;
};

// A 1×18 bar between groups of controls.
class RichToolSeparator : public QWidget
{
public:
    explicit RichToolSeparator(QWidget *parent) : QWidget(parent) { setFixedSize(7, 18); }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(QRectF(3, 0, 1, 18), PvTheme::of(this).divider); }
};

// One row of a menu: its label, an optional trailing note; closes the menu with its value.
class RichMenuRow : public QWidget
{
public:
    RichMenuRow(const QString &label, PvTextStyle style, QString trailing, QVariant value, QWidget *parent = nullptr)
        : QWidget(parent), _label(label), _style(std::move(style)), _trailing(std::move(trailing)),
          _hover(new PvHover(this))
    {
        setObjectName(label);
        setFixedHeight(qCeil(std::max<qreal>(_style.lineHeightPx(), 16) + 14));
        _hover->setOnTap([this, value] { PvOverlayEntry::popFrom(this, value); });
        _hover->setOnHoverChanged([this](bool) { update(); });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (_hover->hovered())
            p.fillPath(pvRoundedPath(QRectF(rect()), PvRadius::rBase), t.accentSoft);
        const PvTextStyle trailingStyle = PvText::xs(t.textMuted, 600);
        const qreal trailingWidth = _trailing.isEmpty() ? 0 : pvTextWidth(trailingStyle, _trailing) + 8;
        pvDrawText(p, QRectF(10, 0, width() - 20 - trailingWidth, height()), _style, _label);
        if (!_trailing.isEmpty())
            pvDrawText(p, QRectF(width() - 10 - trailingWidth, 0, trailingWidth, height()), trailingStyle, _trailing,
                       Qt::AlignRight | Qt::AlignVCenter);
    }

private:
    QString _label;
    PvTextStyle _style;
    QString _trailing;
    PvHover *_hover;
};

// A colour of the palette menu.
class RichSwatch : public QWidget
{
public:
    RichSwatch(const QString &hex, QWidget *parent = nullptr) : QWidget(parent), _hex(hex), _hover(new PvHover(this))
    {
        setObjectName(hex);
        setFixedSize(24, 24);
        _hover->setOnTap([this] { PvOverlayEntry::popFrom(this, _hex); });
        _hover->setOnHoverChanged([this](bool) { update(); });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal w = _hover->hovered() ? 2 : 1;
        const QPainterPath shape = pvRoundedPath(QRectF(rect()).adjusted(w / 2, w / 2, -w / 2, -w / 2), 6);
        p.fillPath(shape, pvRichHexColor(_hex).value_or(t.text));
        p.setPen(QPen(_hover->hovered() ? t.accent : t.border, w));
        p.drawPath(shape);
    }

private:
    QString _hex;
    PvHover *_hover;
};

QWidget *column(const QList<QWidget *> &rows, int spacing = 0)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget *row : rows)
        layout->addWidget(row);
    return box;
}

QCoro::Task<void> runMenu(QPointer<PvRichTextEditor> editor, QPointer<QWidget> anchor, std::function<QWidget *()> build,
                          qreal width, std::function<void(PvRichTextController &, const QVariant &)> apply)
{
    if (!anchor)
        co_return;
    PvPopoverOptions options;
    options.width = width;
    auto showing = showPvPopover(anchor, std::move(build), options);
    const std::optional<QVariant> value = co_await std::move(showing);
    if (!value || !editor || !editor->controller())
        co_return;
    apply(*editor->controller(), *value);
}

} // namespace

std::optional<std::optional<QString>> pvRichLinkChoice(const std::optional<QString> &typed)
{
    if (!typed)
        return std::nullopt;
    const QString address = typed->trimmed();
    if (address.isEmpty() || address == QLatin1String("https://"))
        return std::optional<QString>();
    return std::optional<QString>(address);
}

// The formatting controls, wrapping onto more lines when narrow.
class RichToolbar : public QWidget
{
public:
    RichToolbar(PvRichTextEditor *editor, bool compact) : QWidget(editor), _editor(editor)
    {
        auto button = [this](const QString &name, char32_t glyph, const QString &tip, std::function<void()> tap,
                             bool toggles = false) {
            auto *c = new RichToolControl(name, materialGlyph(glyph), 28, std::move(tap), this, toggles);
            c->setToolTip(pv::tr(tip));
            pvBindAccessibleText(c, [tip] { return pv::tr(tip); });
            _items.append(c);
            _controls.append(c);
            return c;
        };
        auto separator = [this] { _items.append(new RichToolSeparator(this)); };
        auto ctrl = [this] { return _editor->controller(); };
        button(QStringLiteral("bold"), 0xE238, QStringLiteral("Gras (Ctrl+B)"), [ctrl] { if (ctrl()) ctrl()->toggle(PvRichAttr::bold); }, true);
        button(QStringLiteral("italic"), 0xE23F, QStringLiteral("Italique (Ctrl+I)"), [ctrl] { if (ctrl()) ctrl()->toggle(PvRichAttr::italic); }, true);
        button(QStringLiteral("underline"), 0xE249, QStringLiteral("Souligné (Ctrl+U)"), [ctrl] { if (ctrl()) ctrl()->toggle(PvRichAttr::underline); }, true);
        button(QStringLiteral("strike"), 0xE257, QStringLiteral("Barré"), [ctrl] { if (ctrl()) ctrl()->toggle(PvRichAttr::strike); }, true);
        separator();
        auto *colour = new RichToolControl(QStringLiteral("colour"), std::nullopt, 28, [this] { _editor->openPaletteMenu(); }, this);
        colour->setToolTip(pv::tr(QStringLiteral("Couleur du texte")));
        pvBindAccessibleText(colour, [] { return pv::tr(QStringLiteral("Couleur du texte")); });
        colour->setColourBar(QColor());
        _items.append(colour);
        _controls.append(colour);
        auto chip = [this](const QString &name, qreal width, std::function<void()> tap) {
            auto *c = new RichToolControl(name, std::nullopt, width, std::move(tap), this);
            _items.append(c);
            _controls.append(c);
        };
        if (!compact) {
            separator();
            chip(QStringLiteral("font"), 96, [this] { _editor->openFontMenu(); });
        }
        chip(QStringLiteral("size"), 58, [this] { _editor->openSizeMenu(); });
        separator();
        button(QStringLiteral("ul"), 0xE241, QStringLiteral("Liste à puces"), [ctrl] { if (ctrl()) ctrl()->toggleList(QStringLiteral("ul")); }, true);
        button(QStringLiteral("ol"), 0xE242, QStringLiteral("Liste numérotée"), [ctrl] { if (ctrl()) ctrl()->toggleList(QStringLiteral("ol")); }, true);
        if (!compact) {
            separator();
            button(QStringLiteral("left"), 0xE236, QStringLiteral("Aligner à gauche"), [ctrl] { if (ctrl()) ctrl()->setAlign(std::nullopt); }, true);
            button(QStringLiteral("center"), 0xE234, QStringLiteral("Centrer"), [ctrl] { if (ctrl()) ctrl()->setAlign(QStringLiteral("center")); }, true);
            button(QStringLiteral("right"), 0xE237, QStringLiteral("Aligner à droite"), [ctrl] { if (ctrl()) ctrl()->setAlign(QStringLiteral("right")); }, true);
            button(QStringLiteral("justify"), 0xE235, QStringLiteral("Justifier"), [ctrl] { if (ctrl()) ctrl()->setAlign(QStringLiteral("justify")); }, true);
        }
        separator();
        button(QStringLiteral("link"), 0xE157, QStringLiteral("Lien"), [this] { _editor->openLinkMenu(); });
        button(QStringLiteral("clear"), 0xE239, QStringLiteral("Effacer la mise en forme"), [ctrl] { if (ctrl()) ctrl()->clearFormatting(); });
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    QWidget *control(const QString &name) const
    {
        for (RichToolControl *c : _controls)
            if (c->name() == name)
                return c;
        return nullptr;
    }
    QStringList names() const
    {
        QStringList out;
        for (QWidget *item : _items)
            out.append(item->objectName().isEmpty() ? QStringLiteral("|") : item->objectName());
        return out;
    }

    void refresh(const PvRunStyle &style, const PvParagraphStyle &paragraph)
    {
        const PvTheme &t = PvTheme::of(this);
        auto set = [this](const char *name, bool on) {
            if (auto *c = static_cast<RichToolControl *>(control(QLatin1String(name))))
                c->setActive(on);
        };
        set("bold", style.bold);
        set("italic", style.italic);
        set("underline", style.underline);
        set("strike", style.strike);
        set("ul", paragraph.list == QLatin1String("ul"));
        set("ol", paragraph.list == QLatin1String("ol"));
        set("left", !paragraph.align || paragraph.align == QLatin1String("left"));
        set("center", paragraph.align == QLatin1String("center"));
        set("right", paragraph.align == QLatin1String("right"));
        set("justify", paragraph.align == QLatin1String("justify"));
        set("link", style.link.has_value());
        if (auto *c = static_cast<RichToolControl *>(control(QStringLiteral("colour"))))
            c->setColourBar(pvRichHexColor(style.color).value_or(t.text));
        if (auto *c = static_cast<RichToolControl *>(control(QStringLiteral("font"))))
            c->setChipLabel(style.fontFamily.value_or(pv::tr(QStringLiteral("Police"))));
        if (auto *c = static_cast<RichToolControl *>(control(QStringLiteral("size"))))
            c->setChipLabel(sizeLabel(style.fontSize));
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return place(width, false); }
    QSize sizeHint() const override { return QSize(520, heightForWidth(520)); }
    QSize minimumSizeHint() const override { return QSize(60, heightForWidth(60)); }

protected:
    void resizeEvent(QResizeEvent *) override { place(width(), true); }
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = PvTheme::of(this);
        QPainter(this).fillRect(rect(), pvAlpha(t.surfaceAlt, t.isDark ? 0.5 : 0.7));
    }

private:
    // Lays the controls out in wrapping lines; returns the height used.
    int place(int width, bool apply) const
    {
        int x = 6, y = 4, line = 0;
        for (QWidget *item : _items) {
            const QSize s = item->size();
            if (x > 6 && x + s.width() > width - 6) {
                x = 6;
                y += line + 2;
                line = 0;
            }
            if (apply)
                item->move(x, y + (26 - s.height()) / 2);
            x += s.width() + 1;
            line = std::max(line, 26);
        }
        return y + line + 4;
    }

    PvRichTextEditor *_editor;
    QList<QWidget *> _items;
    QList<RichToolControl *> _controls;
};

PvRichTextEditor::PvRichTextEditor(PvRichTextController *controller, PvRichTextEditorOptions options, QWidget *parent)
    : QWidget(parent), _options(std::move(options))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(6);
    if (_options.label)
        outer->addWidget(new PvFieldLabel(*_options.label));
    _frame = new QWidget(this);
    _frame->setAttribute(Qt::WA_TranslucentBackground);
    auto *inner = new QVBoxLayout(_frame);
    inner->setContentsMargins(1, 1, 1, 1);
    inner->setSpacing(0);
    _toolbar = new RichToolbar(this, _options.compactToolbar);
    inner->addWidget(_toolbar);
    auto *divider = new QWidget(_frame);
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    QPalette dividerPalette = divider->palette();
    dividerPalette.setColor(QPalette::Window, PvTheme::of(this).divider);
    divider->setPalette(dividerPalette);
    inner->addWidget(divider);
    _field = new PvRichTextField(controller, _frame);
    const int vertical = _options.dense ? 8 : 10;
    // The application style sheet pads text boxes; this field has its own padding.
    _field->setStyleSheet(QStringLiteral("QTextEdit { padding: 0px; border: none; background: transparent; }"));
    _field->setPadding(12 - 4, vertical - 4);
    _field->document()->setDocumentMargin(4);
    _field->setPlaceholderText(pv::tr(_options.hint.value_or(QStringLiteral("Saisissez votre texte..."))));
    QPalette fieldPalette = _field->palette();
    fieldPalette.setColor(QPalette::Base, Qt::transparent);
    fieldPalette.setColor(QPalette::Text, PvTheme::of(this).text);
    fieldPalette.setColor(QPalette::PlaceholderText, PvTheme::of(this).textFaint);
    _field->setPalette(fieldPalette);
    _field->viewport()->setAutoFillBackground(false);
    _field->installEventFilter(this);
    inner->addWidget(_field);
    outer->addWidget(_frame);
    connect(_field, &PvRichTextField::edited, this, [this] {
        if (_options.onChanged && _controller)
            _options.onChanged(_controller->html());
    });
    // The field grows with its laid-out content (which follows its width).
    connect(_field->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &PvRichTextEditor::fitHeight);
    _field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setController(controller);
    fitHeight();
}

PvRichTextEditor::~PvRichTextEditor() = default;

void PvRichTextEditor::setController(PvRichTextController *controller)
{
    if (_subscription)
        disconnect(_subscription);
    _controller = controller;
    if (_controller)
        _subscription = connect(_controller, &PvRichTextController::changed, this, &PvRichTextEditor::refresh);
    if (_field->controller() != controller)
        _field->setController(controller);
    refresh();
}

QWidget *PvRichTextEditor::control(const QString &name) const { return _toolbar->control(name); }
QStringList PvRichTextEditor::controlNames() const { return _toolbar->names(); }

void PvRichTextEditor::refresh()
{
    if (_controller)
        _toolbar->refresh(_controller->currentStyle(), _controller->currentParagraph());
    update();
}

void PvRichTextEditor::fitHeight()
{
    // As tall as the content between the minimum and maximum number of lines.
    const qreal line = PvText::sm().lineHeightPx();
    const int vertical = ((_options.dense ? 8 : 10) - 4) * 2;
    const qreal content = _field->document()->documentLayout()->documentSize().height();
    const qreal lines = std::clamp(content, line * _options.minLines + 8, line * _options.maxLines + 8);
    const bool scrolls = content > line * _options.maxLines + 8;
    _field->setFixedHeight(qCeil(lines + vertical) + 1);
    _field->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    if (!scrolls)
        _field->verticalScrollBar()->setValue(0); // a scroll left from a narrower layout
    updateGeometry();
}

bool PvRichTextEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _field && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        _focused = event->type() == QEvent::FocusIn;
        update();
    }
    return QWidget::eventFilter(watched, event);
}

void PvRichTextEditor::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = _focused ? 1.5 : 1;
    const QRectF frame = QRectF(_frame->geometry()).adjusted(w / 2, w / 2, -w / 2, -w / 2);
    const QPainterPath shape = pvRoundedPath(frame, PvRadius::rMd);
    p.fillPath(shape, t.inputFill);
    // The toolbar's band, clipped to the frame's top corners.
    p.save();
    p.setClipPath(shape);
    p.fillRect(QRectF(_toolbar->geometry()).translated(_frame->pos()), pvAlpha(t.surfaceAlt, t.isDark ? 0.5 : 0.7));
    p.restore();
    p.setPen(QPen(_focused ? t.focusRing : t.inputBorder, w));
    p.drawPath(shape);
}

void PvRichTextEditor::openLinkMenu()
{
    const QString current = _controller ? _controller->currentStyle().link.value_or(QStringLiteral("https://"))
                                        : QStringLiteral("https://");
    auto build = [current]() -> QWidget * {
        PvTextFieldOptions o;
        o.label = QStringLiteral("Adresse du lien");
        o.hint = QStringLiteral("https://");
        o.initialValue = current;
        auto *field = new PvTextField(o);
        field->setObjectName(QStringLiteral("address"));
        QPointer<PvTextField> guard(field);
        QObject::connect(field->input(), &QLineEdit::returnPressed, field,
                         [guard] { if (guard) PvOverlayEntry::popFrom(guard, guard->text()); });
        auto *row = new QWidget;
        auto *buttons = new QHBoxLayout(row);
        buttons->setContentsMargins(0, 8, 0, 0);
        buttons->setSpacing(6);
        buttons->addStretch(1);
        auto *remove = new PvButton(QStringLiteral("Retirer"), {}, {.variant = PvButtonVariant::ghost, .size = PvButtonSize::sm});
        remove->setObjectName(QStringLiteral("remove"));
        QPointer<QWidget> removeGuard(remove);
        remove->setOnPressed([removeGuard] { if (removeGuard) PvOverlayEntry::popFrom(removeGuard, QString()); });
        auto *apply = new PvButton(QStringLiteral("Appliquer"), {}, {.variant = PvButtonVariant::primary, .size = PvButtonSize::sm});
        apply->setObjectName(QStringLiteral("apply"));
        apply->setOnPressed([guard] { if (guard) PvOverlayEntry::popFrom(guard, guard->text()); });
        buttons->addWidget(remove);
        buttons->addWidget(apply);
        QMetaObject::invokeMethod(field->input(), qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
        return new PvPopoverPanel(column({field, row}), QMargins(10, 10, 10, 10), 20);
    };
    detach(runMenu(this, control(QStringLiteral("link")), build, 300,
                   [](PvRichTextController &c, const QVariant &value) {
                       if (const auto choice = pvRichLinkChoice(value.toString()))
                           c.setLink(*choice);
                   }),
           QStringLiteral("link menu"));
}

void PvRichTextEditor::openSizeMenu()
{
    auto build = []() -> QWidget * {
        QList<QWidget *> rows;
        const PvTheme &t = PvTheme::of();
        for (const auto &[level, px] : pvRichSizeLevels()) {
            PvTextStyle style = PvText::sans(std::min<qreal>(px, 18), t.text);
            style.family = PvText::interFamily();
            const QString trailing = level <= 2 ? QStringLiteral("S") : level <= 4 ? QStringLiteral("M") : QStringLiteral("L");
            rows.append(new RichMenuRow(QString::number(qRound(px)) + QStringLiteral("px"), style, trailing, level));
        }
        return new PvPopoverPanel(column(rows), QMargins(6, 6, 6, 6), 20);
    };
    detach(runMenu(this, control(QStringLiteral("size")), build, 140,
                   [](PvRichTextController &c, const QVariant &value) {
                       const int level = value.toInt();
                       c.setFontSize(level == 3 ? std::nullopt : std::optional<int>(level)); // 16 px is the body size
                   }),
           QStringLiteral("size menu"));
}

void PvRichTextEditor::openFontMenu()
{
    auto build = []() -> QWidget * {
        const PvTheme &t = PvTheme::of();
        QList<QWidget *> rows{new RichMenuRow(pv::tr(QStringLiteral("Par défaut")), PvText::sm(t.text), {}, QString())};
        for (const QString &font : kRichFonts)
            rows.append(new RichMenuRow(font, pvRichFontStyle(font, t.text, 13), {}, font));
        return new PvPopoverPanel(column(rows), QMargins(6, 6, 6, 6), 20);
    };
    detach(runMenu(this, control(QStringLiteral("font")), build, 200,
                   [](PvRichTextController &c, const QVariant &value) {
                       const QString font = value.toString();
                       c.setFontFamily(font.isEmpty() ? std::nullopt : std::optional<QString>(font));
                   }),
           QStringLiteral("font menu"));
}

void PvRichTextEditor::openPaletteMenu()
{
    auto build = []() -> QWidget * {
        auto *grid = new QWidget;
        auto *layout = new QGridLayout(grid);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(6);
        for (int i = 0; i < kRichPalette.size(); ++i)
            layout->addWidget(new RichSwatch(kRichPalette.at(i)), i / 5, i % 5);
        return new PvPopoverPanel(grid, QMargins(8, 8, 8, 8), 20);
    };
    detach(runMenu(this, control(QStringLiteral("colour")), build, 176,
                   [](PvRichTextController &c, const QVariant &value) {
                       const QString hex = value.toString();
                       c.setColor(hex == QLatin1String("#000000") ? std::nullopt : std::optional<QString>(hex));
                   }),
           QStringLiteral("palette menu"));
}

} // namespace pv
