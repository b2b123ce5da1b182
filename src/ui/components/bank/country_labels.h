#pragma once

#include "theme/pv_text.h"

#include <QStringList>
#include <QWidget>
#include <functional>

namespace pv {

class PvHover;

// The name of a region in the interface language (English when the language
// or the code is missing there; the code itself, upper-cased, when English
// lacks it too; "" for an empty code).
QString pvCountryName(const QString &code);
// The same in a given language ("fr", "nl_BE", ...).
QString pvCountryNameIn(const QString &code, const QString &language);

// A flag followed by the country's name on one line.
class PvCountryLabel : public QWidget
{
    Q_OBJECT
public:
    PvCountryLabel(const QString &countryCode, PvTextStyle style, qreal flagSize = 16, qreal gap = 6,
                   QWidget *parent = nullptr);
    QString name() const { return pvCountryName(_code); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString _code;
    PvTextStyle _style;
    qreal _flagSize, _gap;
    QWidget *_flag;
};

// The country chips over the bank pickers; the selected one is highlighted
// and does not react.
class PvBankCountryFilter : public QWidget
{
    Q_OBJECT
public:
    PvBankCountryFilter(const QString &selected, std::function<void(const QString &)> onChanged,
                        QStringList countries = {QStringLiteral("BE"), QStringLiteral("FR"), QStringLiteral("LU"),
                                                 QStringLiteral("NL"), QStringLiteral("DE")},
                        QWidget *parent = nullptr);
    QWidget *chip(const QString &code) const;
    const QString &selected() const { return _selected; }

private:
    QString _selected;
    QList<QWidget *> _chips;
};

} // namespace pv
