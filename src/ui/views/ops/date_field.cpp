#include "ui/views/ops/date_field.h"

#include "core/async/detach.h"
#include "theme/pv_space.h"
#include "ui/components/overlay_host.h"
#include "ui/components/popover.h"
#include "ui/components/text_field.h"
#include "ui/views/ops/ops_shared.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace pv {

namespace {

PvDatePicker &installedPicker()
{
    static PvDatePicker picker;
    return picker;
}

QCoro::Task<std::optional<QDate>> calendarPopover(QWidget *anchor, PvDatePickRequest request)
{
    PvPopoverOptions o;
    o.width = 320;
    auto builder = [request] {
        auto *calendar = new QCalendarWidget;
        calendar->setFirstDayOfWeek(Qt::Monday);
        calendar->setMinimumDate(request.first);
        calendar->setMaximumDate(request.last);
        calendar->setSelectedDate(request.initial);
        calendar->setGridVisible(false);
        QObject::connect(calendar, &QCalendarWidget::activated, calendar,
                         [calendar](QDate d) { PvOverlayEntry::popFrom(calendar, QVariant(d)); });
        QObject::connect(calendar, &QCalendarWidget::clicked, calendar,
                         [calendar](QDate d) { PvOverlayEntry::popFrom(calendar, QVariant(d)); });
        return static_cast<QWidget *>(new PvPopoverPanel(calendar, QMargins(PvSpace::s2, PvSpace::s2, PvSpace::s2, PvSpace::s2), 16));
    };
    auto task = showPvPopover(anchor, builder, o);
    const std::optional<QVariant> answer = co_await std::move(task);
    if (!answer || !answer->canConvert<QDate>() || !answer->toDate().isValid())
        co_return std::nullopt;
    co_return answer->toDate();
}

} // namespace

void pvSetDatePicker(PvDatePicker picker) { installedPicker() = std::move(picker); }

PvDateField::PvDateField(std::optional<QDate> value, std::function<void(QDate)> onChanged, PvDateFieldOptions options,
                         QWidget *parent)
    : QWidget(parent), _value(value), _onChanged(std::move(onChanged)), _o(std::move(options))
{
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(QMargins());
    rebuild();
}

QString PvDateField::shownText() const { return opsDateDash(_value); }

void PvDateField::setValue(std::optional<QDate> value)
{
    if (value == _value)
        return;
    // A new value replaces the whole field, as a new key would.
    _value = value;
    rebuild();
}

void PvDateField::rebuild()
{
    delete _field;
    PvTextFieldOptions o;
    o.label = _o.label;
    o.required = _o.required;
    o.hint = _o.hint;
    o.dense = _o.dense;
    o.readOnly = true;
    o.enabled = _o.enabled;
    o.initialValue = shownText();
    o.prefixIcon = PvIconData{0xF133, PvIconData::Font::faRegular}; // calendar
    if (_o.closeIcon && _value)
        o.suffixIcon = PvIconData{0xE5CD};
    _field = new PvTextField(o);
    _field->input()->installEventFilter(this);
    _field->input()->setCursor(_o.enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    layout()->addWidget(_field);
}

bool PvDateField::eventFilter(QObject *watched, QEvent *event)
{
    if (_field && watched == _field->input() && event->type() == QEvent::MouseButtonRelease) {
        open();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void PvDateField::open()
{
    if (!_o.enabled || _picking)
        return;
    _picking = true;
    PvDatePickRequest request;
    request.initial = _value.value_or(QDate::currentDate());
    request.first = _o.firstDate.value_or(QDate(2000, 1, 1));
    request.last = _o.lastDate.value_or(QDate(2100, 1, 1));
    const PvDatePicker picker = installedPicker() ? installedPicker() : PvDatePicker(calendarPopover);
    auto run = [](QPointer<PvDateField> self, PvDatePicker pick, PvDatePickRequest req) -> QCoro::Task<void> {
        auto task = pick(self, req);
        const std::optional<QDate> chosen = co_await std::move(task);
        if (!self)
            co_return;
        self->_picking = false;
        if (chosen && self->_onChanged)
            self->_onChanged(*chosen);
    };
    detach(run(QPointer<PvDateField>(this), picker, request), QStringLiteral("date picker"));
}

PvDateField *DateField(const QString &label, std::optional<QDate> value, std::function<void(QDate)> onChanged,
                       bool required, bool clearable, bool dense)
{
    PvDateFieldOptions o;
    o.label = label;
    o.required = required;
    o.closeIcon = clearable;
    o.dense = dense;
    return new PvDateField(value, std::move(onChanged), o);
}

PvDateField *OpsDateField(std::optional<QDate> value, std::function<void(QDate)> onChanged, PvDateFieldOptions options)
{
    return new PvDateField(value, std::move(onChanged), std::move(options));
}

} // namespace pv
