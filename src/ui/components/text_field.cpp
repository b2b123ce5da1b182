#include "ui/components/text_field.h"

#include "core/i18n/pv_i18n.h"
#include "theme/pv_control_height.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_data.h"
#include "theme/pv_theme_host.h"
#include "ui/accessibility/pv_accessible.h"
#include "ui/components/button.h"
#include "ui/components/hover.h"
#include "ui/components/label.h"
#include "ui/components/markers.h"
#include "ui/components/motion.h"
#include "ui/components/paint_utils.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTextLayout>
#include <QValidator>
#include <QPlainTextEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace pv {

namespace {

QColor labelColor(const PvTheme &t) { return t.isDark ? t.textSecondary : PvFixed::color(PvFixed::gray700); }

PvTextStyle labelStyle(const QWidget *w)
{
    const PvTheme &t = PvTheme::of(w);
    if (pvMobileFormStyleOf(w))
        return PvText::poppins({.color = t.textMuted, .size = 12.5, .weight = 500});
    return PvText::label(labelColor(t));
}

// The input's text: Inter 14, or Poppins 15.5 in the phone look.
PvTextStyle inputStyle(const QWidget *w, const QColor &ink)
{
    if (pvMobileFormStyleOf(w))
        return PvText::poppins({.color = ink, .letterSpacing = -0.2, .size = 15.5});
    return PvText::sm(ink);
}

// The painted box around the input: fill, border by state, radius 12.
class FieldBox : public QWidget
{
public:
    FieldBox(QLineEdit *input, const PvTextFieldOptions *options)
        : _input(input), _options(options), _hover(new PvHover(this))
    {
        connect(_hover, &PvHover::changed, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool enabled = _options->enabled;
        const bool focused = _input->hasFocus();
        const bool phone = pvMobileFormStyleOf(this);
        const bool error = !_options->error.isEmpty();
        // Borders by state; the phone look has none at rest.
        QColor border = phone ? QColor() : t.inputBorder;
        qreal width = 1;
        if (!enabled)
            border = phone && error ? PvFixed::color(PvFixed::red500) : phone ? QColor() : t.border;
        else if (error) {
            border = PvFixed::color(PvFixed::red500);
            width = focused ? 1.5 : 1;
        } else if (focused) {
            border = phone ? PvFixed::color(PvFixed::violet600) : t.focusRing;
            width = 1.5;
        }
        const QPainterPath path =
            pvRoundedPath(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), phone ? 14 : PvRadius::rMd);
        QColor fill = enabled ? t.inputFill : t.surfaceAlt;
        if (_options->fillColor)
            fill = *_options->fillColor;
        else if (phone)
            fill = pvMobileFormFill(t, enabled);
        p.fillPath(path, _look(0, fill));
        if (border.isValid()) {
            p.setPen(QPen(_look(1, border), width));
            p.drawPath(path);
        }
    }

private:
    QLineEdit *_input;
    const PvTextFieldOptions *_options;
    PvHover *_hover;
    PvLookTween _look{this}; // focus and error colours ease over 150 ms
};

} // namespace

PvFieldLabel::PvFieldLabel(const QString &text, bool required, QWidget *trailing, QWidget *parent)
    : QWidget(parent), _text(text), _required(required), _trailing(trailing)
{
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(PvSpace::none, PvSpace::none, PvSpace::none, PvSpace::s1_5);
    l->addStretch(1);
    if (trailing) {
        l->addSpacing(PvSpace::s2);
        l->addWidget(trailing, 0, Qt::AlignTop);
    }
    setAccessibleName(shownText());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    connect(&PvI18n::instance(), &PvI18n::changed, this, qOverload<>(&QWidget::update));
}

QString PvFieldLabel::shownText() const { return pv::tr(_text) + (_required ? QStringLiteral(" *") : QString()); }

qreal PvFieldLabel::lineHeight() const
{
    const PvTextStyle s = labelStyle(this);
    return std::max<qreal>(s.lineHeightPx(), QFontMetricsF(s.font()).height());
}

bool PvFieldLabel::wraps() const { return PvFieldLabelWrap::of(this); }

QSize PvFieldLabel::sizeHint() const
{
    const PvTextStyle s = labelStyle(this);
    const int trailing = _trailing ? _trailing->sizeHint().width() + 8 : 0;
    const int h = qCeil(std::max<qreal>(lineHeight(), _trailing ? _trailing->sizeHint().height() : 0)) + 6;
    return QSize(qCeil(pvTextWidth(s, shownText())) + trailing, h);
}

QSize PvFieldLabel::minimumSizeHint() const
{
    return QSize(_trailing ? _trailing->sizeHint().width() + 8 : 0, sizeHint().height());
}

