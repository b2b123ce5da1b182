#include "features/documents/form/line_cells.h"

#include "core/i18n/pv_i18n.h"
#include "features/common/documents/doc_formats.h"
#include "features/documents/documents_style.h"
#include "features/documents/form/document_form_controller.h"
#include "features/documents/form/line_mode_controls.h"
#include "theme/pv_text.h"
#include "ui/components/text_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace pv::documents {

namespace {

QString fieldOf(double value)
{
    return value == 0 ? QString() : numToField(value);
}

// The unit badge of the discount cell: "%" or "€".
class UnitBadge : public QWidget
{
public:
    UnitBadge(LineDiscountField *cell) : QWidget(cell), _cell(cell)
    {
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        setToolTip(pv::tr(QStringLiteral("Remise en pourcentage ou en euros")));
        setFixedSize(22, 20);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = style::theme(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor tone = _cell->invalid() ? style::negative(this) : t.textSecondary;
        p.setPen(_cell->invalid() ? tone : t.border);
        p.setBrush(underMouse() ? t.hover : t.surfaceAlt);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
        p.setFont(PvText::xs(tone, 700).font());
        p.setPen(tone);
        p.drawText(rect(), Qt::AlignCenter, _cell->badgeText());
    }
    void mouseReleaseEvent(QMouseEvent *) override { _cell->toggleUnit(); }

private:
    LineDiscountField *_cell;
};

} // namespace

// ---- Shared part ---------------------------------------------------------------

LineCell::LineCell(LinePriceHost &host, LineDraft &line, QWidget *parent)
    : QWidget(parent), _host(host), _line(&line)
{
}

void LineCell::build(PvTextField *field)
{
    _field = field;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(field);
    input()->installEventFilter(this);
    // Only the user's own edits write into the line: texts the cell puts back
    // itself never do.
    connect(input(), &QLineEdit::textEdited, this, [this](const QString &text) {
        if (!_line)
            return;
        _editing = true;
        edited(text);
        _editing = false;
    });
    connect(_line, &LineDraft::changed, this, &LineCell::sync);
    connect(_host.priceModeNotifier(), SIGNAL(priceModeChanged()), this, SLOT(sync()));
}

QLineEdit *LineCell::input() const
{
    return _field->input();
}

bool LineCell::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == input() && _line) {
        if (event->type() == QEvent::FocusIn)
            focusGained();
        else if (event->type() == QEvent::FocusOut)
            focusLost();
    }
    return QWidget::eventFilter(watched, event);
}

LinePriceMode LineCell::mode() const
{
    return _host.modeFor(*_line);
}

bool LineCell::focused() const
{
    return input()->hasFocus();
}

void LineCell::show(const QString &text)
{
    if (input()->text() == text)
        return;
    input()->setText(text);
    input()->setCursorPosition(int(text.size()));
}

// ---- Unit price ----------------------------------------------------------------

LinePriceField::LinePriceField(LinePriceHost &host, LineDraft &line, LinePriceFieldOptions options, QWidget *parent)
    : LineCell(host, line, parent)
{
    PvTextFieldOptions o;
    if (options.label)
        o.label = host.modeFor(line) == LinePriceMode::ttc ? QString(*options.label).replace(QStringLiteral("HT"),
                                                                                             QStringLiteral("TTC"))
                                                            : *options.label;
    o.hint = QStringLiteral("0,00");
    o.dense = options.dense;
    o.textAlign = Qt::AlignRight | Qt::AlignVCenter;
    o.error = options.errorText.value_or(QString());
    if (options.showModeChip)
        o.suffix = new LineModeChip(host, line, !options.largeChip);
    else
        o.suffixText = QStringLiteral("€");
    build(new PvTextField(o, this));
    sync();
}

void LinePriceField::setErrorText(const std::optional<QString> &error)
{
    _field->setError(error.value_or(QString()));
}

void LinePriceField::sync()
{
    if (!_line || _editing)
        return;
    const LinePriceMode m = mode();
    if (focused() && _lastMode == m)
        return;
    const double price = _line->price();
    if (_lastMode == m && _lastPrice == price && _lastRate == _line->taxRate)
        return;
    _lastMode = m;
    _lastPrice = price;
    _lastRate = _line->taxRate;
    // A text that does not read stays as typed, so that the form can point at it.
    if (LineDraft::unreadable(_line->unitPrice)) {
        show(_line->unitPrice.text());
        return;
    }
    show(fieldOf(m == LinePriceMode::ttc ? _line->unitTtc() : round4(price)));
}

void LinePriceField::edited(const QString &text)
{
    const auto n = text.trimmed().isEmpty() ? std::optional<double>(0) : tryParseDecimal(text);
    if (!n) {
        // Kept as typed: validation reports it instead of sending 0.
        _line->setUnitHt(0);
        _line->unitPrice.setText(text);
    } else if (mode() == LinePriceMode::ttc) {
        _line->setUnitFromTtc(*n);
    } else {
        _line->setUnitHt(*n);
    }
    _lastPrice = _line->price();
    _lastRate = _line->taxRate;
    _host.touch();
}

void LinePriceField::focusLost()
{
    _lastMode.reset();
    sync();
}

// ---- Line total ----------------------------------------------------------------

