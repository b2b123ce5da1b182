#pragma once

#include "core/i18n/pv_i18n.h"

#include <QDate>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {

class PvTextField;

// What a date picker is asked: the date it opens on and its limits.
struct PvDatePickRequest
{
    QDate initial;
    QDate first;
    QDate last;
};
// The date picker: the chosen day, or none when dismissed. Replaceable
// (tests pick for the user); by default a calendar popover under the field.
using PvDatePicker = std::function<QCoro::Task<std::optional<QDate>>(QWidget *anchor, PvDatePickRequest)>;
void pvSetDatePicker(PvDatePicker picker); // none restores the calendar popover

struct PvDateFieldOptions
{
    QString label; // French source texts
    bool required = false;
    QString hint = PV_TR_NOOP(QStringLiteral("jj-mm-aaaa"));
    bool dense = false;
    std::optional<QDate> firstDate; // none: 1 January 2000
    std::optional<QDate> lastDate;  // none: 1 January 2100
    bool closeIcon = false;         // a close mark while a date is shown
    bool enabled = true;
};

// A read-only date field ("05-07-2024") that opens a date picker; the owner
// keeps the date and sets it again after onChanged.
class PvDateField : public QWidget
{
    Q_OBJECT
public:
    PvDateField(std::optional<QDate> value, std::function<void(QDate)> onChanged, PvDateFieldOptions options = {},
                QWidget *parent = nullptr);
    void setValue(std::optional<QDate> value);
    const std::optional<QDate> &value() const { return _value; }
    QString shownText() const;
    PvTextField *field() const { return _field; }
    // Opens the picker as a tap does; nothing while disabled.
    void open();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();
    std::optional<QDate> _value;
    std::function<void(QDate)> _onChanged;
    PvDateFieldOptions _o;
    PvTextField *_field = nullptr;
    bool _picking = false;
};

// The document forms' date field: regular calendar glyph, required mark,
// and a close mark when `clearable` and a date is set.
PvDateField *DateField(const QString &label, std::optional<QDate> value, std::function<void(QDate)> onChanged,
                       bool required = false, bool clearable = false, bool dense = false);
// The operations screens' date field.
PvDateField *OpsDateField(std::optional<QDate> value, std::function<void(QDate)> onChanged, PvDateFieldOptions options = {});

} // namespace pv