bool PvFieldLabel::hasHeightForWidth() const { return wraps(); }

void PvFieldLabel::resizeEvent(QResizeEvent *event)
{
    // A wrapping label asks for the lines its width needs, whatever layout holds it.
    const int want = wraps() ? heightForWidth(width()) : 0;
    if (minimumHeight() != want)
        setMinimumHeight(want);
    QWidget::resizeEvent(event);
}

int PvFieldLabel::heightForWidth(int width) const
{
    if (!wraps())
        return sizeHint().height();
    const qreal textW = std::max(1, width - (_trailing ? _trailing->sizeHint().width() + 8 : 0));
    const QFontMetricsF fm(labelStyle(this).font());
    const QRectF r = fm.boundingRect(QRectF(0, 0, textW, 1e6), Qt::TextWordWrap, shownText());
    return qCeil(std::max(r.height(), lineHeight())) + 6;
}

void PvFieldLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const PvTextStyle style = labelStyle(this);
    const PvTextStyle star = PvText::label(PvFixed::color(PvFixed::red500));
    const QString main = pv::tr(_text);
    const qreal right = _trailing ? _trailing->geometry().left() - 8 : width();
    const QRectF box(0, 0, std::max<qreal>(0, right), height() - 6);
    const qreal starW = _required ? pvTextWidth(style, QStringLiteral(" *")) : 0;
    if (wraps()) {
        // As many lines as the text needs; the star follows the last word.
        pvDrawText(p, box, style, main, Qt::AlignLeft | Qt::AlignTop, 1000);
        if (_required) {
            QTextLayout layout(main, style.font());
            layout.beginLayout();
            qreal lastW = 0, lastY = 0;
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(box.width());
                lastW = line.naturalTextWidth();
                lastY = line.lineNumber() * style.lineHeightPx();
            }
            layout.endLayout();
            pvDrawText(p, QRectF(std::min(lastW, box.width() - starW), lastY, starW + 1, lineHeight()), star,
                       QStringLiteral(" *"), Qt::AlignLeft | Qt::AlignTop);
        }
        return;
    }
    const qreal mainW = pvTextWidth(style, main);
    pvDrawText(p, QRectF(box.left(), box.top(), std::max<qreal>(0, box.width() - starW), lineHeight()), style, main);
    if (_required)
        pvDrawText(p, QRectF(std::min(mainW, box.width() - starW), box.top(), starW + 1, lineHeight()), star,
                   QStringLiteral(" *"));
}