LineTotalField::LineTotalField(LinePriceHost &host, LineDraft &line, bool dense, bool labelled, QWidget *parent)
    : LineCell(host, line, parent)
{
    PvTextFieldOptions o;
    if (labelled)
        o.label = host.modeFor(line) == LinePriceMode::ttc ? QStringLiteral("Total TTC") : QStringLiteral("Total HT");
    o.hint = QStringLiteral("0,00");
    o.dense = dense;
    o.textAlign = Qt::AlignRight | Qt::AlignVCenter;
    o.suffixText = QStringLiteral("€");
    build(new PvTextField(o, this));
    _caption = new QLabel(this);
    _caption->setTextFormat(Qt::PlainText);
    _caption->setAlignment(Qt::AlignRight);
    _caption->setFont(PvText::xxs(style::theme(this).textMuted).font());
    static_cast<QVBoxLayout *>(layout())->addWidget(_caption);
    sync();
}

QString LineTotalField::caption() const
{
    if (!_line || !(_line->taxRate > 0) || _line->totalHt() == 0)
        return {};
    if (mode() == LinePriceMode::ttc)
        return QStringLiteral("HT ") + fmtMoney(_line->totalHt());
    return QStringLiteral("TTC ") + fmtMoney(round2(_line->totalHt() + _line->totalVat()));
}

void LineTotalField::sync()
{
    if (!_line || _editing)
        return;
    const QString text = caption();
    _caption->setText(text);
    _caption->setVisible(!text.isEmpty());
    const LinePriceMode m = mode();
    const double x = _line->totalShown(m);
    if (focused() && _lastMode == m)
        return;
    if (_lastTotal == x && _lastMode == m)
        return;
    _lastTotal = x;
    _lastMode = m;
    show(fieldOf(x));
}

void LineTotalField::edited(const QString &text)
{
    const auto n = text.trimmed().isEmpty() ? std::optional<double>(0) : tryParseDecimal(text);
    const LinePriceMode m = _lastMode.value_or(mode());
    // An unreadable total leaves the line alone rather than zeroing its price.
    if (n)
        _line->setTotalShown(m, *n);
    _lastTotal = _line->totalShown(m);
    _caption->setText(caption());
    _caption->setVisible(!_caption->text().isEmpty());
    _host.touch();
}

void LineTotalField::focusLost()
{
    _lastTotal.reset();
    sync();
}

// ---- Discount --------------------------------------------------------------------

LineDiscountField::LineDiscountField(LinePriceHost &host, LineDraft &line, bool dense, std::optional<QString> label,
                                     QWidget *parent)
    : LineCell(host, line, parent)
{
    PvTextFieldOptions o;
    if (label)
        o.label = *label;
    o.hint = QStringLiteral("0");
    o.dense = dense;
    o.textAlign = Qt::AlignRight | Qt::AlignVCenter;
    _badge = new UnitBadge(this);
    o.suffix = _badge;
    build(new PvTextField(o, this));
    applyLook();
    sync();
}

QString LineDiscountField::badgeText() const
{
    return _line && _line->discountInEur() ? QStringLiteral("€") : QStringLiteral("%");
}

void LineDiscountField::applyLook()
{
    if (_invalid)
        setToolTip(_line && _line->discountInEur() ? pv::tr(QStringLiteral("Remise supérieure au montant de la ligne"))
                                                   : pv::tr(QStringLiteral("Remise supérieure à 100 %")));
    else
        setToolTip(pv::tr(QStringLiteral("Remise de la ligne : 20, 20 % ou 5 €")));
    QPalette palette = input()->palette();
    palette.setColor(QPalette::Base, _invalid ? style::invalidFill(this) : style::theme(this).inputFill);
    input()->setPalette(palette);
    input()->setAutoFillBackground(_invalid);
    _badge->update();
}

void LineDiscountField::sync()
{
    if (!_line || _editing)
        return;
    const bool inEur = _line->discountInEur();
    const LinePriceMode m = mode();
    const double d = _line->disc();
    const double g = _line->grossShown(m);
    const bool same = _lastInEur == inEur && _lastMode == m && _lastDisc == d;
    if (focused() && same)
        return;
    if (same && _lastGross == g)
        return;
    _lastInEur = inEur;
    _lastMode = m;
    _lastDisc = d;
    _lastGross = g;
    if (LineDraft::unreadable(_line->discount)) {
        show(_line->discount.text());
        return;
    }
    show(d == 0 ? QString() : numToField(round2(inEur ? g * d / 100 : d)));
    _badge->update();
}

void LineDiscountField::edited(const QString &text)
{
    if (text.contains(QStringLiteral("€")) && !_line->discountInEur())
        _line->setDiscountInEur(true);
    else if (text.contains(QLatin1Char('%')) && _line->discountInEur())
        _line->setDiscountInEur(false);
    QString cleaned;
    for (QChar c : text)
        if (c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char(','))
            cleaned += c;
    const auto n = cleaned.isEmpty() ? std::optional<double>(0) : tryParseDecimal(cleaned);
    const LinePriceMode m = mode();
    bool ok = true;
    if (!n) {
        // Kept as typed for validation rather than read as 0.
        _line->discount.setText(cleaned);
    } else if (_line->discountInEur()) {
        ok = _line->setDiscountFromAmount(m, *n);
    } else {
        ok = _line->setDiscountPercent(*n);
    }
    _invalid = !ok;
    _lastDisc = _line->disc();
    _lastInEur = _line->discountInEur();
    _lastMode = m;
    applyLook();
    _host.touch();
}

void LineDiscountField::focusGained()
{
    input()->selectAll();
}

void LineDiscountField::focusLost()
{
    _lastMode.reset();
    _invalid = false;
    applyLook();
    sync();
}

void LineDiscountField::toggleUnit()
{
    _line->setDiscountInEur(!_line->discountInEur());
    _lastInEur.reset();
    _invalid = false;
    applyLook();
    sync();
    input()->setFocus();
}

} // namespace pv::documents