PvTextField::PvTextField(PvTextFieldOptions options, QWidget *parent)
    : QWidget(parent), _options(std::move(options))
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(QMargins());
    v->setSpacing(PvSpace::none);
    if (!_options.label.isEmpty())
        v->addWidget(new PvFieldLabel(_options.label, _options.required, _options.labelTrailing));

    _input = new QLineEdit;
    // The screen reader meets the inner editor: it carries the field's words.
    pvBindAccessibleText(
        _input, [this] { return _options.label.isEmpty() ? pv::tr(_options.hint) : pv::tr(_options.label); },
        [this] { return _message ? _message->text() : QString(); });
    _input->setAlignment(_options.textAlign);
    if (_options.validator) {
        _options.validator->setParent(_input);
        _input->setValidator(_options.validator);
    }
    _input->setFrame(false);
    _input->setText(_options.initialValue);
    _input->setReadOnly(_options.readOnly);
    _input->setEnabled(_options.enabled);
    if (_options.maxLength)
        _input->setMaxLength(*_options.maxLength);
    if (!_options.hint.isEmpty())
        _input->setPlaceholderText(pv::tr(_options.hint));
    if (_options.passwordToggle || _options.obscureText) {
        // A secret: no prediction, no learning, no echo in the input method.
        _input->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText
                                    | Qt::ImhNoAutoUppercase);
        _input->setEchoMode(QLineEdit::Password);
    }
    _input->installEventFilter(this);

    _box = new FieldBox(_input, &_options);
    auto *h = new QHBoxLayout(_box);
    const bool hasPrefix = _options.prefix || _options.prefixIcon;
    h->setContentsMargins(hasPrefix ? PvSpace::s3 : PvSpace::s3_5, PvSpace::none, PvSpace::s3, PvSpace::none);
    h->setSpacing(PvSpace::s2);
    if (_options.prefix)
        h->addWidget(_options.prefix);
    else if (_options.prefixIcon)
        h->addWidget(_prefixIcon = new PvIcon(*_options.prefixIcon, 14));
    h->addWidget(_input, 1);
    if (_options.passwordToggle) {
        PvIconButtonOptions o;
        o.size = 28;
        o.iconSize = 16;
        o.round = true;
        o.tooltip = PV_TR_NOOP(QStringLiteral("Afficher"));
        _toggle = new PvIconButton(PvIcons::visibility, [this] {
            _obscured = !_obscured;
            _input->setEchoMode(_obscured ? QLineEdit::Password : QLineEdit::Normal);
            _toggle->setIcon(_obscured ? PvIcons::visibility : PvIcons::visibilityOff);
            _toggle->setTooltipText(_obscured ? PV_TR_NOOP(QStringLiteral("Afficher")) : PV_TR_NOOP(QStringLiteral("Masquer")));
        }, o);
        h->addWidget(_toggle);
    } else if (_options.suffix) {
        h->addWidget(_options.suffix);
    } else if (_options.suffixIcon) {
        h->addWidget(_suffixIcon = new PvIcon(*_options.suffixIcon, 14));
    } else if (!_options.suffixText.isEmpty()) {
        h->addWidget(new PvLabel(_options.suffixText, [](const PvTheme &t) { return PvText::sm(t.textFaint); }));
    }
    _box->setFixedHeight(_options.dense ? 38 : 44);
    v->addWidget(_box);

    _message = new PvLabel(QString(), [this](const PvTheme &t) {
        if (hasError())
            return PvText::xs(t.ink(PvFixed::color(PvFixed::red600)));
        return PvText::helper(t.textMuted);
    }, 0);
    _message->setContentsMargins(PvSpace::none, 5, PvSpace::none, PvSpace::none);
    v->addWidget(_message);
    updateMessage();

    connect(_input, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (_options.onChanged)
            _options.onChanged(text);
    });
    connect(_input, &QLineEdit::returnPressed, this, [this] {
        if (_options.onSubmitted)
            _options.onSubmitted(_input->text());
    });
    connect(&PvThemeHost::instance(), &PvThemeHost::themeChanged, this, [this] { applyLook(); });
    connect(&PvI18n::instance(), &PvI18n::changed, this, [this] {
        if (!_options.hint.isEmpty())
            _input->setPlaceholderText(pv::tr(_options.hint));
        updateMessage();
    });
    applyLook();
    if (_options.autofocus)
        _input->setFocus(Qt::OtherFocusReason);
}

QString PvTextField::text() const { return _input->text(); }
void PvTextField::setText(const QString &text) { _input->setText(text); }
bool PvTextField::isObscured() const { return _input->echoMode() == QLineEdit::Password; }
QWidget *PvTextField::toggleButton() const { return _toggle; }

void PvTextField::setError(const QString &error)
{
    _options.error = error;
    updateMessage();
    _box->update();
}

void PvTextField::setHelper(const QString &helper)
{
    _options.helper = helper;
    updateMessage();
}

QString PvTextField::messageText() const { return _message->text(); }

void PvTextField::updateMessage()
{
    const QString source = hasError() ? _options.error : _options.helper;
    _message->setText(source.isEmpty() ? QString() : pv::tr(source));
    _message->setVisible(!source.isEmpty());
    pvRefreshAccessibleText(_input);
    _message->setStyleFn([this](const PvTheme &t) {
        if (hasError())
            return PvText::xs(t.ink(PvFixed::color(PvFixed::red600)));
        return PvText::helper(t.textMuted);
    });
}

void PvTextField::applyLook()
{
    const PvTheme &t = PvTheme::of(this);
    QPalette pal = _input->palette();
    const QColor ink = _options.enabled ? t.text : t.textMuted;
    pal.setColor(QPalette::Text, ink);
    pal.setColor(QPalette::Highlight, pvAlpha(t.focusRing, 0.3));
    pal.setColor(QPalette::Disabled, QPalette::Text, t.textMuted);
    pal.setColor(QPalette::PlaceholderText, t.textFaint);
    pal.setColor(QPalette::Base, Qt::transparent);
    _input->setPalette(pal);
    _input->setFont(inputStyle(this, ink).font());
    if (_prefixIcon)
        _prefixIcon->setColor(t.textFaint);
    if (_suffixIcon)
        _suffixIcon->setColor(t.textFaint);
    _input->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;border:none;padding:0px;color:%1;lineedit-password-character:8226;}")
                              .arg(pvCssColor(ink)));
    _box->update();
}

void PvTextField::showEvent(QShowEvent *event)
{
    // An unlabelled one-line field takes the row height of its toolbar.
    qreal pad = pvMobileFormStyleOf(this) ? 13 : _options.dense ? 8 : 11;
    applyLook();
    if (_options.label.isEmpty())
        if (auto row = PvControlHeight::of(this))
            pad = std::clamp<qreal>((*row - 22) / 2, 4, 16);
    _box->setFixedHeight(int(22 + 2 * pad));
    QWidget::showEvent(event);
}

bool PvTextField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _input && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        _box->update();
    if (watched == _input && event->type() == QEvent::MouseButtonRelease && _options.onTap && _options.enabled
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        auto onTap = _options.onTap;
        onTap();
    }
    return QWidget::eventFilter(watched, event);
}

namespace {

class AreaBox : public QWidget
{
public:
    AreaBox(QPlainTextEdit *input, const PvTextAreaOptions *options) : _input(input), _options(options) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool focused = _input->hasFocus();
        QColor border = !_options->enabled ? t.border
                        : !_options->error.isEmpty() ? PvFixed::color(PvFixed::red500)
                        : focused ? t.focusRing : t.inputBorder;
        const qreal w = focused ? 1.5 : 1;
        const QPainterPath path = pvRoundedPath(QRectF(rect()).adjusted(w / 2, w / 2, -w / 2, -w / 2), PvRadius::rMd);
        p.fillPath(path, _options->enabled ? t.inputFill : t.surfaceAlt);
        p.setPen(QPen(border, w));
        p.drawPath(path);
    }

private:
    QPlainTextEdit *_input;
    const PvTextAreaOptions *_options;
};

} // namespace

PvTextArea::PvTextArea(PvTextAreaOptions options, QWidget *parent)
    : QWidget(parent), _options(std::move(options))
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(QMargins());
    v->setSpacing(PvSpace::none);
    if (!_options.label.isEmpty())
        v->addWidget(new PvFieldLabel(_options.label, _options.required));
    _input = new QPlainTextEdit;
    pvBindAccessibleText(_input, [this] { return _options.label.isEmpty() ? pv::tr(_options.hint) : pv::tr(_options.label); },
                         [this] { return _options.error.isEmpty() ? pv::tr(_options.helper) : pv::tr(_options.error); });
    _input->setFrameShape(QFrame::NoFrame);
    _input->setPlainText(_options.initialValue);
    _input->setPlaceholderText(pv::tr(_options.hint));
    _input->setReadOnly(_options.readOnly);
    _input->setEnabled(_options.enabled);
    _input->setTabChangesFocus(true);
    _input->viewport()->setAutoFillBackground(false);
    _input->setStyleSheet(QStringLiteral("QPlainTextEdit{background:transparent;border:none;}"));
    _input->setFont(PvText::sm().font());
    _input->installEventFilter(this);
    const qreal line = QFontMetricsF(_input->font()).lineSpacing();
    _input->setMinimumHeight(qCeil(line * _options.minLines + 8));
    _input->setMaximumHeight(qCeil(line * std::max(_options.minLines, _options.maxLines) + 8));
    _box = new AreaBox(_input, &_options);
    auto *h = new QHBoxLayout(_box);
    h->setContentsMargins(PvSpace::s3, PvSpace::s2, PvSpace::s2, PvSpace::s2);
    h->addWidget(_input);
    v->addWidget(_box);
    const QString line2 = !_options.error.isEmpty() ? _options.error : _options.helper;
    if (!line2.isEmpty()) {
        const bool error = !_options.error.isEmpty();
        auto *message = PvLabel::translated(line2, [error](const PvTheme &t) {
            return error ? PvText::xs(t.ink(PvFixed::color(PvFixed::red600))) : PvText::helper(t.textMuted);
        }, 0);
        message->setContentsMargins(PvSpace::none, 5, PvSpace::none, PvSpace::none);
        v->addWidget(message);
    }
    connect(_input, &QPlainTextEdit::textChanged, this, [this] {
        QString text = _input->toPlainText();
        // The text is cut at the limit, without a counter.
        if (_options.maxLength && text.size() > *_options.maxLength) {
            text.truncate(*_options.maxLength);
            const QSignalBlocker block(_input);
            _input->setPlainText(text);
            _input->moveCursor(QTextCursor::End);
        }
        if (_options.onChanged)
            _options.onChanged(text);
    });
    const auto look = [this] {
        const PvTheme &t = PvTheme::of(this);
        QPalette pal = _input->palette();
        pal.setColor(QPalette::Text, _options.enabled ? t.text : t.textMuted);
        pal.setColor(QPalette::PlaceholderText, t.textFaint);
        _input->setPalette(pal);
        _box->update();
    };
    look();
    connect(&PvThemeHost::instance(), &PvThemeHost::themeChanged, this, look);
}

QString PvTextArea::text() const { return _input->toPlainText(); }
void PvTextArea::setText(const QString &text) { _input->setPlainText(text); }

bool PvTextArea::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _input && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        _box->update();
    return QWidget::eventFilter(watched, event);
}

} // namespace pv
